#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "platform/Date.h"
#include "platform/Dictionary.h"
#include "records/DatabaseObjectInterface.h"
#include "records/Rufnummernklasse.h"

namespace merix {

class RecordSet;
class SQLiteDatabase;

// One contact person of a customer, a row of the table Ansprechpartner keyed
// by APID and tied to its customer by the customer number; its numbers are
// the rows of Nummern with the same APID. The contact at position 0 of a
// customer stands for the company itself.
//
// Not copyable: its numbers are shared records, and a copy would edit the
// numbers of the original.
class Ansprechpartnerklasse : public DatabaseObjectInterface {
  public:
    // Reads the row the set stands on (the set is neither moved nor closed)
    // and loads the contact's numbers. The copies are the owner's to take.
    explicit Ansprechpartnerklasse(RecordSet& zeile);
    // A new contact of that customer; nothing is read.
    explicit Ansprechpartnerklasse(const QString& kundennummer);
    // Loads the contact with that key and its numbers; key 0 reads nothing
    // and gives a new contact. The copies are not taken.
    explicit Ansprechpartnerklasse(quint64 key);
    // Filled by ReadXML; the copies are not taken, so Changed compares
    // against a new contact.
    explicit Ansprechpartnerklasse(const XmlElement& element);

    Ansprechpartnerklasse(const Ansprechpartnerklasse&) = delete;
    Ansprechpartnerklasse& operator=(const Ansprechpartnerklasse&) = delete;
    Ansprechpartnerklasse(Ansprechpartnerklasse&&) = default;
    Ansprechpartnerklasse& operator=(Ansprechpartnerklasse&&) = default;

    // The key; 0 while the contact was never stored.
    quint64 ID = 0;
    // The number of the owning customer.
    QString Kunde;
    QString Anrede;
    QString Titel;
    QString Vorname;
    QString Zuname;
    QString Abteilung;
    QString Position;
    QString Anmerkung;
    DateOrNone Geburtsdatum;
    // The position in the customer's list, counted from 0. Saving the
    // customer gives every contact its index, also beyond 255, so that the
    // order of a long list survives; the XML form carries it whole for the
    // same reason.
    int Folge = 0;
    // In their stored order.
    std::vector<std::shared_ptr<Rufnummernklasse>> Nummern;

    // A name, the birthday, the key, the count of numbers or a number itself
    // differs from the copies (letter case counts); Kunde, Folge and the
    // changed flag take no part. A contact whose copies were never taken
    // reports a change.
    bool Changed() const override;
    bool Geaendert() const override { return mGeaendert; }
    void SetGeaendert(bool value) override { mGeaendert = value; }
    // Empties Nummern first, always; then, for an Ansprechpartnerklasse
    // element (names in any letter case), takes the values it holds and one
    // number per Rufnummernklasse child. What the element lacks stays.
    void ReadXML(const XmlElement& element) override;
    // Replaces the contact's row (a new key when it has none) and its number
    // rows, as one unit of work, and on success takes the saved state as the
    // loaded one. A customer saves its contacts through its own save instead.
    bool SaveToDatabase() override;
    // The write itself, as part of the caller's unit of work: inserts the row
    // under the given key, customer number and position, and rewrites the
    // number rows of that key, NrFolge 1, 2, 3 ... in list order; with
    // `hauptkontakt` the row is marked as the customer's main contact
    // (APMain). The caller has removed an earlier row of the key. Never
    // commits and leaves the record as it is; false at the first failed
    // statement. The connection is the caller's: the import writes on one
    // of its own.
    [[nodiscard]] bool InDatenbankSchreiben(SQLiteDatabase& datenbank, quint64 id,
                                            const QString& kunde, int folge,
                                            bool hauptkontakt = false) const;
    // Anrede, then Titel, Vorname and Zuname each after one blank when set;
    // without any of them "Firmen-Grunddaten" at position 0, else "-".
    QString Namenszeile() const;
    void SetOldValues();
    // Root Ansprechpartnerklasse: Geburtsdatum, KennID and Folge as
    // attributes, the non-empty texts as child elements, then the numbers.
    XmlDocument XML() const override;

    // The contact's print variables (aaa, att, arm, abt, aps, agd, avn, azn,
    // anz, anl, asg), all as finished text; other entries stay.
    void SetDictionaryValues(Dictionary<QVariant>& werte) const;
    // The same values but asg as elements of an Ansprechpartnerklasse root,
    // the birthday as the short date, the numbers joined by ", "; empty
    // values write no element.
    XmlDocument PrintXML() const;

  private:
    void ZeileLesen(RecordSet& zeile);
    void NummernLaden();

    bool mGeaendert = false;
    QString AltAbteilung;
    QString AltAnmerkung;
    QString AltAnrede;
    QString AltPosition;
    QString AltTitel;
    QString AltVorname;
    QString AltZuname;
    DateOrNone AltGeburtsdatum;
    quint64 AltID = 0;
    // The highest index of Nummern when the copies were taken (-1 for none).
    qint64 AltNummerncount = 0;
};

}  // namespace merix
