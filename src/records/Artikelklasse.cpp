/*
 * Moves an article between three forms: a database row, an XML element and the object in memory.
 * Loading from either source passes most values through the setters, which end in one of the two
 * Setzen overloads; these raise the changed flag and so call the editor, and each constructor
 * clears the flag once its values are in. Saving runs the other way: SaveToDatabase wraps
 * InDatenbankSchreiben in a unit of work and takes over the key and clears the flag only after
 * that succeeded, while SaveToFile writes the text of XML, which AusDateiLesen reads back through
 * ReadXML. Column, attribute and element names therefore appear once on the reading and once on
 * the writing side and must be changed in pairs.
 */
#include "records/Artikelklasse.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "database/Anwendungswerte.h"
#include "database/Arbeitseinheit.h"
#include "database/Datenbankhilfen.h"
#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"
#include "database/Zeilenzugriff.h"
#include "platform/Dateiersatz.h"
#include "platform/Datenbank.h"
#include "platform/Dictionary.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Zahlentext.h"
#include "preferences/Ganzzahl.h"
#include "records/Editorrueckmeldung.h"
#include "records/Preistabelle.h"

namespace merix {

using Merixmodul::SchluesselAusText;
using Merixmodul::XMLNameIst;
using Merixmodul::XMLTextwert;
using Merixmodul::XMLWertSetzen;

namespace {

// The root name that XML writes and that ReadXML and AusDateiLesen demand; changing it makes
// existing article files unreadable.
const QString kElementname = QStringLiteral("Artikelklasse");
// The largest key a signed 64-bit column can hold, 9223372036854775807. ID itself is unsigned and
// can exceed it.
constexpr quint64 kGroessterSchluessel = quint64(std::numeric_limits<qint64>::max());

// SQLite integers are signed; a larger key or id is kept at the largest one.
qint64 AlsSpaltenwert(quint64 wert) {
    // The limit comes before the cast: a plain cast of 9223372036854775808 would store a negative
    // number, which the loading constructor turns into 0.
    return qint64(std::min(wert, kGroessterSchluessel));
}

// Messages to the user name the file without its directories.
QString Dateiname(const QString& datei) {
    return QFileInfo(datei).fileName();
}

}  // namespace

// The editor is attached before any value is set, so its CheckChanged can run while the article is
// still half filled. It must not rely on the values being complete until the flag is cleared at
// the end.
Artikelklasse::Artikelklasse(quint64 id, Editorrueckmeldung* editor) : ID(id), MeinEditor(editor) {
    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();

    SetBeschreibung(QString());
    SetBestand(0);
    // The first default that differs from the member initialisers, so it is here that the flag
    // rises and the editor is called. The setters after it find the flag already set and do not
    // call again.
    SetBezeichnung(QStringLiteral("NEU"));
    SetEinheit(1);
    SetEinzelpreis(0);
    SetGruppe(QString());
    LastChange = Date();
    SetMindestbestand(0);
    SetReservierterBestand(0);
    SetStatistikgruppe(0);
    SetZeitbedarf(0);
    SetBemerkung(QString());
    SetLieferant(QString());
    SetAnsprechpartner(0);
    SetEinkaufspreis(0);
    Rabattflag = true;
    SetGrundpreis(0);
    SetPreisliste(QString());

    // Without a row the block is skipped: the defaults above stay, and so does the id passed in,
    // under which a later save inserts the article.
    if (const auto zeilen = Merixmodul::ZeileNachSchluessel(datenbank, QStringLiteral("Artikel"),
                                                            QStringLiteral("ArtID"), id)) {
        const auto feld = [&zeilen](const char* spalte) {
            return zeilen->Field(QLatin1String(spalte));
        };
        SetBeschreibung(feld("ArtBeschreibung").StringValue());
        SetBestand(feld("ArtBestand").DoubleValue());
        SetBezeichnung(feld("ArtBezeichnung").StringValue());
        SetEinheit(feld("EinID").IntegerValue());
        SetEinzelpreis(feld("ArtEinzelpreis").DoubleValue());
        SetGruppe(feld("ArtGruppenname").StringValue());
        LastChange = Merixmodul::FeldDatum(feld("ArtLastChange"));
        SetMindestbestand(feld("ArtMinBestand").DoubleValue());
        SetReservierterBestand(feld("ArtResBestand").DoubleValue());
        // A negative number in the column becomes 0. Cast directly, -1 would turn into
        // 18446744073709551615 and look like a real key.
        SetStatistikgruppe(quint64(std::max<qint64>(feld("stgID").IntegerValue(), 0)));
        SetZeitbedarf(feld("ArtZeitbedarf").DoubleValue());
        SetAnsprechpartner(quint64(std::max<qint64>(feld("ArtLieferAP").IntegerValue(), 0)));
        SetLieferant(feld("ArtLieferant").StringValue());
        SetBemerkung(feld("ArtBemerkung").StringValue());
        SetEinkaufspreis(feld("ArtEinkaufspreis").DoubleValue());
        Rabattflag = feld("ArtRabattflag").BooleanValue();
        SetGrundpreis(feld("ArtGrundpreis").DoubleValue());
        SetPreisliste(feld("ArtPreisliste").StringValue());
        zeilen->Close();
    }
    // Loading is not an edit. This must stay the last step, because any setter called after it
    // could mark the fresh article as changed again.
    SetGeaendert(false);
}

Artikelklasse::Artikelklasse(const XmlElement& element) {
    ReadXML(element);
    SetGeaendert(false);
}

// Works in stages, each with its own message: open, parse, check the root, build. The result holds
// either an article and an empty message or a null pointer and a message, so callers can test
// either one.
Artikelklasse::Dateiinhalt Artikelklasse::AusDateiLesen(const QString& datei) {
    QFile eingabe(datei);
    if (!eingabe.open(QIODevice::ReadOnly))
        return {nullptr, QStringLiteral("Die Artikeldatei „%1“ kann nicht geöffnet werden: %2")
                             .arg(Dateiname(datei), eingabe.errorString())};
    // The bytes are decoded as UTF-8 before parsing, which matches what SaveToFile writes.
    const QString text = QString::fromUtf8(eingabe.readAll());
    XmlDocument dokument;
    try {
        dokument.LoadXml(text);
    } catch (const XmlException& fehler) {
        return {nullptr, QStringLiteral("Die Datei „%1“ ist beschädigt oder keine Artikeldatei "
                                        "und kann nicht gelesen werden (%2).")
                             .arg(Dateiname(datei), fehler.Message())};
    }
    const XmlElement wurzel = dokument.DocumentElement();
    // ReadXML passes over a foreign element without a word, so without this check a file of
    // another kind would come back as an empty article instead of a message.
    if (!XMLNameIst(wurzel, kElementname))
        return {nullptr,
                QStringLiteral("Die Datei „%1“ enthält keinen Artikel.").arg(Dateiname(datei))};
    auto artikel = std::make_shared<Artikelklasse>(wurzel);
    // Has to follow the construction, since ReadXML fills ID from the KennID attribute.
    artikel->ID = 0;
    return {artikel, QString()};
}

void Artikelklasse::SetGeaendert(bool value) {
    // Only a real switch of the flag reaches the editor. During a run of edits it is called at the
    // first one and then not again until the flag is cleared.
    if (value == mGeaendert) return;
    mGeaendert = value;
    if (MeinEditor) MeinEditor->CheckChanged();
}

void Artikelklasse::ReadXML(const XmlElement& element) {
    if (element.IsNull() || !XMLNameIst(element, kElementname)) return;

    const Dictionary<QString> attribute = Merixmodul::XMLKnotenLesen(element);
    // Gives a null pointer for an attribute the element lacks, so each line below leaves its field
    // alone in that case. The pointers lead into the dictionary above, which has to outlive them.
    const auto wert = [&attribute](const char* name) {
        return attribute.Find(QLatin1String(name));
    };
    if (const QString* text = wert("Ansprechpartner")) SetAnsprechpartner(SchluesselAusText(*text));
    if (const QString* text = wert("Bestand")) SetBestand(Merixmodul::ZahlAusText(*text));
    if (const QString* text = wert("Einheit")) SetEinheit(Prefs::Abgeschnitten<qint64>(Val(*text)));
    if (const QString* text = wert("Einzelpreis")) SetEinzelpreis(Merixmodul::ZahlAusText(*text));
    // Takes the id of the file unchecked against the database. One too large for a row is dealt
    // with in InDatenbankSchreiben, and AusDateiLesen discards it altogether.
    if (const QString* text = wert("KennID")) ID = SchluesselAusText(*text);
    if (const QString* text = wert("LastChange")) LastChange = Merixmodul::DatumAusSQLText(*text);
    if (const QString* text = wert("Mindestbestand"))
        SetMindestbestand(Merixmodul::ZahlAusText(*text));
    if (const QString* text = wert("ReservierterBestand"))
        SetReservierterBestand(Merixmodul::ZahlAusText(*text));
    if (const QString* text = wert("Statistikgruppe")) SetStatistikgruppe(SchluesselAusText(*text));
    if (const QString* text = wert("Zeitbedarf")) SetZeitbedarf(Merixmodul::ZahlAusText(*text));
    if (const QString* text = wert("Einkaufspreis"))
        SetEinkaufspreis(Merixmodul::ZahlAusText(*text));
    // Any text other than "True" in some letter case switches the flag off, so "1" reads as false.
    if (const QString* text = wert("Rabattflag"))
        Rabattflag = text->compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    if (const QString* text = wert("Grundpreis")) SetGrundpreis(Merixmodul::ZahlAusText(*text));

    // A file from elsewhere may hold millions of children: they are walked
    // from sibling to sibling (a walk by index counts them first and takes
    // the document's lock for every step), and each name is looked at once.
    // Text or comments between the value elements carry no value.
    static constexpr QStringView kNamen[] = {u"Bemerkung", u"Beschreibung", u"Bezeichnung",
                                             u"Gruppe",    u"Lieferant",    u"Preisliste"};
    // Runs parallel to kNamen: the index found for a name picks the setter, so "Gruppe" at index 3
    // calls SetGruppe. An entry added, removed or moved in one table needs the same change in the
    // other, or texts land in the wrong fields.
    static constexpr void (Artikelklasse::*kSetzer[])(const QString&) = {
        &Artikelklasse::SetBemerkung,   &Artikelklasse::SetBeschreibung,
        &Artikelklasse::SetBezeichnung, &Artikelklasse::SetGruppe,
        &Artikelklasse::SetLieferant,   &Artikelklasse::SetPreisliste};
    for (XmlElement kind = element.FirstChild(); !kind.IsNull(); kind = kind.NextSibling())
        if (const qsizetype i = Merixmodul::XMLNamensindex(kind, kNamen); i >= 0)
            (this->*kSetzer[i])(XMLTextwert(kind));
}

// The new key goes into a local first. If the unit of work fails, ID and the changed flag are
// untouched, so a new article still has ID 0 and a second attempt looks for a free key again.
bool Artikelklasse::SaveToDatabase() {
    Merixmodul::OffeneDatenbank();
    quint64 id = 0;
    if (!Merixmodul::Arbeitseinheit([&] { return InDatenbankSchreiben(id); })) return false;
    // ID is set before the flag is cleared, so an editor called by SetGeaendert already sees the
    // stored key.
    ID = id;
    SetGeaendert(false);
    Merixmodul::ListeAktualisieren(Merixmodul::Dokumentliste::Artikel);
    return true;
}

// Replaces the row by deleting and inserting, and hands the key back instead of setting ID, since
// the caller's unit of work may still be rolled back.
bool Artikelklasse::InDatenbankSchreiben(quint64& gespeicherteID) const {
    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
    // An id that no row can carry (from a foreign file) is given a new one
    // like a new article.
    const bool neu = ID == 0 || ID > kGroessterSchluessel;
    const qint64 schluessel =
        neu ? Merixmodul::MaxWertAusTabelle(datenbank, QStringLiteral("Artikel"),
                                            QStringLiteral("ArtID"))
            : qint64(ID);
    // A failed search for the highest id gives 1, and the save would replace
    // the article stored under it.
    if (neu && datenbank.Error()) return false;
    // Removes the earlier row so that the insert below cannot collide with it. Outside a unit of
    // work a failed insert would then lose the stored article.
    if (!datenbank.SQLExecute(QStringLiteral("Delete from Artikel where ArtID=?"), {schluessel}))
        return false;

    // The row is gone by now, so this record must carry each column the constructor reads; one
    // left out here would lose its stored value at the next save.
    DatabaseRecord zeile;
    zeile.IntegerColumn(QStringLiteral("ArtID"), schluessel);
    zeile.Column(QStringLiteral("ArtBeschreibung"), mBeschreibung);
    zeile.DoubleColumn(QStringLiteral("ArtBestand"), mBestand);
    zeile.Column(QStringLiteral("ArtBezeichnung"), mBezeichnung);
    zeile.IntegerColumn(QStringLiteral("EinID"), mEinheit);
    zeile.DoubleColumn(QStringLiteral("ArtEinzelpreis"), mEinzelpreis);
    zeile.Column(QStringLiteral("ArtGruppenname"), mGruppe);
    if (LastChange)
        zeile.DateColumn(QStringLiteral("ArtLastChange"), LastChange);
    else
        zeile.Column(QStringLiteral("ArtLastChange"), kKeinDatum);
    zeile.DoubleColumn(QStringLiteral("ArtMinBestand"), mMindestbestand);
    zeile.DoubleColumn(QStringLiteral("ArtResBestand"), mReservierterBestand);
    zeile.IntegerColumn(QStringLiteral("stgID"), AlsSpaltenwert(mStatistikgruppe));
    zeile.DoubleColumn(QStringLiteral("ArtZeitbedarf"), mZeitbedarf);
    zeile.Column(QStringLiteral("ArtLieferant"), mLieferant);
    zeile.Column(QStringLiteral("ArtBemerkung"), mBemerkung);
    zeile.IntegerColumn(QStringLiteral("ArtLieferAP"), AlsSpaltenwert(mAnsprechpartner));
    zeile.DoubleColumn(QStringLiteral("ArtEinkaufspreis"), mEinkaufspreis);
    zeile.BooleanColumn(QStringLiteral("ArtRabattflag"), Rabattflag);
    zeile.DoubleColumn(QStringLiteral("ArtGrundpreis"), mGrundpreis);
    zeile.Column(QStringLiteral("ArtPreisliste"), mPreisliste);
    if (!datenbank.InsertRecord(QStringLiteral("Artikel"), zeile)) return false;
    // Set only after the insert succeeded; on the failure paths above the caller's variable keeps
    // its value.
    gespeicherteID = quint64(schluessel);
    return true;
}

// Numbers, keys, the date and the flag become attributes, while the six texts are written by
// XMLWertSetzen and read back as child elements. ReadXML looks for exactly these names, so a new
// value needs a line in both methods.
XmlDocument Artikelklasse::XML() const {
    XmlDocument dokument;
    dokument.SetEncoding(Merixmodul::ZeichensatzUTF8);
    XmlElement wurzel = dokument.AppendElement(kElementname);
    wurzel.SetAttribute(QStringLiteral("Ansprechpartner"), QString::number(mAnsprechpartner));
    XMLWertSetzen(wurzel, QStringLiteral("Bemerkung"), mBemerkung, true);
    XMLWertSetzen(wurzel, QStringLiteral("Beschreibung"), mBeschreibung, true);
    wurzel.SetAttribute(QStringLiteral("Bestand"), Str(mBestand));
    XMLWertSetzen(wurzel, QStringLiteral("Bezeichnung"), mBezeichnung, true);
    wurzel.SetAttribute(QStringLiteral("Einheit"), Str(mEinheit));
    wurzel.SetAttribute(QStringLiteral("Einzelpreis"), Str(mEinzelpreis));
    XMLWertSetzen(wurzel, QStringLiteral("Gruppe"), mGruppe, true);
    wurzel.SetAttribute(QStringLiteral("KennID"), QString::number(ID));
    Merixmodul::SQLDatumZeit(wurzel, QStringLiteral("LastChange"), LastChange);
    XMLWertSetzen(wurzel, QStringLiteral("Lieferant"), mLieferant, true);
    wurzel.SetAttribute(QStringLiteral("Mindestbestand"), Str(mMindestbestand));
    wurzel.SetAttribute(QStringLiteral("ReservierterBestand"), Str(mReservierterBestand));
    wurzel.SetAttribute(QStringLiteral("Statistikgruppe"), QString::number(mStatistikgruppe));
    wurzel.SetAttribute(QStringLiteral("Zeitbedarf"), Str(mZeitbedarf));
    wurzel.SetAttribute(QStringLiteral("Einkaufspreis"), Str(mEinkaufspreis));
    wurzel.SetAttribute(QStringLiteral("Grundpreis"), Str(mGrundpreis));
    wurzel.SetAttribute(QStringLiteral("Rabattflag"),
                        Rabattflag ? QStringLiteral("True") : QStringLiteral("False"));
    XMLWertSetzen(wurzel, QStringLiteral("Preisliste"), mPreisliste, true);
    return dokument;
}

// Leaves the changed flag as it is: writing a file does not count as saving the article to the
// database.
QString Artikelklasse::SaveToFile(const QString& datei) const {
    const auto fehler = [&datei](const QString& grund) {
        return QStringLiteral("Die Artikeldatei „%1“ konnte nicht geschrieben werden: %2")
            .arg(Dateiname(datei), grund);
    };
    // The old file stays until the new one is complete.
    if (const auto grund = DateiSchreiben(datei, XML().ToString().toUtf8())) return fehler(*grund);
    return QString();
}

double Artikelklasse::Stueckpreis(qint64 menge) const {
    // A price table takes precedence over both prices of the article, which are then ignored. It
    // is built anew from its text at each call.
    if (!mPreisliste.isEmpty()) return Preistabelle(mPreisliste).Preis(menge);
    // A position below one piece (such as a quantity of 0 while it is typed)
    // would otherwise divide by zero.
    if (mGrundpreis != 0) return mEinzelpreis + mGrundpreis / double(std::max<qint64>(menge, 1));
    return mEinzelpreis;
}

// The overload for texts; as a non-template it is preferred over the template below when both
// match. A null and an empty text compare as equal, so setting an empty default on a fresh article
// marks nothing.
void Artikelklasse::Setzen(QString& feld, const QString& value) {
    if (feld.compare(value, Qt::CaseInsensitive) == 0) return;
    // The field is stored before the flag is raised, so an editor called from SetGeaendert already
    // finds the new value.
    feld = value;
    SetGeaendert(true);
}

// Serves the numeric fields with an exact comparison, without rounding or tolerance. T is deduced
// from both arguments, so field and value must have the same type. A NaN equals nothing, not even
// itself, and would count as a change each time.
template <typename T>
void Artikelklasse::Setzen(T& feld, T value) {
    if (feld == value) return;
    feld = value;
    SetGeaendert(true);
}

void Artikelklasse::SetAnsprechpartner(quint64 value) {
    Setzen(mAnsprechpartner, value);
}
void Artikelklasse::SetBemerkung(const QString& value) {
    Setzen(mBemerkung, value);
}
void Artikelklasse::SetBeschreibung(const QString& value) {
    Setzen(mBeschreibung, value);
}
void Artikelklasse::SetBestand(double value) {
    Setzen(mBestand, value);
}
void Artikelklasse::SetBezeichnung(const QString& value) {
    Setzen(mBezeichnung, value);
}
void Artikelklasse::SetEinheit(qint64 value) {
    Setzen(mEinheit, value);
}
void Artikelklasse::SetEinkaufspreis(double value) {
    Setzen(mEinkaufspreis, value);
}
void Artikelklasse::SetEinzelpreis(double value) {
    Setzen(mEinzelpreis, value);
}
void Artikelklasse::SetGrundpreis(double value) {
    Setzen(mGrundpreis, value);
}
void Artikelklasse::SetGruppe(const QString& value) {
    Setzen(mGruppe, value);
}
void Artikelklasse::SetLieferant(const QString& value) {
    Setzen(mLieferant, value);
}
void Artikelklasse::SetMindestbestand(double value) {
    Setzen(mMindestbestand, value);
}
void Artikelklasse::SetPreisliste(const QString& value) {
    Setzen(mPreisliste, value);
}
void Artikelklasse::SetReservierterBestand(double value) {
    Setzen(mReservierterBestand, value);
}
void Artikelklasse::SetStatistikgruppe(quint64 value) {
    Setzen(mStatistikgruppe, value);
}
void Artikelklasse::SetZeitbedarf(double value) {
    Setzen(mZeitbedarf, value);
}

}  // namespace merix
