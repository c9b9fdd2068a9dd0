#pragma once

#include <QString>
#include <optional>

namespace merix::Merixmodul {

// Offer, order, invoice and customer numbers are shaped by a template per kind
// (global settings "Angebotsnummernvorlage", "Auftragsnummernvorlage",
// "Rechnungsnummernvorlage", "Kundennummernvorlage"): "{j2}" and "{j4}" the
// year, "{m}" the month, "{t}" the day, and one running-number group: "{n}",
// "{n4}" (its last four digits) or "{n4n}" (at least four digits, leading
// zeros). Nothing here stores or reserves a number; a number is used once its
// record is saved.

// The template filled in for one table column: the date from today, the
// running number one above the highest running number stored in numbers of
// the same shape. With "JahrsprungInNummern" or "MonatssprungInNummern" the
// count restarts with each year or month that the template shows.
//
// The result is never a number already stored in the column: when the next
// running number gives one (a group cut to its last digits has run over), the
// running number goes on to the next free one. When no number of the
// template's shape is free any more, the user is told and the result is the
// empty text. The empty template gives the empty text.
QString NummerAusVorlage(const QString& vorlage, const QString& spalte, const QString& tabelle);

// The template filled in as numbering fills it, with today's date and the
// given running number in every brace group, without looking at the database.
// The settings show the range's next number instead (below); this plain form
// is what the template rules are checked against.
QString NummerVorschau(const QString& vorlage, qint64 laufnummer);

enum class Nummernkreis { Angebote, Auftraege, Rechnungen, Kunden };

// The number the next record of the range would get with this template (not
// the stored one): the example the settings show beside the template being
// edited. Read as the numbering reads it, but nothing is said when no number
// of that shape is free (the example is empty then). Offers and customers
// number with "{n}" without a template; orders and invoices have none.
QString NummerVorschau(Nummernkreis kreis, const QString& vorlage);

// Offers and customers number with "{n}" while their template is unset or
// stored empty.
QString NaechsteAngebotsnummer();
// Empty when the order template is empty: the user types each order number.
// While the invoice template is empty, invoices carry their order's number, so
// the number is also new among the invoice numbers.
QString NaechsteAuftragsnummer();
// Empty when the invoice template is empty: the invoice takes its order's number.
QString NaechsteRechnungsnummer();
QString NaechsteKundennummer();

// Asks the user once for the number of a new order, proposing the next order
// number (or, without an order template, the given proposal). Nothing when
// the user cancels, or when the database cannot vouch for the number (the
// error has been shown then). The empty text when the answer is refused: the
// user emptied the field, or an order or (while invoices carry order numbers)
// an invoice has the number already, which the user has been told. A caller
// that needs a number asks again after a refusal.
std::optional<QString> AuftragsnummerErfragen(const QString& vorschlag);

// Whether the number is taken for a new order: an order or (while invoices
// carry order numbers) an invoice has it. Nothing when the database cannot
// say.
std::optional<bool> AuftragsnummerVergeben(const QString& nummer);
// Whether an invoice has the number already. Nothing when the database cannot
// say.
std::optional<bool> RechnungsnummerVergeben(const QString& nummer);

// Two document numbers are one key when they differ at most in the letter
// case of ASCII letters, as the stored keys are compared.
bool NummernGleich(const QString& a, const QString& b);

// Asks the user for the number of a new customer ("Kundenanlage"), proposing
// the next customer number. A number that a customer has already, in any
// letter case, is refused with a message, and the user is asked again with a
// fresh proposal, as often as it takes. Nothing when the user gives no number
// (Cancel or an emptied field), or when the database cannot say whether the
// number is free (the error has been shown then).
std::optional<QString> KundennummerErfragen();

// Whether an order (a customer) with this number is stored; letter case of
// ASCII letters ignored, "%" and "_" match only themselves.
bool AuftragsnummerVorhanden(const QString& nummer);
bool KundennummerVorhanden(const QString& nummer);

}  // namespace merix::Merixmodul
