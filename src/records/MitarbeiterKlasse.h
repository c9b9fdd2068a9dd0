#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <memory>

#include "platform/Date.h"
#include "platform/Dictionary.h"
#include "records/Autorisierungsklasse.h"
#include "records/DatabaseObjectInterface.h"

namespace merix {

// One staff member of the current client, a row of the table Mitarbeiter.
// The system has no login and no staff editor: records are only read where a
// caller already holds one, and their rights are recorded, not enforced.
class MitarbeiterKlasse : public DatabaseObjectInterface {
  public:
    // Loads the row with that key; a key without a row leaves the defaults
    // (ID 0). Needs the open client database. Only reads. Stored rights that are neither
    // empty, "ALL" nor well-formed XML raise XmlException.
    explicit MitarbeiterKlasse(quint64 key);
    // A record filled by ReadXML; not stored.
    explicit MitarbeiterKlasse(const XmlElement& element);

    QString Bemerkungen;
    QString Durchwahl;
    QString email;
    QString Funktion;
    DateOrNone Geburtstag;
    // 0: no row was loaded; SaveToDatabase then gives the record a new key.
    quint64 ID = 0;
    QString Kuerzel;
    QString Name;
    // A verifier of the password (see Passwortverifizierer), never the
    // password. Whatever else the field holds when the record is saved is
    // turned into a verifier first, so the table never receives a password
    // in the clear.
    QString Passwort;
    // May be absent; shared with whoever else holds it.
    std::shared_ptr<Autorisierungsklasse> Rechte;
    QString Titel;
    QString Vorname;

    // A field differs exactly (letter case counts) from its copy taken by
    // SetOldValues, or the rights report a change.
    bool Changed() const override;
    // The record keeps no changed flag; Changed is its change test.
    bool Geaendert() const override { return false; }
    void SetGeaendert(bool) override {}
    // Fills the fields that the element carries; surname and password are not
    // part of the XML form. An element of another name changes nothing.
    void ReadXML(const XmlElement& element) override;
    // Writes the row (a new key when ID is 0), keeping the picture and
    // signature columns of an existing row, as one unit of work, and on
    // success takes the saved values as the reference state.
    bool SaveToDatabase() override;
    // The write itself, as part of the caller's unit of work: never commits,
    // false at the first failed statement. The record's state is taken over
    // only by SaveToDatabase, once the unit of work is committed.
    [[nodiscard]] bool InDatenbankSchreiben(quint64& gespeicherteID,
                                            QString& gespeichertesPasswort);
    // True when the password matches the verifier. A verifier of an earlier,
    // weaker form is then replaced in the stored row (only that column).
    bool PasswortPruefen(const QString& passwort);
    // The six staff print variables, by their codes; other entries stay.
    void SetDictionaryValues(Dictionary<QVariant>& werte) const;
    void SetOldValues();
    XmlDocument XML() const override;

  private:
    QString AltBemerkungen;
    QString AltDurchwahl;
    QString AltEmail;
    QString AltFunktion;
    DateOrNone AltGeburtstag;
    QString AltKuerzel;
    QString AltName;
    QString AltPasswort;
    QString AltTitel;
    QString AltVorname;
};

}  // namespace merix
