/*
 * Keeps one offer and its group list, fills it from a row of Angebote, another offer, an order or
 * XML, and writes it back. The public constructors fill the header through the setters and build
 * Positionen; a loaded row then has its changed flag cleared, while the other paths store the
 * offer at once. A save runs InDatenbankSchreiben within one unit of work and leaves the object
 * alone; only after the commit does Gespeichert take over key, stamp and group keys. mGespeichert
 * remembers number and stamp of the row as last seen, which guards the save and the later entry of
 * a PDF reference.
 */
#include "records/Angebotsklasse.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include "database/Anwendungswerte.h"
#include "database/Arbeitseinheit.h"
#include "database/Datenbankhilfen.h"
#include "database/Dokumentablage.h"
#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"
#include "documents/Variablenformate.h"
#include "platform/Datenbank.h"
#include "preferences/Prefs.h"
#include "records/Auftragsklasse.h"
#include "records/Belegdruck.h"
#include "records/Editorrueckmeldung.h"
#include "records/Kundenklasse.h"
#include "records/PositionsGruppenListenKlasse.h"

namespace merix {

using Merixmodul::DatumAusSQLText;
using Merixmodul::DatumKopie;
using Merixmodul::FeldDatum;
using Merixmodul::SchluesselAusText;
using Merixmodul::SQLDatumZeit;
using Merixmodul::VariablenwertFormatieren;
using Merixmodul::XMLKindelement;
using Merixmodul::XMLKnotenLesen;
using Merixmodul::XMLNameIst;
using Merixmodul::XMLWertSetzen;

namespace {

// XML writes this name and ReadXML accepts no other, so a new name makes elements written earlier
// unreadable here.
const QString kElementname = QStringLiteral("Angebotsklasse");
// Number and stamp together tell whether a row is still as this offer left it. They stand in the
// order in which the Zeilenstand texts are filled, and both the save and DruckVermerken use the
// same query.
const QString kStand =
    QStringLiteral("Select AngNummer, AngLastChange from Angebote where AngID=?");

// Wraps the optional itself and not the date in it, so an offer without, say, a delivery date
// still passes a DateOrNone to the formatting instead of dereferencing nothing.
QVariant DatumWert(const DateOrNone& datum) {
    return QVariant::fromValue(datum);
}

}  // namespace

// Leaves Positionen null. Each public constructor delegates here and has to build the list itself
// before anything saves, prints or writes XML, since those dereference it untested.
Angebotsklasse::Angebotsklasse(Editorrueckmeldung* editor) : MeinEditor(editor) {}

// The customer is set before the contact, because SetKunde picks the customer's first contact and
// the source's own choice has to replace it. The statistics group is set before the list exists
// and reaches it through the list's constructor.
Angebotsklasse::Angebotsklasse(Editorrueckmeldung* editor, const Angebotsklasse& quelle)
    : Angebotsklasse(editor) {
    SetAbgabe(DatumKopie(quelle.mAbgabe));
    SetLiefertermin(DatumKopie(quelle.mLiefertermin));
    SetAuftrag(false);
    SetBemerkungen(quelle.mBemerkungen);
    SetErstellt(DatumKopie(quelle.mErstellt));
    SetKunde(quelle.mKunde);
    SetAnsprechpartner(quelle.mAnsprechpartner);
    // Assigned directly, as this field has no setter and does not count as an edit. A successful
    // save replaces it with the stamp of the copy's own row.
    LetzteAenderung = DatumKopie(quelle.LetzteAenderung);
    SetLieferadresse(quelle.mLieferadresse);
    SetNachtext(quelle.mNachtext);
    SetRechnungsadresse(quelle.mRechnungsadresse);
    SetTitel(quelle.mTitel);
    SetVortext(quelle.mVortext);
    SetStatistikgruppe(quelle.mStatistikgruppe);
    // The source's groups as last stored: unsaved edits of the source stay
    // with the source. They are read under the source's key, which the copy
    // holds only while they load.
    IDNr = quelle.IDNr;
    Positionen = std::make_unique<PositionsGruppenListenKlasse>(this, mStatistikgruppe);
    // Back to 0 before the save: with the source's key still in place, InDatenbankSchreiben would
    // delete the source's row and store the copy over it.
    IDNr = 0;
    SetSachbearbeiter(quelle.mSachbearbeiter);
    SaveToDatabase();
}

// Takes customer, addresses, remarks and title from the order, but dates the offer today and uses
// the default texts. An order without a group list hands over a null element, so Positionen is
// still built.
Angebotsklasse::Angebotsklasse(Editorrueckmeldung* editor, const Auftragsklasse& auftrag)
    : Angebotsklasse(editor) {
    SetKunde(auftrag.Kunde());
    SetAnsprechpartner(auftrag.Ansprechpartner());
    SetBemerkungen(auftrag.Bemerkungen());
    SetErstellt(Date::Now());
    LetzteAenderung = Date::Now();
    SetLieferadresse(auftrag.Lieferadresse());
    SetRechnungsadresse(auftrag.Rechnungsadresse());
    StandardtexteSetzen();
    // The order's groups as they stand in memory, as new objects.
    Positionen = std::make_unique<PositionsGruppenListenKlasse>(
        this, auftrag.Gruppen ? auftrag.Gruppen->XML().DocumentElement() : XmlElement());
    SetSachbearbeiter(auftrag.Sachbearbeiter());
    // Set after the list is built, unlike in the copying constructor, so the setter passes a
    // differing group on to the new list.
    SetStatistikgruppe(auftrag.Statistikgruppe());
    SetTitel(auftrag.Titel());
    SaveToDatabase();
}

Angebotsklasse::Angebotsklasse(Editorrueckmeldung* editor, quint64 key) : Angebotsklasse(editor) {
    IDNr = key;
    // The signed comparison also catches keys beyond the signed range: 0 stays 0, and the largest
    // quint64 becomes -1, so both lead to a new offer.
    if (qint64(key) < 1) {
        IDNr = 0;
        SetErstellt(Date::Now());
        LetzteAenderung = Date::Now();
        StandardtexteSetzen();
        Positionen = std::make_unique<PositionsGruppenListenKlasse>(this, quint64(0));
        // A save that fails leaves the new offer marked, so that the editor
        // still offers to store it.
        SaveToDatabase();
        return;
    }

    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
    auto zeilen =
        datenbank.SQLSelect(QStringLiteral("Select * from Angebote where AngID=?"), {qint64(key)});
    // A query that fails is no missing row: taken for one, the next save
    // would replace the stored offer by an empty one.
    if (!zeilen)
        throw std::runtime_error(QStringLiteral("Angebot %1: %2: %3")
                                     .arg(key)
                                     .arg(datenbank.ErrorCode())
                                     .arg(datenbank.ErrorMessage())
                                     .toStdString());
    if (!zeilen->AtEnd()) {
        const auto feld = [&zeilen](const char* spalte) {
            return zeilen->Field(QLatin1String(spalte));
        };
        SetAbgabe(FeldDatum(feld("AngAbgabe")));
        SetLiefertermin(FeldDatum(feld("AngLiefertermin")));
        SetAuftrag(feld("AngAuftrag").BooleanValue());
        SetBemerkungen(feld("AngBemerkungen").StringValue());
        SetErstellt(FeldDatum(feld("AngErstellt")));
        // Has to precede the contact below: SetKunde chooses the customer's first contact, and the
        // stored APID then overrides that choice.
        SetKunde(feld("KnNummer").StringValue());
        SetAnsprechpartner(quint64(feld("APID").IntegerValue()));
        LetzteAenderung = FeldDatum(feld("AngLastChange"));
        SetLieferadresse(feld("AngLieferadresse").StringValue());
        SetNachtext(feld("AngNachtext").StringValue());
        SetNummer(feld("AngNummer").StringValue());
        SetRechnungsadresse(feld("AngRechnungsadresse").StringValue());
        SetTitel(feld("AngTitel").StringValue());
        SetVortext(feld("AngVortext").StringValue());
        SetSachbearbeiter(quint64(feld("MitID").IntegerValue()));
        SetDruckXMLText(feld("AngDruck").StringValue());
        SetStatistikgruppe(quint64(feld("stgID").IntegerValue()));
        // The texts are taken raw from the row, not from the parsed members, so that the next save
        // compares like with like.
        mGespeichert = Merixmodul::Zeilenstand{true, feld("AngNummer").StringValue(),
                                               feld("AngLastChange").StringValue()};
        zeilen->Close();
        Positionen = std::make_unique<PositionsGruppenListenKlasse>(this, mStatistikgruppe);
    } else {
        zeilen->Close();
        // A state is recorded here too, namely that no row was found. The next save therefore
        // still checks the key, whereas an empty optional would skip the check and replace
        // whatever row had appeared meanwhile.
        mGespeichert = Merixmodul::Zeilenstand{};
        // A key without a row still gets a list, so that editing, XML and
        // printing need not test for one.
        Positionen = std::make_unique<PositionsGruppenListenKlasse>(this);
    }
    // The setters above marked the offer changed as they filled it. Loading is no edit, so the
    // flag is withdrawn, and the editor hears of that as well.
    SetGeaendert(false);
}

Angebotsklasse::Angebotsklasse(Editorrueckmeldung* editor, const XmlElement& element)
    : Angebotsklasse(editor) {
    // Built before reading, because ReadXML replaces the list only when the element has one and
    // SetStatistikgruppe passes its value to an existing list.
    Positionen = std::make_unique<PositionsGruppenListenKlasse>(this);
    ReadXML(element);
    SaveToDatabase();
}

// Defined here because the header only declares PositionsGruppenListenKlasse, and unique_ptr needs
// the complete type to delete it.
Angebotsklasse::~Angebotsklasse() = default;

// The editor is told of transitions only: ten edits in a row give one call with true, and the next
// save one with false.
void Angebotsklasse::SetGeaendert(bool value) {
    if (mGeaendert == value) return;
    mGeaendert = value;
    if (MeinEditor) MeinEditor->Statusaenderung(value);
}

// Follows IDNr at the moment of the call, which is why the copying constructor can lend itself the
// source's key while its groups load.
Gruppenbeleg::Schluessel Angebotsklasse::Gruppenschluessel() const {
    return {true, IDNr, QString()};
}

// Called for an empty new offer and for one made from an order. Copies, loaded rows and XML keep
// the texts they bring along.
void Angebotsklasse::StandardtexteSetzen() {
    SetNachtext(Prefs::PrefGetString(QStringLiteral("TextAngebotNach"), QStringLiteral("Nachtext"),
                                     true, false));
    SetVortext(Prefs::PrefGetString(QStringLiteral("TextAngebotVor"), QStringLiteral("Vortext"),
                                    true, false));
}

void Angebotsklasse::SetAbgabe(const DateOrNone& value) {
    DatumSetzen(mAbgabe, value);
}
void Angebotsklasse::SetAuftrag(bool value) {
    WertSetzen(mAuftrag, value);
}
void Angebotsklasse::SetDruckXMLText(const QString& value) {
    TextSetzen(mDruckXMLText, value);
}
void Angebotsklasse::SetErstellt(const DateOrNone& value) {
    DatumSetzen(mErstellt, value);
}

// A number that differs only in letter case returns at once: with "K100" set, "k100" changes
// neither the spelling nor the contact. Callers with a contact of their own have to set it after
// this call, since a newly found customer overwrites it.
void Angebotsklasse::SetKunde(const QString& value) {
    if (mKunde.compare(value, Qt::CaseInsensitive) == 0) return;
    if (value.isEmpty()) {
        // No customer leaves no contact of one.
        mKunde.clear();
        SetAnsprechpartner(0);
        SetGeaendert(true);
        return;
    }
    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
    // Matched whole: "%" or "_" in a number must not pick a stranger.
    const QVariant anzahl = datenbank.SelectValue(
        QStringLiteral("Select count(*) from Kunden where KnNummer = ? collate nocase"), {value});
    // Keeps the spelling passed in, not the one stored in Kunden, as the query above only counts
    // matches.
    mKunde = anzahl.toLongLong() > 0 ? value : QString();
    if (!mKunde.isEmpty()) {
        // Loads the whole customer just to learn the first contact; a customer without contacts
        // gives key 0.
        const Kundenklasse kunde(mKunde);
        SetAnsprechpartner(kunde.Ansprechpartner.empty() ? 0 : kunde.Ansprechpartner.front()->ID);
    }
    SetGeaendert(true);
}

void Angebotsklasse::SetNachtext(const QString& value) {
    TextSetzen(mNachtext, value);
}
void Angebotsklasse::SetStatistikgruppe(quint64 value) {
    if (mStatistikgruppe == value) return;
    mStatistikgruppe = value;
    // The list is still null while a constructor sets the group first; that constructor then hands
    // the value over when it builds the list.
    if (Positionen) Positionen->SetStatistikgruppe(value);
    SetGeaendert(true);
}
void Angebotsklasse::SetVortext(const QString& value) {
    TextSetzen(mVortext, value);
}

// Key, group keys and the stale mark are collected in locals, so a unit of work that fails leaves
// IDNr, mGespeichert and the changed flag as they were and the save can be repeated.
bool Angebotsklasse::SaveToDatabase() {
    Merixmodul::OffeneDatenbank();
    // Determined once, so that the row, LetzteAenderung and mGespeichert all carry the same stamp.
    // Two readings of the clock could make the next save take its own row for a foreign one.
    const DateOrNone zeitpunkt = Merixmodul::Folgestempel(Date::Now(), mGespeichert);
    quint64 id = 0;
    std::vector<quint64> kennungen;
    bool veraltet = false;
    if (!Merixmodul::Arbeitseinheit(
            [&] { return InDatenbankSchreiben(zeitpunkt, id, kennungen, veraltet); })) {
        // The lambda returns false for a failed statement and for a stale row alike; only this
        // mark tells them apart, and only the stale row gets this message.
        if (veraltet) Merixmodul::VeraltetMelden(QStringLiteral("Das Angebot „%1“").arg(mNummer));
        return false;
    }
    Gespeichert(zeitpunkt, id, kennungen);
    Merixmodul::ListeAktualisieren(Merixmodul::Dokumentliste::Angebote);
    return true;
}

// Replaces the row by deleting and inserting it again, then writes the groups under the same key.
// It relies on the caller's unit of work: after a failure halfway, only a rollback brings the
// deleted row back.
bool Angebotsklasse::InDatenbankSchreiben(const DateOrNone& zeitpunkt, quint64& gespeicherteID,
                                          std::vector<quint64>& kennungen, bool& veraltet) const {
    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
    qint64 id = qint64(IDNr);
    if (id > 0) {
        // An offer read from XML has no remembered state and goes straight to the delete.
        if (mGespeichert) {
            const auto unveraendert =
                Merixmodul::ZeilenstandPruefen(datenbank, kStand, {id}, *mGespeichert);
            // Three outcomes: no value means the query itself failed, false means the row is no
            // longer the remembered one, and true lets the write go on.
            if (!unveraendert) return false;
            veraltet = !*unveraendert;
            if (veraltet) return false;
        }
        if (!datenbank.SQLExecute(QStringLiteral("Delete from Angebote where AngID=?"), {id}))
            return false;
    } else {
        // Gives the next free key, for example 42 when 41 is the highest. The error test has to
        // come before the key is used, because a failed search also yields a number.
        id = Merixmodul::MaxWertAusTabelle(datenbank, QStringLiteral("Angebote"),
                                           QStringLiteral("AngID"));
        if (datenbank.Error()) return false;
    }

    DatabaseRecord zeile;
    // No date is stored in the one form every other row holds.
    zeile.DateColumn(QStringLiteral("AngAbgabe"), mAbgabe);
    zeile.DateColumn(QStringLiteral("AngLiefertermin"), mLiefertermin);
    zeile.IntegerColumn(QStringLiteral("APID"), qint64(mAnsprechpartner));
    zeile.BooleanColumn(QStringLiteral("AngAuftrag"), mAuftrag);
    zeile.Column(QStringLiteral("AngBemerkungen"), mBemerkungen);
    zeile.DateColumn(QStringLiteral("AngErstellt"), mErstellt);
    zeile.IntegerColumn(QStringLiteral("AngID"), id);
    zeile.Column(QStringLiteral("KnNummer"), mKunde);
    // Without a stamp the column is left out of the insert altogether, unlike the dates above,
    // which are always passed.
    if (zeitpunkt) zeile.DateColumn(QStringLiteral("AngLastChange"), zeitpunkt);
    zeile.Column(QStringLiteral("AngLieferadresse"), mLieferadresse);
    zeile.Column(QStringLiteral("AngNachtext"), mNachtext);
    zeile.Column(QStringLiteral("AngNummer"), mNummer);
    zeile.Column(QStringLiteral("AngRechnungsadresse"), mRechnungsadresse);
    zeile.Column(QStringLiteral("AngTitel"), mTitel);
    zeile.Column(QStringLiteral("AngVortext"), mVortext);
    zeile.IntegerColumn(QStringLiteral("MitID"), qint64(mSachbearbeiter));
    zeile.Column(QStringLiteral("AngDruck"), mDruckXMLText);
    zeile.IntegerColumn(QStringLiteral("stgID"), qint64(mStatistikgruppe));
    if (!datenbank.InsertRecord(QStringLiteral("Angebote"), zeile)) return false;

    // An offer stored for the first time has its key only from this insert.
    const Schluessel beleg{true, quint64(id), QString()};
    // The key is passed explicitly because IDNr still holds the old value, 0 for a new offer,
    // until the commit.
    if (!Positionen->InDatenbankSchreiben(&beleg, kennungen)) return false;
    gespeicherteID = quint64(id);
    return true;
}

// The group keys have to come from the InDatenbankSchreiben call just committed, with no group
// added, removed or moved in between.
void Angebotsklasse::Gespeichert(const DateOrNone& zeitpunkt, quint64 id,
                                 const std::vector<quint64>& kennungen) {
    IDNr = id;
    LetzteAenderung = zeitpunkt;
    // Describes the row just written, so the next save or print compares with this state and not
    // with the one before it.
    mGespeichert = Merixmodul::Zeilenstand{true, mNummer, Merixmodul::Stempeltext(zeitpunkt)};
    Positionen->Gespeichert(kennungen);
    SetGeaendert(false);
}

// Texts arrive as child elements, while dates, keys and the ordered flag are attributes. The Kunde
// entry runs through SetKunde and so queries the database even though the source is XML.
void Angebotsklasse::ReadXML(const XmlElement& element) {
    if (element.IsNull() || !element.IsElement() || !XMLNameIst(element, kElementname)) return;

    using Setter = void (Angebotsklasse::*)(const QString&);
    static const std::pair<QString, Setter> kTexte[] = {
        {QStringLiteral("Bemerkungen"), &Angebotsklasse::SetBemerkungen},
        {QStringLiteral("DruckXMLText"), &Angebotsklasse::SetDruckXMLText},
        {QStringLiteral("Kunde"), &Angebotsklasse::SetKunde},
        {QStringLiteral("Lieferadresse"), &Angebotsklasse::SetLieferadresse},
        {QStringLiteral("Nachtext"), &Angebotsklasse::SetNachtext},
        {QStringLiteral("Nummer"), &Angebotsklasse::SetNummer},
        {QStringLiteral("Rechnungsadresse"), &Angebotsklasse::SetRechnungsadresse},
        {QStringLiteral("Titel"), &Angebotsklasse::SetTitel},
        {QStringLiteral("Vortext"), &Angebotsklasse::SetVortext},
    };
    Merixmodul::XMLTextwerteLesen(element, *this, kTexte);
    const XmlElement liste = XMLKindelement(element, QStringLiteral("Positionsgruppenliste"));
    // An element without a group list leaves the present list in place.
    if (!liste.IsNull()) Positionen = std::make_unique<PositionsGruppenListenKlasse>(this, liste);

    // The attributes come after the children: the stored contact replaces the
    // one the customer rule picked, and the statistics group reaches the
    // list just read.
    const Dictionary<QString> attribute = XMLKnotenLesen(element);
    // An attribute that is absent leaves its field as it is; the same holds for the keys read
    // below.
    const auto datum = [&](const char* name, void (Angebotsklasse::*setzen)(const DateOrNone&)) {
        if (const QString* text = attribute.Find(QLatin1String(name)))
            (this->*setzen)(DatumAusSQLText(*text));
    };
    const auto zahl = [&](const char* name, void (Angebotsklasse::*setzen)(quint64)) {
        if (const QString* text = attribute.Find(QLatin1String(name)))
            (this->*setzen)(SchluesselAusText(*text));
    };
    datum("Abgabe", &Angebotsklasse::SetAbgabe);
    zahl("Ansprechpartner", &Angebotsklasse::SetAnsprechpartner);
    const QString* auftrag = attribute.Find(QStringLiteral("Auftrag"));
    // Here a missing attribute does count, as not ordered. "True" and "true" set the flag, any
    // other text such as "1" clears it.
    SetAuftrag(auftrag && auftrag->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    datum("Erstellt", &Angebotsklasse::SetErstellt);
    // Decides where the next save goes: a key above 0 replaces the row under it, and 0 makes the
    // save take a new one.
    if (const QString* text = attribute.Find(QStringLiteral("IDNr")))
        IDNr = SchluesselAusText(*text);
    if (const QString* text = attribute.Find(QStringLiteral("LetzteAenderung")))
        LetzteAenderung = DatumAusSQLText(*text);
    datum("Liefertermin", &Angebotsklasse::SetLiefertermin);
    zahl("Sachbearbeiter", &Angebotsklasse::SetSachbearbeiter);
    zahl("Statistikgruppe", &Angebotsklasse::SetStatistikgruppe);
}

// The counterpart of ReadXML: each name and its place, attribute or child, has to match there, or
// the value is lost on the way back. Unsaved edits are included, as only members are read.
XmlDocument Angebotsklasse::XML() const {
    XmlDocument dokument;
    dokument.SetEncoding(QStringLiteral("UTF-8"));
    XmlElement wurzel = dokument.AppendElement(kElementname);
    SQLDatumZeit(wurzel, QStringLiteral("Abgabe"), mAbgabe);
    wurzel.SetAttribute(QStringLiteral("Ansprechpartner"), QString::number(mAnsprechpartner));
    wurzel.SetAttribute(QStringLiteral("Auftrag"), Merixmodul::BoolText(mAuftrag));
    XMLWertSetzen(wurzel, QStringLiteral("Bemerkungen"), mBemerkungen, true);
    XMLWertSetzen(wurzel, QStringLiteral("DruckXMLText"), mDruckXMLText, true);
    SQLDatumZeit(wurzel, QStringLiteral("Erstellt"), mErstellt);
    wurzel.SetAttribute(QStringLiteral("IDNr"), QString::number(IDNr));
    XMLWertSetzen(wurzel, QStringLiteral("Kunde"), mKunde, true);
    SQLDatumZeit(wurzel, QStringLiteral("LetzteAenderung"), LetzteAenderung);
    XMLWertSetzen(wurzel, QStringLiteral("Lieferadresse"), mLieferadresse, true);
    SQLDatumZeit(wurzel, QStringLiteral("Liefertermin"), mLiefertermin);
    XMLWertSetzen(wurzel, QStringLiteral("Nachtext"), mNachtext, true);
    XMLWertSetzen(wurzel, QStringLiteral("Nummer"), mNummer, true);
    XMLWertSetzen(wurzel, QStringLiteral("Rechnungsadresse"), mRechnungsadresse, true);
    wurzel.SetAttribute(QStringLiteral("Sachbearbeiter"), QString::number(mSachbearbeiter));
    wurzel.SetAttribute(QStringLiteral("Statistikgruppe"), QString::number(mStatistikgruppe));
    XMLWertSetzen(wurzel, QStringLiteral("Titel"), mTitel, true);
    XMLWertSetzen(wurzel, QStringLiteral("Vortext"), mVortext, true);
    // Copied in, because the list builds a document of its own that ends with this statement.
    wurzel.AppendCopy(Positionen->XML().DocumentElement());
    return dokument;
}

// Texts go in as they are. Dates and amounts pass through the formatting, which receives the
// variable's code along with the value, so each code can have its own format.
void Angebotsklasse::SetDictionaryValues(Dictionary<QVariant>& werte) const {
    const auto formatiert = [&werte](const char* code, const QVariant& wert) {
        const QString kennung = QLatin1String(code);
        werte.SetValue(kennung, VariablenwertFormatieren(wert, kennung));
    };
    werte.SetValue(QStringLiteral("otl"), mTitel);
    werte.SetValue(QStringLiteral("onr"), mNummer);
    werte.SetValue(QStringLiteral("orm"), mBemerkungen);
    formatiert("ods", DatumWert(mErstellt));
    formatiert("odt", DatumWert(mAbgabe));
    werte.SetValue(QStringLiteral("ora"), mRechnungsadresse);
    werte.SetValue(QStringLiteral("ola"), mLieferadresse);
    werte.SetValue(QStringLiteral("ovt"), mVortext);
    werte.SetValue(QStringLiteral("ont"), mNachtext);
    formatiert("old", DatumWert(mLiefertermin));
    const PositionsGruppenListenKlasse& p = *Positionen;
    formatiert("ovl", p.Gesamtnetto);
    formatiert("obr", p.Gesamtbrutto);
    formatiert("ous", p.GesamtSteuer);
    // Net and tax sums pair up by index: 0 fills ofa and ofb, 1 fills ota and otb. Both containers
    // need at least two entries.
    formatiert("ofa", p.NettoSummen[0]);
    formatiert("ofb", p.Steuersummen[0]);
    formatiert("ota", p.NettoSummen[1]);
    formatiert("otb", p.Steuersummen[1]);
}

void Angebotsklasse::CreatePDF(bool mitKopfbogen, bool oeffnen) {
    // The folder is named by the key: the editor saves a new offer before
    // it prints.
    if (IDNr == 0) return;
    Dokumentausgabe::Druckauftrag auftrag;
    auftrag.Formularcode = QStringLiteral("AG");
    auftrag.Praefix = QStringLiteral("Angebot_");
    auftrag.Nummer = mNummer;
    auftrag.MitKopfbogen = mitKopfbogen;
    auftrag.Oeffnen = oeffnen;
    // This and the two callbacks below capture the offer by pointer, so it has to stay alive until
    // the print job has finished with them.
    auftrag.Ordner = [this] { return Merixmodul::AngebotsOrdner(IDNr); };
    auftrag.VariablenSetzen = [this](Dictionary<QVariant>& werte) {
        SetDictionaryValues(werte);
        // The customer only through the contact, never through the offer's
        // own customer number.
        Merixmodul::AnsprechpartnerwerteSetzen(mAnsprechpartner, werte);
    };
    auftrag.VerweisSetzen = [this](const QString& verweis) { DruckVermerken(verweis); };
    Merixmodul::BelegDrucken(std::move(auftrag), Positionen.get());
}

// Changes AngDruck alone. Number and stamp of the row stay the same, so mGespeichert still fits it
// and the next save does not take the offer for stale.
void Angebotsklasse::DruckVermerken(const QString& verweis) {
    // An offer whose row is not known keeps the reference for its save.
    if (!mGespeichert || !mGespeichert->Vorhanden) {
        // Goes through the setter, so the offer counts as changed and the reference reaches the
        // row with the next save.
        SetDruckXMLText(verweis);
        return;
    }
    if (!Merixmodul::ZeileNachtragen(kStand, {qint64(IDNr)}, *mGespeichert,
                                     QStringLiteral("Update Angebote set AngDruck=? where AngID=?"),
                                     {verweis, qint64(IDNr)},
                                     QStringLiteral("Das Angebot „%1“").arg(mNummer)))
        return;
    // Only the reference counts as saved: other edits still wait for theirs.
    mDruckXMLText = verweis;
}

}  // namespace merix
