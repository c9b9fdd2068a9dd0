#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

#include "database/Zeilenstand.h"
#include "platform/Date.h"
#include "platform/Dictionary.h"
#include "records/Ansprechpartnerklasse.h"
#include "records/DatabaseObjectInterface.h"

namespace merix {

class SQLiteDatabase;

// One customer of the current client: a row of the table Kunden, keyed by the
// customer number as text, with its contact persons (rows of Ansprechpartner
// with the same number). Customer numbers are compared as whole values,
// without regard to the letter case of A to Z; "%" and "_" in a number match
// only themselves.
//
// Not copyable: the contacts are shared records, and a copy would edit the
// contacts of the original. A duplicate is made by number with the copy flag.
class Kundenklasse : public DatabaseObjectInterface {
  public:
    // Loads the customer stored under that number with its contacts; an empty
    // number makes a new customer. The record always holds at least one
    // contact: without a stored one it gets an empty contact of that number.
    // With `kopie` the record becomes a new customer holding the values and
    // contacts of the stored one: an empty number, contacts without keys (so
    // that saving stores them anew and leaves the source's rows alone), and
    // Changed reports true from the start.
    explicit Kundenklasse(const QString& nummer = QString(), bool kopie = false);
    // Filled by ReadXML, without the database; the copies are not taken, so
    // Changed compares against a new customer.
    explicit Kundenklasse(const XmlElement& element);

    // The customer an invoice keeps as the text of its XML form: made from
    // the document's root when the text begins with "<?xml" (any letter case)
    // and parses; nullptr otherwise, so a damaged snapshot never stops the
    // invoice from opening.
    static std::shared_ptr<Kundenklasse> AusSchnappschuss(const QString& text);

    Kundenklasse(const Kundenklasse&) = delete;
    Kundenklasse& operator=(const Kundenklasse&) = delete;
    Kundenklasse(Kundenklasse&&) = default;
    Kundenklasse& operator=(Kundenklasse&&) = default;

    QString Nummer;
    QString Anrede;
    QString Firma;
    QString Zusatz;
    QString Strasse;
    QString PLZ;
    QString Ort;
    QString Land;
    QString Bemerkungen;
    QString Bank;
    QString BankOrt;
    QString BankBLZ;
    QString BankKonto;
    QString BankInhaber;
    bool BankEinzug = false;
    QString Zahlungsziel;
    // Standard discount in percent.
    double Rabatt = 0;
    // When loaded from a row; a stored row without a date gives the moment
    // of loading. Saving stores the moment of saving and leaves these as
    // they are.
    DateOrNone Anlagedatum;
    DateOrNone Lastchange;
    // In the order of their positions; the first stands for the company.
    std::vector<std::shared_ptr<Ansprechpartnerklasse>> Ansprechpartner;
    // The file SaveToFile writes when it is given none; empty for none.
    QString SaveFile;

    // The company name as it is; without one the first contact's last name,
    // with ", " and the first name when there is one; empty without company
    // and contact.
    QString Anzeige() const;
    // A value (texts with their letter case), the count of contacts or a
    // contact itself differs from the copies taken by SetOldValues.
    // Lastchange takes no part.
    bool Changed() const override;
    // The customer keeps no changed flag; Changed is its change test.
    bool Geaendert() const override { return false; }
    void SetGeaendert(bool) override {}
    // Empties Ansprechpartner first, always; then, for a Kundenklasse element
    // (names in any letter case), takes the values it holds and one contact
    // per Ansprechpartnerklasse child. What the element lacks stays, except
    // BankEinzug, which a missing attribute makes false.
    void ReadXML(const XmlElement& element) override;
    // Stores the customer with its contacts and their numbers as one unit of
    // work. A customer without number asks the user for one first; when the
    // user gives none, nothing is stored or shown and the result is false.
    // A number that matches no stored row is inserted as it is; otherwise
    // the stored row is updated (its number and creation date stay). On
    // success the record holds the stored number, its contacts their keys,
    // customer number and positions, and Changed is false; on failure the
    // record is as it was.
    bool SaveToDatabase() override;
    // The write itself, under the given number, as part of the caller's unit
    // of work: the customer row, then all contact rows of the number
    // replaced by the record's contacts with their numbers. `kontaktIDs`
    // receives the key each contact was stored under, in list order. The
    // numbers of contacts the save drops go with them. Never commits and
    // leaves the record as it is; false at the first failed statement.
    [[nodiscard]] bool InDatenbankSchreiben(const QString& nummer, const Date& jetzt,
                                            std::vector<quint64>& kontaktIDs) const;
    // What is stored under a number, letter case aside: a customer row, and
    // contact rows (a customer's, or left behind by one deleted without them).
    struct Belegung {
        bool Kunde = false;
        bool Kontakte = false;
    };
    // One read on the connection (the import's own); nothing when it fails.
    static std::optional<Belegung> NummerBelegung(SQLiteDatabase& datenbank, const QString& nummer);
    // The write of a customer new under `nummer`, for a caller that read its
    // Belegung in the same unit of work and found no customer row (or
    // deleted what the number held): InDatenbankSchreiben without the
    // lookups and deletes only a stored customer needs. The row is created
    // at `anlagedatum` and stamped `jetzt`; contacts found under the number
    // are replaced; the first contact is written as the main one. Never
    // commits; false at the first failed statement.
    [[nodiscard]] bool NeuEinfuegen(SQLiteDatabase& datenbank, const QString& nummer,
                                    const Belegung& belegung, const Date& anlagedatum,
                                    const Date& jetzt, std::vector<quint64>& kontaktIDs) const;
    // Inside the caller's unit of work, before it writes anything: whether
    // the stored row is still the one this record loaded or last saved. A
    // customer whose row was changed or deleted since (or stored anew where
    // none was) sets `veraltet`; false then, and on a failed read.
    [[nodiscard]] bool StandPruefen(bool& veraltet) const;
    // The moment the next save stamps the row with: one the row it expects
    // does not hold, however soon after the last save it comes.
    Date Speicherzeitpunkt() const;
    // After the commit of a write under that number at `jetzt`: the record
    // takes the number, its contacts their keys, customer number and
    // positions, and the copies are taken.
    void Gespeichert(const QString& nummer, const Date& jetzt,
                     const std::vector<quint64>& kontaktIDs);
    void SetOldValues();
    // Root Kundenklasse: Anlagedatum, BankEinzug, Lastchange and Rabatt as
    // attributes, the non-empty texts as child elements, then the contacts.
    XmlDocument XML() const override;

    // Writes the customer data file: the XML form in UTF-8 into `datei` (or
    // SaveFile when empty), ".mkd" appended when the name lacks it. The old
    // file stays until the new one is complete; a failure is shown to the
    // user and gives false. Only the file is written: Changed stays as it
    // was, since the database still lacks what the user edited.
    bool SaveToFile(const QString& datei = QString()) const;

    // The customer's print variables (knr ... kld, ksk always empty), all as
    // finished text; other entries stay.
    void SetDictionaryValues(Dictionary<QVariant>& werte) const;
    // The same values but ksk as elements of a Kundenklasse root, the dates
    // and the discount in the system's plain forms; empty values write no
    // element.
    XmlDocument PrintXML() const;

  private:
    [[nodiscard]] bool ZeileEinfuegen(SQLiteDatabase& datenbank, const QString& nummer,
                                      const Date& anlagedatum, const Date& jetzt) const;
    // The contacts of the number, its stored ones replaced by the record's.
    [[nodiscard]] bool KontakteSchreiben(SQLiteDatabase& datenbank, const QString& nummer,
                                         bool alteLoeschen, bool hauptkontakt,
                                         std::vector<quint64>& kontaktIDs) const;

    // The row of the loaded number as loaded or last saved (its stamp only:
    // the number finds it); none for a customer not loaded by number.
    std::optional<Merixmodul::Zeilenstand> mGespeichert;
    QString AltNummer;
    QString AltAnrede;
    QString AltFirma;
    QString AltZusatz;
    QString AltStrasse;
    QString AltPLZ;
    QString AltOrt;
    QString AltLand;
    QString AltBemerkungen;
    QString AltBank;
    QString AltBankort;
    QString AltBankBLZ;
    QString AltBankkonto;
    QString AltBankinhaber;
    QString AltZahlungsziel;
    bool AltBankeinzug = false;
    double AltRabatt = 0;
    DateOrNone AltAnlagedatum;
    // The highest index of Ansprechpartner when the copies were taken (-1
    // for none).
    qint64 AltAPCount = 0;
};

}  // namespace merix
