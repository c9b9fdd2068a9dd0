#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

#include "database/Zeilenstand.h"
#include "platform/Date.h"
#include "platform/Dictionary.h"
#include "records/Auftragsklasse.h"
#include "records/DatabaseObjectInterface.h"
#include "records/Dokumentkopf.h"

namespace merix {

class Kundenklasse;

// One invoice, printed as a credit note once cancelled: a row of the table
// Rechnungen, keyed by its number (matched whole, without regard to the
// letter case of A to Z), with the invoiced order and the customer as XML
// snapshots taken at its last save.
//
// The amounts of an issued invoice are frozen: they are summed from the
// order as it was invoiced and at the invoice's own VAT rates, so a later
// change of the rates or of the live order never alters what was billed.
//
// The invoice keeps no changed flag: Changed compares the values with the
// copies SetOldValues takes, which only a successful save does.
class Rechnungsklasse : public DatabaseObjectInterface {
  public:
    // A new invoice of the order as it is stored (the object given is not
    // kept; only its title is taken): without a number the next invoice
    // number, or the order's number when no invoice template is set; the
    // client's default texts and VAT rates; the customer's payment term or
    // the default one with its due-date placeholder.
    Rechnungsklasse(const Auftragsklasse& auftrag, const QString& nummer);
    // Loads the invoice of that number. A number without a row gives an
    // invoice of that number, dated now, with nothing else. Throws
    // std::runtime_error when the row cannot be read: taken for a missing
    // one, the invoice would offer an empty copy of an issued invoice.
    explicit Rechnungsklasse(const QString& nummer);
    // Only ReadXML: nothing is loaded, summed or stored.
    explicit Rechnungsklasse(const XmlElement& element);
    Rechnungsklasse(const Rechnungsklasse&) = delete;
    Rechnungsklasse& operator=(const Rechnungsklasse&) = delete;
    ~Rechnungsklasse() override;

    QString Nummer;
    QString Titel;
    DateOrNone Datum;
    // None while the invoice stands.
    DateOrNone Stornodatum;
    // The invoiced order; the invoice's own object, never an editor's.
    std::unique_ptr<Auftragsklasse> Auftrag;
    QString Auftragsnummer;
    std::shared_ptr<Kundenklasse> Kunde;
    quint64 AnsprechpartnerID = 0;
    // Carried, stored and loaded; this record does nothing else with it.
    QString Arbeiten;
    QString DruckString;
    QString Vortext;
    QString Nachtext;
    // May hold the due-date placeholder "<Qnn>", resolved only in print.
    QString Zahlungsziel;
    // The VAT rates in percent the invoice was written with.
    double FullTax = 0;
    double ReducedTax = 0;
    // Amount is a net base, Betrag a tax amount.
    double FullTaxAmount = 0;
    double ReducedTaxAmount = 0;
    double FullTaxBetrag = 0;
    double ReducedTaxBetrag = 0;
    double Umsatzsteuer = 0;
    double Nettosumme = 0;
    double Bruttosumme = 0;

    const QString& KundenNummer() const { return mKundennummer; }
    // The same number in other letter case changes nothing. Another one
    // loads that customer and takes its first contact; the empty text leaves
    // no customer and contact 0.
    void SetKundenNummer(const QString& value);

    // Title, customer and contact are the invoice's own; notes, billing
    // address and product group are its order's, empty without one, and
    // then a new header leaves them as they are. The title is taken as it
    // comes: Changed compares it with its copy.
    Dokumentkopf Kopf() const;
    void SetKopf(const Dokumentkopf& kopf);

    // The seven sums from the order's position groups, priced at the
    // invoice's own rates, each class to the cent and the totals the sums of
    // the classes; all 0 without an order or groups.
    void Bruttoberechnung();

    bool Changed() const override;
    void SetOldValues();
    // The invoice's change state is Changed alone.
    bool Geaendert() const override { return false; }
    void SetGeaendert(bool) override {}

    // Replaces the row of the number and takes the order off the current
    // orders, as one unit of work; the order is written with it when it
    // holds edits or no order of its number is stored. Then the copies are
    // taken and the order and invoice lists refreshed. Refused with a
    // message when another stored invoice has the number, and for an
    // invoice without order (a number that matched no row). An order
    // without number asks for one first; giving none ends the save quietly.
    // Any failure leaves the database and the invoice as they were and gives
    // false.
    bool SaveToDatabase() override;
    // A row of the table holds the invoice under its number: it was loaded
    // or has been saved.
    bool Gespeichert() const;

    // Root Rechnungsklasse: the dates, rates, sums and contact as
    // attributes, the non-empty texts and the order's and customer's
    // documents as child elements.
    XmlDocument XML() const override;
    // A Rechnungsklasse element (any letter case): its children, then its
    // attributes, so that the stored contact beats the one the customer
    // number brought. Another element changes nothing. Neither sums nor
    // takes the copies.
    void ReadXML(const XmlElement& element) override;
    // The invoice has no print form of its own in XML.
    XmlDocument PrintXML() const { return XmlDocument::Null(); }

    // The order's print variables, then the sixteen invoice variables (codes
    // "r.."), after summing afresh; other entries stay.
    void SetDictionaryValues(Dictionary<QVariant>& werte);

    // The invoice ("RG") as a PDF file in the invoice's folder of the
    // document storage, with or without letterhead ("_MK"/"_OK"), referenced
    // in DruckString and opened when asked. A stored invoice stores the
    // reference in its row at once, so printing leaves nothing to save. The
    // result is the file written, or the existing one the user chose to
    // open; empty when none was written. Nothing is saved here: the editor
    // stores an invoice before its first print.
    QString CreatePDF(bool mitKopfbogen, bool oeffnen);
    // The same as a credit note ("GS", "Gutschrift_"), beside the invoice;
    // DruckString stays.
    void CreateGutschrift(bool mitKopfbogen, bool oeffnen);

  private:
    QString Drucken(bool gutschrift, bool mitKopfbogen, bool oeffnen);
    // The reference of the invoice just printed, written into the stored
    // row as a unit of work of its own; an invoice not stored yet keeps it
    // for its save. A failure has been reported and changes nothing.
    void DruckVermerken(const QString& verweis);
    // The row as read: the number it was found under.
    void Laden();
    // The order of a stored row: the snapshot taken at the save, or the
    // stored order when the row has none or it cannot be read.
    void AuftragLaden(const QString& schnappschuss);
    void KundeLaden(const QString& schnappschuss);
    // Another stored invoice has the number; nothing when that cannot be
    // told (the error has been shown then).
    std::optional<bool> NummerVergeben() const;
    // The row, and the order when it is written (the save it prepared),
    // as part of the caller's unit of work: never commits, false at the
    // first failed statement.
    [[nodiscard]] bool InDatenbankSchreiben(Auftragsklasse::Speicherung* auftrag,
                                            const QString& auftragsnummer) const;
    // Runs `schreiben` as one unit of work on the row this invoice was
    // loaded from or last saved under, when it is still that row (a changed
    // or deleted row writes nothing and is told once), and remembers the
    // row as written. False when nothing was committed.
    bool ZeileFortschreiben(const std::function<bool()>& schreiben);

    QString mKundennummer;
    // The number whose row this invoice is: loaded from or last saved
    // under. Empty for an invoice never stored.
    QString mGespeicherteNummer;
    // That row as loaded or last saved: a save under the number writes
    // only while the row is still the same.
    std::optional<Merixmodul::Zeilenstand> mGespeichert;

    quint64 AltAnsprechpartnerID = 0;
    DateOrNone AltDatum;
    DateOrNone AltStornodatum;
    QString AltDruckstring;
    QString AltTitel;
    QString AltVortext;
    QString AltNachtext;
    QString AltZahlungsziel;
    double AltFullTax = 0;
    double AltReducedTax = 0;
    double AltFullTaxAmount = 0;
    double AltReducedTaxAmount = 0;
    double AltNettosumme = 0;
    double AltUmsatzsteuer = 0;
};

}  // namespace merix
