/*
 * Loads a staff row into plain fields, compares them with copies taken earlier, and writes them
 * back to the database or to XML. Loading by key ends by taking the copies, and so does a
 * successful save; Changed relies on that. A save runs in two stages: the statements work inside a
 * unit of work and hand their results out through parameters, and the record itself changes only
 * after the commit. Passwords pass through Passwortverifizierer on the way to the table, and an
 * outdated verifier is renewed during a password check.
 */
#include "records/MitarbeiterKlasse.h"

#include <QByteArray>
#include <limits>
#include <stdexcept>

#include "database/Arbeitseinheit.h"
#include "database/Datenbankhilfen.h"
#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"
#include "platform/Datenbank.h"
#include "platform/Zahlentext.h"
#include "records/Passwortverifizierer.h"

namespace merix {

using Merixmodul::DatumAusSQLText;
using Merixmodul::DatumGleich;
using Merixmodul::DatumKopie;
using Merixmodul::TextGleich;
using Merixmodul::XMLKnotenLesen;
using Merixmodul::XMLNameIst;
using Merixmodul::XMLTextwert;
using Merixmodul::XMLWertSetzen;

namespace {

const QString kElementname = QStringLiteral("Mitarbeiterklasse");

// Two missing dates are equal. The first date is dereferenced only once it is known to exist; the
// second may still be missing.
bool GeburtstagGleich(const DateOrNone& a, const DateOrNone& b) {
    if (!a) return !b;
    return DatumGleich(*a, b);
}

}  // namespace

MitarbeiterKlasse::MitarbeiterKlasse(quint64 key) {
    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
    // SQLite keys are signed; a larger key cannot name a row.
    if (key > quint64(std::numeric_limits<qint64>::max())) return;
    auto zeilen = datenbank.SQLSelect(QStringLiteral("Select * from Mitarbeiter where MitID=?"),
                                      {qint64(key)});
    // A query that fails is no missing row: taken for one, the record would
    // later be saved as a new staff member beside the real one.
    if (!zeilen)
        throw std::runtime_error(QStringLiteral("Mitarbeiter %1: %2: %3")
                                     .arg(key)
                                     .arg(datenbank.ErrorCode())
                                     .arg(datenbank.ErrorMessage())
                                     .toStdString());
    // ID is still 0 here, so saving this record later creates a new row instead of using the
    // requested key.
    if (zeilen->AtEnd()) return;

    // Reads from the current row through a reference to the result set, so it may be used only
    // before Close.
    const auto text = [&zeilen](const char* spalte) {
        return zeilen->Field(QLatin1String(spalte)).StringValue();
    };
    Bemerkungen = text("MitBemerkungen");
    Durchwahl = text("MitDurchwahl");
    email = text("MitEmail");
    Funktion = text("MitFunktion");
    Geburtstag = Merixmodul::FeldDatum(zeilen->Field(QStringLiteral("MitGeburtstag")));
    ID = key;
    Kuerzel = text("MitKuerzel");
    Name = text("MitName");
    Passwort = text("MitPasswort");

    // Three cases: empty text leaves Rechte null, the marker "ALL" in any letter case is expanded
    // into all three flags of every area, and other text is parsed as the XML form of the rights.
    const QString rechte = text("MitRechte");
    if (rechte.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0) {
        Rechte = std::make_shared<Autorisierungsklasse>();
        for (const auto& bereich : Rechte->Bereiche()) {
            bereich->Lesen = true;
            bereich->Schreiben = true;
            bereich->Verwalten = true;
        }
        // Loading only reads: the next save writes the marker back in the
        // full form, like every other row's rights.
    } else if (!rechte.isEmpty()) {
        const XmlDocument dokument(rechte);
        Rechte = std::make_shared<Autorisierungsklasse>(dokument.DocumentElement());
    }

    Titel = text("MitTitel");
    Vorname = text("MitVorname");
    zeilen->Close();

    // A record just loaded holds nothing unsaved; without taking the copies
    // here every loaded staff member would report changes.
    SetOldValues();
}

// No copies are taken here, unlike when loading by key: a non-empty text read from the element
// counts as a change until SetOldValues or a successful save.
MitarbeiterKlasse::MitarbeiterKlasse(const XmlElement& element) {
    ReadXML(element);
}

bool MitarbeiterKlasse::Changed() const {
    if (!TextGleich(Bemerkungen, AltBemerkungen) || !TextGleich(Durchwahl, AltDurchwahl) ||
        !TextGleich(email, AltEmail) || !TextGleich(Funktion, AltFunktion) ||
        !GeburtstagGleich(Geburtstag, AltGeburtstag) || !TextGleich(Kuerzel, AltKuerzel) ||
        !TextGleich(Name, AltName) || !TextGleich(Passwort, AltPasswort) ||
        !TextGleich(Titel, AltTitel) || !TextGleich(Vorname, AltVorname))
        return true;
    // The rights keep their own reference state, so they are asked rather than compared with a
    // copy here. A record without rights reports no change from them.
    return Rechte && Rechte->Changed();
}

void MitarbeiterKlasse::ReadXML(const XmlElement& element) {
    if (element.IsNull() || !element.IsElement()) return;
    if (!Merixmodul::XMLNameIst(element, kElementname)) return;

    const Dictionary<QString> attribute = XMLKnotenLesen(element);
    if (const QString* geburtstag = attribute.Find(QStringLiteral("Geburtstag")))
        Geburtstag = DatumAusSQLText(*geburtstag);
    // The key read here decides which row a later save writes: an existing row with this MitID is
    // updated, otherwise one is inserted under it, and 0 asks for a new key.
    if (const QString* kennung = attribute.Find(QStringLiteral("KennID")))
        ID = Merixmodul::SchluesselAusText(*kennung);

    for (qint64 i = 0; i < element.ChildCount(); ++i) {
        const XmlElement kind = element.Child(i);
        // Text or comments between the value elements carry no value; they
        // are passed over rather than leaving the record half read.
        if (!kind.IsElement()) continue;
        const QString name = kind.Name();
        // Children are recognised by name, so their order does not matter and unknown ones are
        // ignored; a field without a child keeps its value. Rights are replaced by a new object,
        // so others who hold the former one no longer share theirs with this record.
        if (XMLNameIst(kind, QStringLiteral("Bemerkungen")))
            Bemerkungen = XMLTextwert(kind);
        else if (XMLNameIst(kind, QStringLiteral("Durchwahl")))
            Durchwahl = XMLTextwert(kind);
        else if (XMLNameIst(kind, QStringLiteral("Email")))
            email = XMLTextwert(kind);
        else if (XMLNameIst(kind, QStringLiteral("Funktion")))
            Funktion = XMLTextwert(kind);
        else if (XMLNameIst(kind, QStringLiteral("Kuerzel")))
            Kuerzel = XMLTextwert(kind);
        else if (XMLNameIst(kind, QStringLiteral("Titel")))
            Titel = XMLTextwert(kind);
        else if (XMLNameIst(kind, QStringLiteral("Vorname")))
            Vorname = XMLTextwert(kind);
        else if (XMLNameIst(kind, QStringLiteral("Autorisierungsklasse")))
            Rechte = std::make_shared<Autorisierungsklasse>(kind);
    }
}

bool MitarbeiterKlasse::SaveToDatabase() {
    Merixmodul::OffeneDatenbank();
    // The results wait in locals until the unit of work has succeeded. After a failure the record
    // keeps its ID, its password field and its copies, so Changed still reports the unsaved edits
    // and a new record still has ID 0 for the next attempt.
    quint64 id = 0;
    QString passwort;
    if (!Merixmodul::Arbeitseinheit([&] { return InDatenbankSchreiben(id, passwort); }))
        return false;
    ID = id;
    Passwort = passwort;
    SetOldValues();
    return true;
}

bool MitarbeiterKlasse::InDatenbankSchreiben(quint64& gespeicherteID,
                                             QString& gespeichertesPasswort) {
    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();

    // A value that is already a verifier must pass unchanged: made into a verifier a second time,
    // it would no longer match the password. Empty text stays empty, so a record without a
    // password does not gain one by being saved.
    const QString passwort = Passwort.isEmpty() || Passwortverifizierer::IstVerifizierer(Passwort)
                                 ? Passwort
                                 : Passwortverifizierer::Erzeugen(Passwort);
    // Missing rights are stored as empty text, which loading turns back into a null Rechte.
    const QString rechte = Rechte ? Rechte->XML().ToString() : QString();
    const QString geburtstag = SQLDatumZeitText(Geburtstag);
    const qint64 schluessel =
        ID != 0 ? qint64(ID)
                : Merixmodul::MaxWertAusTabelle(datenbank, QStringLiteral("Mitarbeiter"),
                                                QStringLiteral("MitID"));
    // A failed search for the highest key gives 1, and the new member of
    // staff would overwrite the one stored under it.
    if (ID == 0 && datenbank.Error()) return false;

    // One list serves both statements, so its order must match the placeholders of each. The key
    // comes last because it fills the where clause of the update and the final column of the
    // insert; a new column belongs before it, at the same position in all three places.
    const SqlWerte werte = {Name,      Vorname,  Bemerkungen, rechte,   Kuerzel, geburtstag,
                            Durchwahl, Funktion, Titel,       passwort, email,   schluessel};
    // A non-zero ID does not prove that a row exists, since it may come from XML. Counting first
    // picks the insert for such a key, where an update would touch no row.
    const QVariant anzahl = datenbank.SelectValue(
        QStringLiteral("Select count(*) from Mitarbeiter where MitID=?"), {schluessel});
    // Must be tested before the count is used: an invalid result converts to 0 and would pass for
    // a missing row.
    if (datenbank.Error()) return false;
    // An existing row is updated rather than replaced: its picture and
    // signature have no counterpart in the record and must survive the save.
    const bool geschrieben =
        anzahl.toLongLong() > 0
            ? datenbank.SQLExecute(
                  QStringLiteral("Update Mitarbeiter set MitName=?, MitVorname=?, "
                                 "MitBemerkungen=?, MitRechte=?, MitKuerzel=?, MitGeburtstag=?, "
                                 "MitDurchwahl=?, MitFunktion=?, MitTitel=?, MitPasswort=?, "
                                 "MitEmail=? where MitID=?"),
                  werte)
            : datenbank.SQLExecute(
                  QStringLiteral("Insert into Mitarbeiter (MitName, MitVorname, MitBemerkungen, "
                                 "MitRechte, MitKuerzel, MitGeburtstag, MitDurchwahl, "
                                 "MitFunktion, MitTitel, MitPasswort, MitEmail, MitID) "
                                 "values (?,?,?,?,?,?,?,?,?,?,?,?)"),
                  werte);
    if (!geschrieben) return false;
    // Set only after the write went through, so on false the caller's variables are as they were.
    gespeicherteID = quint64(schluessel);
    gespeichertesPasswort = passwort;
    return true;
}

bool MitarbeiterKlasse::PasswortPruefen(const QString& passwort) {
    if (!Passwortverifizierer::Pruefen(Passwort, passwort)) return false;
    // A current verifier needs no work, and with ID 0 there is no row whose column could be
    // replaced.
    if (!Passwortverifizierer::IstVeraltet(Passwort) || ID == 0) return true;
    // The old verifier goes with the first check that knows the password.
    // Only the column changes: other edits of the record stay unsaved.
    const QString neu = Passwortverifizierer::Erzeugen(passwort);
    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
    const bool ersetzt = Merixmodul::Arbeitseinheit([&] {
        return datenbank.SQLExecute(
            QStringLiteral("Update Mitarbeiter set MitPasswort=? where MitID=?"),
            {neu, qint64(ID)});
    });
    // The field follows only once the table holds the new verifier, so a failed replacement leaves
    // the old one in use here as well.
    if (ersetzt) {
        // Must be worked out before Passwort is overwritten. If the field had no unsaved edit, the
        // copy moves along and Changed does not report the renewal; if it had one, the copy stays
        // and the record still counts as changed.
        const bool unveraendert = Passwort == AltPasswort;
        Passwort = neu;
        if (unveraendert) AltPasswort = neu;
    }
    // The password has matched, so the answer is true even when the replacement failed; the old
    // verifier then stays and the next successful check tries again.
    return true;
}

// Empty fields are written too, so the values of a staff member entered earlier in the same
// dictionary do not linger under these codes.
void MitarbeiterKlasse::SetDictionaryValues(Dictionary<QVariant>& werte) const {
    werte.SetValue(QStringLiteral("mzn"), Name);
    werte.SetValue(QStringLiteral("mvn"), Vorname);
    werte.SetValue(QStringLiteral("mkz"), Kuerzel);
    werte.SetValue(QStringLiteral("mdw"), Durchwahl);
    werte.SetValue(QStringLiteral("mfn"), Funktion);
    werte.SetValue(QStringLiteral("mtt"), Titel);
}

// Belongs after a load or a committed save, when fields and row agree; called earlier, it would
// hide unsaved edits from Changed. The rights take their own copies, which also resets the change
// state for others sharing that object.
void MitarbeiterKlasse::SetOldValues() {
    AltBemerkungen = Bemerkungen;
    AltDurchwahl = Durchwahl;
    AltEmail = email;
    AltFunktion = Funktion;
    AltGeburtstag = DatumKopie(Geburtstag);
    AltKuerzel = Kuerzel;
    AltName = Name;
    AltPasswort = Passwort;
    AltTitel = Titel;
    AltVorname = Vorname;
    if (Rechte) Rechte->SetOldValues();
}

// Leaves the copies untouched, so writing XML does not count as saving. Because ReadXML finds the
// parts by name, their order here can change without harm.
XmlDocument MitarbeiterKlasse::XML() const {
    XmlDocument dokument;
    dokument.SetEncoding(QStringLiteral("UTF-8"));
    XmlElement wurzel = dokument.AppendElement(kElementname);
    XMLWertSetzen(wurzel, QStringLiteral("Bemerkungen"), Bemerkungen, true);
    XMLWertSetzen(wurzel, QStringLiteral("Durchwahl"), Durchwahl, true);
    XMLWertSetzen(wurzel, QStringLiteral("Email"), email, true);
    XMLWertSetzen(wurzel, QStringLiteral("Funktion"), Funktion, true);
    Merixmodul::SQLDatumZeit(wurzel, QStringLiteral("Geburtstag"), Geburtstag);
    wurzel.SetAttribute(QStringLiteral("KennID"), QString::number(ID));
    XMLWertSetzen(wurzel, QStringLiteral("Kuerzel"), Kuerzel, true);
    // The rights build their own document, so their root element is copied into this one. ReadXML
    // recognises it by its element name; without rights the element is left out and the reader
    // keeps what it has.
    if (Rechte) wurzel.AppendCopy(Rechte->XML().DocumentElement());
    XMLWertSetzen(wurzel, QStringLiteral("Titel"), Titel, true);
    XMLWertSetzen(wurzel, QStringLiteral("Vorname"), Vorname, true);
    return dokument;
}

}  // namespace merix
