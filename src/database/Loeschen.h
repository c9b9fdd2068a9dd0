#pragma once

#include <QString>
#include <QtGlobal>

#include "database/Editorart.h"

namespace merix {
class SQLiteDatabase;
}

namespace merix::Merixmodul {

// Deleting a record together with the rows that hang on it: the client
// database declares no foreign keys, so these follow the relations
// themselves. Text keys (order, invoice and customer numbers) match the
// stored keys apart from the letter case of ASCII letters; "%" and "_" in a
// key match only themselves.
//
// The deletes that return true or false end a unit of work: all of their rows
// go, or none. Work the caller has left uncommitted is committed before they
// begin, so that a failing delete takes nothing else back with it. A failure
// is shown to the user and gives false; true means the rows are deleted and
// committed, and the lists that showed them have been told (ListeAktualisieren).
// Nothing is asked here: the caller confirms with the user first.

// The condition on PosGruppen that picks an order's own groups (offer id 0)
// by the order number, its one parameter. The plus keeps SQLite off the
// offer-id index, which would walk the groups of every order (nearly all
// have offer id 0) where the number's index finds the few.
extern const QString kAuftragsgruppen;

// The offer's position groups with their positions, and the offer. An open
// editor of the offer is asked to close first; when the user keeps editing,
// nothing is deleted and the result is false.
bool AngebotLoeschen(quint64 angebotsID);
// The order's position groups (those with the order number and offer id 0)
// with their positions, and the order rows. Invoices of the order, its work
// entries and the offer it came from remain. An open editor of the order
// stays open.
bool AuftragLoeschen(const QString& auftragsnummer);
// As AuftragLoeschen, but an open editor of the order is asked to close
// first. When the user keeps editing, nothing is deleted and the result is
// false.
bool AuftragMitGruppenLoeschen(const QString& auftragsnummer);
// The invoice rows and the order the invoice was made from (with that order's
// groups and positions). Open editors of the invoice and of its order are asked
// to close first; when the user keeps either open, nothing is deleted and the
// result is false. An invoice without an order number deletes no order.
bool RechnungLoeschen(const QString& rechnungsnummer);
// The customer's contacts with their numbers, its group memberships, its
// delivery addresses and its rows. Its offers, orders, invoices and filed
// documents remain.
bool KundeLoeschen(const QString& kundennummer);
// The contact's telephone, fax and e-mail entries, and the contact.
bool AnsprechpartnerLoeschen(quint64 apid);

// The article row alone: positions made from it keep their copy. An open
// editor of the article is asked to close first, since its next save would
// write the row back; when the user keeps editing, nothing is deleted and the
// result is false.
bool ArtikelLoeschen(quint64 artikelID);
// The press of that kind (Maschine, Indigo, Offsetmaschine, Lfp) with that
// key, asking its open editor first as ArtikelLoeschen does. Its costing
// windows and menu item stay until the next start. False, without a message,
// for a kind that is no press.
bool MaschineLoeschen(Editorart art, qint64 maschinenID);

// The master data that no list window shows, one row each: a paper of the
// catalogue, a sheet format, a text module, a delivery address.
bool PapierLoeschen(qint64 id);
bool FormatLoeschen(qint64 id);
bool TextbausteinLoeschen(qint64 tbid);
bool LieferanschriftLoeschen(qint64 laid);

// Part of the caller's unit of work (saving a document rewrites its groups):
// they neither commit nor roll back. False when a statement failed; the
// caller then rolls back.

// The rows KundeLoeschen deletes, for a caller that writes the customer anew
// in the same unit of work (the customer import replacing a customer), so
// that a failed write keeps the old one. On the caller's connection: the
// import writes on one of its own.
[[nodiscard]] bool KundenzeilenLoeschen(SQLiteDatabase& datenbank, const QString& kundennummer);
[[nodiscard]] bool PositionsgruppeLoeschen(quint64 grpID);
// The groups with the order number and offer id 0, with their positions. The
// empty number selects the groups that belong to no document.
[[nodiscard]] bool GruppenDesAuftragsLoeschen(const QString& auftragsnummer);
// Offer id 0 deletes nothing: the groups of orders carry it.
[[nodiscard]] bool GruppenDesAngebotsLoeschen(quint64 angebotsID);

// The documents that keep a customer from being deleted.
struct Kundenbezuege {
    qint64 Auftraege = 0;
    qint64 Angebote = 0;
};
// Throws std::runtime_error when the database gives no count.
Kundenbezuege KundenbezuegeZaehlen(const QString& kundennummer);

// The delete command of the customer list: refuses to delete a customer to
// whom orders or offers refer (and says how many), else asks for
// confirmation, asks an open editor of the customer to close and deletes
// with KundeLoeschen. When the user keeps editing, nothing is deleted. True
// when the customer was deleted.
bool KundeLoeschenMitRueckfrage(const QString& kundennummer);

}  // namespace merix::Merixmodul
