/*
 * Keeps one customer order in memory and moves it between its row in AktAuftraege, an XML form and
 * the printed forms. An order starts from a stored number, an offer, another order or an XML
 * element, and owns its position groups through Gruppen. Saving runs in three steps: the questions
 * to the user, then the writing as one unit, then the members take over what was written. mZeile,
 * mGespeichert and mNeu decide which row a save may touch and whether that row has changed since
 * it was read. Printing needs no full save: the reference to a printed confirmation or delivery
 * note goes straight into an existing row.
 */
#include "records/Auftragsklasse.h"

#include <stdexcept>

#include "database/Anwendungswerte.h"
#include "database/Arbeitseinheit.h"
#include "database/Dokumentablage.h"
#include "database/Loeschen.h"
#include "database/Nummernvorlagen.h"
#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "preferences/Prefs.h"
#include "records/Angebotsklasse.h"
#include "records/Belegdruck.h"
#include "records/Druckvariable.h"
#include "records/Editorrueckmeldung.h"
#include "records/PositionsGruppenListenKlasse.h"

namespace merix {

using Merixmodul::DatumAusSQLText;
using Merixmodul::DatumKopie;
using Merixmodul::FeldDatum;
using Merixmodul::FeldDatumSetzen;
using Merixmodul::SchluesselAusText;
using Merixmodul::SQLDatumZeit;
using Merixmodul::XMLKnotenLesen;
using Merixmodul::XMLNameIst;
using Merixmodul::XMLWertSetzen;

namespace {

QString Einstellung(const char* schluessel, const char* standard) {
    // The key is read as Latin-1 but the default as UTF-8, because the defaults passed in hold
    // umlauts, as in "Auftragsbestätigung Nachtext".
    return Prefs::PrefGetString(QLatin1String(schluessel), QString::fromUtf8(standard), true,
                                false);
}

const QString kElementname = QStringLiteral("Auftragsklasse");
const QString kGruppenliste = QStringLiteral("Positionsgruppenliste");
const QString kVergeben = QStringLiteral("Diese Auftragsnummer ist bereits vergeben!");
// Starts with a space because it is appended directly to a select, and takes the number as its one
// bound value. SQLite's nocase folds only the ASCII letters: "a12" finds "A12", but "ä1" does not
// find "Ä1".
const QString kNummerGleich = QStringLiteral(" where AufNummer = ? collate nocase");
// The number and stamp of the order's own row.
const QString kStand =
    QStringLiteral("Select AufNummer, AufLastChange from AktAuftraege where rowid=?");

// Asks until the user gives a free number; nothing when the user cancels or
// the database cannot vouch for one.
std::optional<QString> FreieNummerErfragen(const QString& vorschlag) {
    // An empty answer starts the question again, while a number or a cancel ends the loop. Callers
    // can therefore rely on a returned value not being empty.
    for (;;) {
        auto antwort = Merixmodul::AuftragsnummerErfragen(vorschlag);
        if (!antwort || !antwort->isEmpty()) return antwort;
    }
}

// The columns of a new row.
struct NeueZeile {
    // Only collects the values; nothing reaches the database until the record is handed to
    // InsertRecord.
    DatabaseRecord Zeile;
    void Text(const char* spalte, const QString& wert) {
        Zeile.Column(QLatin1String(spalte), wert);
    }
    void Zahl(const char* spalte, quint64 wert) {
        // SQLite integers are signed, so the unsigned key is cast here, and Laden casts it back.
        Zeile.IntegerColumn(QLatin1String(spalte), qint64(wert));
    }
    void Flagge(const char* spalte, bool wert) { Zeile.BooleanColumn(QLatin1String(spalte), wert); }
    // No date is written as "0000-00-00 00:00:00", as a row saved again
    // holds it: one column never holds two forms of no date.
    void Datum(const char* spalte, const DateOrNone& wert) {
        Zeile.DateColumn(QLatin1String(spalte), wert);
    }
};

// The columns of a stored row opened for editing: no date is written as
// "0000-00-00 00:00:00".
struct GeaenderteZeile {
    // Refers to the caller's record set, which must be on a row and open through Edit() before the
    // first value is set. The values count only once the caller has called Update().
    RecordSet& Zeile;
    void Text(const char* spalte, const QString& wert) {
        Zeile.Field(QLatin1String(spalte)).SetStringValue(wert);
    }
    void Zahl(const char* spalte, quint64 wert) {
        Zeile.Field(QLatin1String(spalte)).SetIntegerValue(qint64(wert));
    }
    void Flagge(const char* spalte, bool wert) {
        Zeile.Field(QLatin1String(spalte)).SetBooleanValue(wert);
    }
    void Datum(const char* spalte, const DateOrNone& wert) {
        FeldDatumSetzen(Zeile.Field(QLatin1String(spalte)), wert);
    }
};

}  // namespace

// A number wins over an offer: with a number given, angebot is not looked at. The number must be
// set before Laden, which searches by mNummer. A failing query leaves the constructor by an
// exception, so no half-loaded order comes into being.
Auftragsklasse::Auftragsklasse(Editorrueckmeldung* editor, const QString& nummer, quint64 angebot)
    : MeinEditor(editor) {
    SetNummer(nummer);
    if (!mNummer.isEmpty())
        Laden();
    else
        NeuAnlegen(angebot);
}

// Copies the contents but not the history: the copy is open, has no closing date, is dated now and
// carries no references to printed confirmations or delivery notes. With ohneNummer it also gets
// no delivery dates and no number.
Auftragsklasse::Auftragsklasse(Editorrueckmeldung* editor, const Auftragsklasse& quelle,
                               bool ohneNummer)
    : MeinEditor(editor) {
    // A copy was never stored: its first save inserts a row of its own.
    mNeu = true;
    SetABNachtext(quelle.mABNachtext);
    SetAbschlussdatum(std::nullopt);
    SetABVortext(quelle.mABVortext);
    Angebot = quelle.Angebot;
    SetAuftragsdatum(Date::Now());
    SetBemerkungen(quelle.mBemerkungen);
    SetGeschlossen(false);
    SetKunde(quelle.mKunde);
    SetAnsprechpartner(quelle.mAnsprechpartner);
    SetLetzteAenderung(Date::Now());
    SetLieferadresse(quelle.mLieferadresse);
    if (!ohneNummer) {
        SetLieferdatum(DatumKopie(quelle.mLieferdatum));
        SetLiefertermin(DatumKopie(quelle.mLiefertermin));
    }
    SetLSNachtext(quelle.mLSNachtext);
    SetLSVortext(quelle.mLSVortext);
    // A copy without number is asked nothing: its answer would be dropped.
    // Cancelled, the copy has no number and its first save asks again.
    if (!ohneNummer) SetNummer(FreieNummerErfragen(QString()).value_or(QString()));
    SetRechnungsadresse(quelle.mRechnungsadresse);
    SetTitel(quelle.mTitel);
    SetVersandart(quelle.mVersandart);
    SetSachbearbeiter(quelle.mSachbearbeiter);
    SetStatistikgruppe(quelle.mStatistikgruppe);
    Angebotsdruck = quelle.Angebotsdruck;
    Angebotsdatum = DatumKopie(quelle.Angebotsdatum);
    // The source's groups as they stand in memory, as new objects.
    Gruppen = std::make_unique<PositionsGruppenListenKlasse>(
        this, quelle.Gruppen ? quelle.Gruppen->XML().DocumentElement() : XmlElement());
    // Comes last, because filling in the members may have marked the copy as changed.
    SetGeaendert(false);
}

// Rebuilds an order from its XML form. The row id is not part of that form and mNeu is not set
// here, so a later save looks for the row by the order's number.
Auftragsklasse::Auftragsklasse(Editorrueckmeldung* editor, const XmlElement& element)
    : MeinEditor(editor) {
    // The empty list comes first so that Gruppen is set even when the element has another name or
    // holds no list; ReadXML replaces it only if it finds one.
    Gruppen = std::make_unique<PositionsGruppenListenKlasse>(this);
    ReadXML(element);
    SetGeaendert(false);
}

// Defined here, where the list's type is complete, as the unique_ptr in Gruppen needs it to delete
// the list.
Auftragsklasse::~Auftragsklasse() = default;

// Fills the order from the row whose number equals mNummer apart from ASCII case. The record set
// is closed before the groups are read, and the changed mark is cleared at the end because the
// setters are used for loading too.
void Auftragsklasse::Laden() {
    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
    // The number is matched whole: "%" and "_" in it are no wildcards.
    auto zeilen = datenbank.SQLSelect(
        QStringLiteral("Select rowid,* from AktAuftraege") + kNummerGleich, {mNummer});
    // A query that fails is no missing order: taken for one, the next save
    // would replace the stored order by an empty one.
    if (!zeilen)
        throw std::runtime_error(QStringLiteral("Auftrag %1: %2: %3")
                                     .arg(mNummer)
                                     .arg(datenbank.ErrorCode())
                                     .arg(datenbank.ErrorMessage())
                                     .toStdString());
    if (zeilen->AtEnd()) {
        zeilen->Close();
        // A number without a row still gets a list, so that editing, XML
        // and printing need not test for one.
        Gruppen = std::make_unique<PositionsGruppenListenKlasse>(this);
        SetGeaendert(false);
        return;
    }
    const auto feld = [&zeilen](const char* spalte) {
        return zeilen->Field(QLatin1String(spalte));
    };
    const auto text = [&feld](const char* spalte) { return feld(spalte).StringValue(); };
    const auto zahl = [&feld](const char* spalte) { return quint64(feld(spalte).IntegerValue()); };
    // A later save writes back to this row, also when others share its number.
    mZeile = zeilen->IdxField(1).IntegerValue();
    // Keeps the number and stamp as the texts found in the row, not as parsed values, since a save
    // compares them with the row again. The number may differ in case from mNummer: an order
    // opened as "a12" can be stored as "A12".
    mGespeichert = {true, text("AufNummer"), text("AufLastChange")};
    SetABNachtext(text("AufABNach"));
    SetAbschlussdatum(FeldDatum(feld("AufAbschlussdatum")));
    SetABVortext(text("AufABVor"));
    Angebot = text("AufAngebot");
    SetAuftragsdatum(FeldDatum(feld("AufAuftragsdatum")));
    SetBemerkungen(text("AufBemerkungen"));
    SetGeschlossen(feld("AufGeschlossen").BooleanValue());
    SetKunde(text("KnNummer"));
    SetAnsprechpartner(zahl("APID"));
    SetLetzteAenderung(FeldDatum(feld("AufLastChange")));
    SetLieferadresse(text("AufLieferadresse"));
    SetLieferdatum(FeldDatum(feld("AufLieferdatum")));
    SetLiefertermin(FeldDatum(feld("AufLiefertermin")));
    SetLSNachtext(text("AufLSNach"));
    SetLSVortext(text("AufLSVor"));
    SetRechnungsadresse(text("AufRechnungsadresse"));
    SetTitel(text("AufTitel"));
    SetVersandart(text("AufVersandart"));
    SetSachbearbeiter(zahl("MitID"));
    // Gruppen is still null here, so the setter cannot pass the value on; the list gets it through
    // its constructor below.
    SetStatistikgruppe(zahl("stgID"));
    Angebotsdruck = text("AufAngDruck");
    Angebotsdatum = FeldDatum(feld("AufAngDatum"));
    SetABDruck(text("AufABDruck"));
    SetLSDruck(text("AufLSDruck"));
    zeilen->Close();
    Gruppen = std::make_unique<PositionsGruppenListenKlasse>(this, mStatistikgruppe);
    SetGeaendert(false);
}

// Fills a new order from the settings and, if one is given, from an offer. No number is asked for
// here: the first save does that and suggests the offer's number.
void Auftragsklasse::NeuAnlegen(quint64 angebot) {
    mNeu = true;
    SetGeschlossen(false);
    SetABNachtext(Einstellung("TextABNach", "Auftragsbestätigung Nachtext"));
    SetAbschlussdatum(std::nullopt);
    SetABVortext(Einstellung("TextABVor", "Auftragsbestätigung Vortext"));
    SetAuftragsdatum(Date::Now());
    SetLetzteAenderung(Date::Now());
    SetLieferdatum(std::nullopt);
    SetLiefertermin(std::nullopt);
    SetLSNachtext(Einstellung("TextLSNach", "Lieferschein Nachtext"));
    SetLSVortext(Einstellung("TextLSVor", "Lieferschein Vortext"));
    // The cast treats keys too large for a signed integer like 0. A quint64 made from -1 becomes
    // -1 again, is less than 1 and so means no offer.
    if (qint64(angebot) < 1) {
        SetAnsprechpartner(0);
        SetKunde(QString());
        Gruppen = std::make_unique<PositionsGruppenListenKlasse>(this, quint64(0));
        return;
    }
    // Lives only until this method returns, so nothing in the order may go on pointing to it.
    Angebotsklasse quelle(nullptr, angebot);
    Angebot = quelle.Nummer();
    SetKunde(quelle.Kunde());
    SetAnsprechpartner(quelle.Ansprechpartner());
    SetBemerkungen(quelle.Bemerkungen());
    SetLieferadresse(quelle.Lieferadresse());
    SetLiefertermin(quelle.Liefertermin());
    SetRechnungsadresse(quelle.Rechnungsadresse());
    SetTitel(quelle.Titel());
    SetGeschlossen(false);
    SetSachbearbeiter(quelle.Sachbearbeiter());
    SetStatistikgruppe(quelle.Statistikgruppe());
    // The order keeps its own record of the offer's print and date, so these are stored in the
    // order's row and do not depend on later changes to the offer.
    Angebotsdruck = quelle.DruckXMLText();
    Angebotsdatum = DatumKopie(quelle.Abgabe());
    // The offer's groups as stored, read from the offer's rows; the order
    // stores them as its own at its first save.
    Gruppen = std::make_unique<PositionsGruppenListenKlasse>(&quelle, mStatistikgruppe);
    // The list was built with the offer as its parent in order to read the offer's groups. It must
    // be turned over to the order before quelle is destroyed at the end of this method, or the
    // parent pointer would dangle.
    Gruppen->Parent = this;
}

// Returns false when the user cancels, the number is taken, the row has changed or the database
// fails; the members then still hold the state before the save. Both steps before Gespeichert are
// const and put their results into speicherung, so a failed unit leaves nothing to undo in memory.
bool Auftragsklasse::SaveToDatabase() {
    Merixmodul::OffeneDatenbank();
    auto speicherung = SpeichernVorbereiten();
    if (!speicherung) return false;
    if (!Merixmodul::Arbeitseinheit([&] { return InDatenbankSchreiben(*speicherung); })) {
        // Reported only after the unit has ended, so no message waits for the user in the middle
        // of the writing.
        VerweigerungMelden(*speicherung);
        return false;
    }
    Gespeichert(*speicherung);
    Merixmodul::ListeAktualisieren(Merixmodul::Dokumentliste::Auftraege);
    // The save marks the offer it came from as ordered ("Auftrag?").
    if (!Angebot.isEmpty()) Merixmodul::ListeAktualisieren(Merixmodul::Dokumentliste::Angebote);
    return true;
}

// Speaks only for the two refusals that InDatenbankSchreiben marks. After any other failure both
// flags are false and this shows nothing.
void Auftragsklasse::VerweigerungMelden(const Speicherung& speicherung) const {
    if (speicherung.Vergeben) Dialogs::Current().MsgBox(kVergeben);
    if (speicherung.Veraltet)
        Merixmodul::VeraltetMelden(QStringLiteral("Der Auftrag „%1“").arg(mNummer));
}

// Does the part of a save that may need the user and settles number and stamp before the writing
// starts. A new order's number is checked again here; that of a stored order is not, as
// InDatenbankSchreiben checks it if it was changed.
std::optional<Auftragsklasse::Speicherung> Auftragsklasse::SpeichernVorbereiten() const {
    Speicherung speicherung;
    speicherung.Nummer = mNummer;
    if (mNeu && !mNummer.isEmpty()) {
        // A copy's number was free when the copy was made; another order may
        // have been stored under it since.
        const auto vergeben = Merixmodul::AuftragsnummerVergeben(mNummer);
        // An empty optional means the database could not answer, which must not be read as a free
        // number.
        if (!vergeben) {
            Merixmodul::DatenbankFehlerMelden();
            return std::nullopt;
        }
        if (*vergeben) {
            Dialogs::Current().MsgBox(kVergeben);
            // Clearing the number leads into the question below. If a copy holds "A7" and another
            // order has taken it, the user sees the message and is then asked for a new number;
            // mNummer keeps "A7" until the save succeeds.
            speicherung.Nummer.clear();
        }
    }
    if (speicherung.Nummer.isEmpty()) {
        // The offer's number serves as the suggestion; for an order without an offer it is empty.
        const auto nummer = FreieNummerErfragen(Angebot);
        if (!nummer) return std::nullopt;
        speicherung.Nummer = *nummer;
    }
    // Built from the stored state as well as the current time, because the stamp is what tells a
    // later save whether the row has changed.
    speicherung.Zeitpunkt = Merixmodul::Folgestempel(Date::Now(), mGespeichert);
    return speicherung;
}

// Writes the order's row, its groups and the mark on its offer. Any false has to abandon the whole
// unit, since the row may already be written when a later step fails. The caller learns the row
// id, the group ids and the reason of a refusal through speicherung.
bool Auftragsklasse::InDatenbankSchreiben(Speicherung& speicherung) const {
    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
    const QString& nummer = speicherung.Nummer;
    // An order is not stored without a number, because its groups are tied to it by that number.
    if (nummer.isEmpty()) return false;
    speicherung.Vergeben = false;
    speicherung.Veraltet = false;

    // The row to write: the one the order came from, else (an order rebuilt
    // from its XML form, or whose row went) the first of its number. A new
    // order takes over no row.
    std::unique_ptr<RecordSet> zeile;
    if (mZeile > 0) {
        // Three outcomes: no value is a failed query, false means the row differs from what was
        // read, and true lets the save go on. Only the second is marked as outdated, so a database
        // error is not reported as somebody else's change.
        const auto unveraendert =
            Merixmodul::ZeilenstandPruefen(datenbank, kStand, {mZeile}, mGespeichert);
        if (!unveraendert) return false;
        speicherung.Veraltet = !*unveraendert;
        if (speicherung.Veraltet) return false;
        zeile = datenbank.SQLSelect(
            QStringLiteral("Select rowid,* from AktAuftraege where rowid=?"), {mZeile});
        if (!zeile) return false;
        // The row is gone. Dropping the empty set sends a stored order to the search by number
        // below, and to an insert if that finds nothing either.
        if (zeile->AtEnd()) zeile.reset();
    }
    if (!zeile && !mNeu) {
        zeile = datenbank.SQLSelect(QStringLiteral("Select rowid,* from AktAuftraege") +
                                        kNummerGleich + QStringLiteral(" order by rowid limit 1"),
                                    {nummer});
        if (!zeile) return false;
        if (zeile->AtEnd()) zeile.reset();
    }

    // A number new to the order must be free: a renumbered order would
    // otherwise join another order, and a new one take its number. An order
    // rebuilt from elsewhere keeps the number it was given, which its own
    // invoice may carry.
    const QString alteNummer =
        zeile ? zeile->Field(QStringLiteral("AufNummer")).StringValue() : QString();
    // Only a stored row can be renumbered. If the row holds "A1" and the order now says "A2", "A2"
    // has to be free before anything is written; with the number unchanged the check must be
    // skipped, as the order's own row would count as taking it.
    const bool umbenannt = zeile && !Merixmodul::NummernGleich(alteNummer, nummer);
    if (umbenannt || (!zeile && mNeu)) {
        const auto vergeben = Merixmodul::AuftragsnummerVergeben(nummer);
        if (!vergeben) return false;
        if (*vergeben) {
            speicherung.Vergeben = true;
            return false;
        }
    }

    if (zeile) {
        // The selects name rowid ahead of the other columns and IdxField counts from 1, so field 1
        // is the row id in both of them.
        speicherung.Zeile = zeile->IdxField(1).IntegerValue();
        zeile->Edit();
        GeaenderteZeile schreiber{*zeile};
        SpaltenSchreiben(schreiber, speicherung);
        if (!zeile->Update()) return false;
        zeile->Close();
    } else {
        NeueZeile schreiber;
        SpaltenSchreiben(schreiber, speicherung);
        if (!datenbank.InsertRecord(QStringLiteral("AktAuftraege"), schreiber.Zeile)) return false;
        // Must be read before the groups are written: SQLite reports the latest insert on the
        // connection, which could then be that of a group.
        speicherung.Zeile = datenbank.LastRowID();
    }

    // The groups move with the number, unless another order still has the
    // old one: those are its groups as well. The list then replaces them
    // under the new number.
    if (umbenannt) {
        // After a change from "A1" to "A2" this counts the other orders still called "A1". With
        // none left, the groups of "A1" are moved to "A2"; with one or more they stay where they
        // are.
        const QVariant andere =
            datenbank.SelectValue(QStringLiteral("Select count(*) from AktAuftraege") +
                                      kNummerGleich + QStringLiteral(" and rowid<>?"),
                                  {alteNummer, speicherung.Zeile});
        // A failed count gives an empty value that reads as 0. Without this test it would pass for
        // "no other order" and move groups that another order may still use.
        if (datenbank.Error()) return false;
        if (andere.toLongLong() == 0 &&
            !datenbank.SQLExecute(QStringLiteral("Update PosGruppen set AufNummer=? where ") +
                                      Merixmodul::kAuftragsgruppen,
                                  {nummer, alteNummer}))
            return false;
    }
    if (Gruppen) {
        // The key is built from the number being saved, because Gruppenschluessel would still give
        // the old mNummer until Gespeichert has run.
        const Schluessel beleg{false, 0, nummer};
        if (!Gruppen->InDatenbankSchreiben(&beleg, speicherung.Kennungen)) return false;
    }

    // An offer that no longer exists matches no row, which is no error: the order is saved all the
    // same.
    if (!Angebot.isEmpty() &&
        !datenbank.SQLExecute(QStringLiteral("Update Angebote set AngAuftrag='true' where "
                                             "AngNummer = ? collate nocase"),
                              {Angebot}))
        return false;
    return true;
}

// Holds one list of columns for both an insert and an update, so the writer type must offer Text,
// Zahl, Flagge and Datum. Number and stamp come from speicherung, as the members do not have the
// new ones yet. A column added here must be read in Laden too, or the next save of a loaded order
// overwrites it with the member's initial value.
template <typename Schreiber>
void Auftragsklasse::SpaltenSchreiben(Schreiber& schreiber, const Speicherung& speicherung) const {
    schreiber.Text("AufNummer", speicherung.Nummer);
    schreiber.Text("AufTitel", mTitel);
    schreiber.Text("KnNummer", mKunde);
    schreiber.Text("AufBemerkungen", mBemerkungen);
    schreiber.Text("AufAngebot", Angebot);
    schreiber.Datum("AufAuftragsdatum", mAuftragsdatum);
    schreiber.Datum("AufLiefertermin", mLiefertermin);
    schreiber.Datum("AufLieferdatum", mLieferdatum);
    schreiber.Zahl("APID", mAnsprechpartner);
    schreiber.Text("AufRechnungsadresse", mRechnungsadresse);
    schreiber.Text("AufLieferadresse", mLieferadresse);
    schreiber.Datum("AufAbschlussdatum", mAbschlussdatum);
    schreiber.Flagge("AufGeschlossen", mGeschlossen);
    schreiber.Text("AufABVor", mABVortext);
    schreiber.Text("AufABNach", mABNachtext);
    schreiber.Text("AufLSVor", mLSVortext);
    schreiber.Text("AufLSNach", mLSNachtext);
    schreiber.Datum("AufLastChange", speicherung.Zeitpunkt);
    schreiber.Text("AufVersandart", mVersandart);
    schreiber.Zahl("MitID", mSachbearbeiter);
    schreiber.Text("AufAngDruck", Angebotsdruck);
    schreiber.Text("AufABDruck", mABDruck);
    schreiber.Text("AufLSDruck", mLSDruck);
    schreiber.Zahl("stgID", mStatistikgruppe);
    schreiber.Datum("AufAngDatum", Angebotsdatum);
    // Every save stores the order as current, also one whose invoice had
    // closed it.
    schreiber.Flagge("AufAktuell", true);
}

// Takes over the result once the unit has succeeded. The new row id and stamp let the next save
// find this row and recognise it as unchanged, and with mNeu cleared it is no longer treated as an
// insert.
void Auftragsklasse::Gespeichert(const Speicherung& speicherung) {
    SetNummer(speicherung.Nummer);
    mZeile = speicherung.Zeile;
    mGespeichert = {true, speicherung.Nummer, Merixmodul::Stempeltext(speicherung.Zeitpunkt)};
    mNeu = false;
    SetLetzteAenderung(speicherung.Zeitpunkt);
    if (Gruppen) Gruppen->Gespeichert(speicherung.Kennungen);
    // Must stay behind the setters above, which can mark the order as changed.
    SetGeaendert(false);
}

// Takes over what the element holds. A null element or one of another name changes nothing, and a
// date, key or group list that is missing keeps its present value; only Geschlossen falls back to
// false.
void Auftragsklasse::ReadXML(const XmlElement& element) {
    if (element.IsNull() || !element.IsElement() || !XMLNameIst(element, kElementname)) return;

    using Setter = void (Auftragsklasse::*)(const QString&);
    // Maps each name in the XML to the setter for its text. The names must stay the same as those
    // XML() writes, or values get lost on the way through the form.
    static const std::pair<QString, Setter> kTexte[] = {
        {QStringLiteral("ABDruck"), &Auftragsklasse::SetABDruck},
        {QStringLiteral("ABNachtext"), &Auftragsklasse::SetABNachtext},
        {QStringLiteral("ABVortext"), &Auftragsklasse::SetABVortext},
        {QStringLiteral("Angebot"), &Auftragsklasse::AngebotLesen},
        {QStringLiteral("Angebotsdruck"), &Auftragsklasse::AngebotsdruckLesen},
        {QStringLiteral("Bemerkungen"), &Auftragsklasse::SetBemerkungen},
        {QStringLiteral("Kunde"), &Auftragsklasse::SetKunde},
        {QStringLiteral("Lieferadresse"), &Auftragsklasse::SetLieferadresse},
        {QStringLiteral("LSDruck"), &Auftragsklasse::SetLSDruck},
        {QStringLiteral("LSNachtext"), &Auftragsklasse::SetLSNachtext},
        {QStringLiteral("LSVortext"), &Auftragsklasse::SetLSVortext},
        {QStringLiteral("Nummer"), &Auftragsklasse::SetNummer},
        {QStringLiteral("Rechnungsadresse"), &Auftragsklasse::SetRechnungsadresse},
        {QStringLiteral("Titel"), &Auftragsklasse::SetTitel},
        {QStringLiteral("Versandart"), &Auftragsklasse::SetVersandart},
    };
    Merixmodul::XMLTextwerteLesen(element, *this, kTexte);
    // As with the values, the last list of several wins.
    XmlElement liste;
    for (XmlNode kind = element.FirstChild(); !kind.IsNull(); kind = kind.NextSibling())
        if (XMLNameIst(kind, kGruppenliste)) liste = kind;
    if (!liste.IsNull()) Gruppen = std::make_unique<PositionsGruppenListenKlasse>(this, liste);

    const Dictionary<QString> attribute = XMLKnotenLesen(element);
    const auto datum = [&](const char* name, void (Auftragsklasse::*setzen)(const DateOrNone&)) {
        if (const QString* text = attribute.Find(QLatin1String(name)))
            (this->*setzen)(DatumAusSQLText(*text));
    };
    const auto zahl = [&](const char* name, void (Auftragsklasse::*setzen)(quint64)) {
        if (const QString* text = attribute.Find(QLatin1String(name)))
            (this->*setzen)(SchluesselAusText(*text));
    };
    datum("Abschlussdatum", &Auftragsklasse::SetAbschlussdatum);
    if (const QString* text = attribute.Find(QStringLiteral("Angebotsdatum")))
        Angebotsdatum = DatumAusSQLText(*text);
    zahl("Ansprechpartner", &Auftragsklasse::SetAnsprechpartner);
    datum("Auftragsdatum", &Auftragsklasse::SetAuftragsdatum);
    const QString* geschlossen = attribute.Find(QStringLiteral("Geschlossen"));
    // Upper and lower case are the same here, so "True" closes the order; "1", an empty text or a
    // missing attribute leaves it open.
    SetGeschlossen(geschlossen &&
                   geschlossen->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    datum("LetzteAenderung", &Auftragsklasse::SetLetzteAenderung);
    datum("Lieferdatum", &Auftragsklasse::SetLieferdatum);
    datum("Liefertermin", &Auftragsklasse::SetLiefertermin);
    zahl("Sachbearbeiter", &Auftragsklasse::SetSachbearbeiter);
    // Read after the list has been built, so that SetStatistikgruppe can hand a differing value on
    // to the new groups.
    zahl("Statistikgruppe", &Auftragsklasse::SetStatistikgruppe);
}

// Builds the form that ReadXML takes back. It holds neither the row id nor the stored state, which
// is why a rebuilt order has to find its row by number.
XmlDocument Auftragsklasse::XML() const {
    XmlDocument dokument;
    dokument.SetEncoding(Merixmodul::ZeichensatzUTF8);
    XmlElement wurzel = dokument.AppendElement(kElementname);
    const auto text = [&wurzel](const char* name, const QString& wert) {
        XMLWertSetzen(wurzel, QLatin1String(name), wert, true);
    };
    const auto datum = [&wurzel](const char* name, const DateOrNone& wert) {
        SQLDatumZeit(wurzel, QLatin1String(name), wert);
    };
    const auto zahl = [&wurzel](const char* name, quint64 wert) {
        wurzel.SetAttribute(QLatin1String(name), QString::number(wert));
    };
    text("ABNachtext", mABNachtext);
    datum("Abschlussdatum", mAbschlussdatum);
    text("ABVortext", mABVortext);
    text("Angebot", Angebot);
    datum("Angebotsdatum", Angebotsdatum);
    zahl("Ansprechpartner", mAnsprechpartner);
    datum("Auftragsdatum", mAuftragsdatum);
    text("Bemerkungen", mBemerkungen);
    wurzel.SetAttribute(QStringLiteral("Geschlossen"), Merixmodul::BoolText(mGeschlossen));
    // An order without a list writes an empty one, so that the form always
    // holds its groups.
    if (Gruppen)
        Gruppen->xmlement(wurzel);
    else
        PositionsGruppenListenKlasse(nullptr).xmlement(wurzel);
    text("Kunde", mKunde);
    datum("LetzteAenderung", mLetzteAenderung);
    text("Lieferadresse", mLieferadresse);
    datum("Lieferdatum", mLieferdatum);
    datum("Liefertermin", mLiefertermin);
    text("LSNachtext", mLSNachtext);
    text("LSVortext", mLSVortext);
    text("Nummer", mNummer);
    text("Rechnungsadresse", mRechnungsadresse);
    zahl("Sachbearbeiter", mSachbearbeiter);
    zahl("Statistikgruppe", mStatistikgruppe);
    text("Titel", mTitel);
    text("Versandart", mVersandart);
    return dokument;
}

// Adds the order's values to the print variables under fixed three-letter keys. The offer's number
// goes in under two of them, "jon" and "onr". Templates refer to these keys, so renaming one
// leaves its place unfilled.
void Auftragsklasse::SetDictionaryValues(Dictionary<QVariant>& werte) const {
    using Merixmodul::FormatierteDruckvariable;
    const auto datum = [](const char* kennung, const DateOrNone& wert) {
        return FormatierteDruckvariable(QLatin1String(kennung), QVariant::fromValue(wert));
    };
    const auto betrag = [](const char* kennung, double wert) {
        return FormatierteDruckvariable(QLatin1String(kennung), wert);
    };
    // Copies only the totals part of the list. Without a list a default set of totals takes its
    // place, so the amounts below need no test of their own.
    const Steuerklassensummen summen = Gruppen ? *Gruppen : Steuerklassensummen();
    Merixmodul::DruckvariablenSetzen(
        {
            {QStringLiteral("jtl"), mTitel},
            {QStringLiteral("jnr"), mNummer},
            {QStringLiteral("jrm"), mBemerkungen},
            {QStringLiteral("jon"), Angebot},
            datum("jdt", mAuftragsdatum),
            datum("jtd", mLiefertermin),
            datum("jdd", mLieferdatum),
            {QStringLiteral("jva"), mVersandart},
            {QStringLiteral("jra"), mRechnungsadresse},
            {QStringLiteral("jla"), mLieferadresse},
            datum("jad", mAbschlussdatum),
            {QStringLiteral("jav"), mABVortext},
            {QStringLiteral("jan"), mABNachtext},
            {QStringLiteral("jlv"), mLSVortext},
            {QStringLiteral("jln"), mLSNachtext},
            betrag("jgw", summen.Gesamtnetto),
            betrag("jbr", summen.Gesamtbrutto),
            betrag("jus", summen.GesamtSteuer),
            betrag("jfa", summen.NettoSummen[0]),
            betrag("jfb", summen.Steuersummen[0]),
            betrag("jta", summen.NettoSummen[1]),
            betrag("jtb", summen.Steuersummen[1]),
            {QStringLiteral("onr"), Angebot},
            datum("odt", Angebotsdatum),
        },
        werte);
}

// Compares the order's own values, the time of the last change included: two orders with the same
// contents but saved at different times are not equal.
bool Auftragsklasse::IsEqual(const Auftragsklasse& andere) const {
    using Merixmodul::TextGleich;
    const auto datumGleich = [](const DateOrNone& a, const DateOrNone& b) {
        // Two missing dates are equal, and a missing one never equals a given one. The test on a
        // also guards the dereference.
        return a ? Merixmodul::DatumGleich(*a, b) : !b;
    };
    return TextGleich(mABNachtext, andere.mABNachtext) &&
           datumGleich(mAbschlussdatum, andere.mAbschlussdatum) &&
           TextGleich(mABVortext, andere.mABVortext) && TextGleich(Angebot, andere.Angebot) &&
           mAnsprechpartner == andere.mAnsprechpartner &&
           datumGleich(mAuftragsdatum, andere.mAuftragsdatum) &&
           TextGleich(mBemerkungen, andere.mBemerkungen) && mGeschlossen == andere.mGeschlossen &&
           TextGleich(mKunde, andere.mKunde) &&
           datumGleich(mLetzteAenderung, andere.mLetzteAenderung) &&
           TextGleich(mLieferadresse, andere.mLieferadresse) &&
           datumGleich(mLieferdatum, andere.mLieferdatum) &&
           datumGleich(mLiefertermin, andere.mLiefertermin) &&
           TextGleich(mLSNachtext, andere.mLSNachtext) &&
           TextGleich(mLSVortext, andere.mLSVortext) && TextGleich(mNummer, andere.mNummer) &&
           TextGleich(mRechnungsadresse, andere.mRechnungsadresse) &&
           TextGleich(mTitel, andere.mTitel) && TextGleich(mVersandart, andere.mVersandart) &&
           mSachbearbeiter == andere.mSachbearbeiter &&
           mStatistikgruppe == andere.mStatistikgruppe &&
           TextGleich(Angebotsdruck, andere.Angebotsdruck) &&
           datumGleich(Angebotsdatum, andere.Angebotsdatum) &&
           TextGleich(mABDruck, andere.mABDruck) && TextGleich(mLSDruck, andere.mLSDruck);
}

// Tells the editor only when the state really flips, so a row of edits gives one notice. An order
// may have no editor.
void Auftragsklasse::SetGeaendert(bool value) {
    if (mGeaendert == value) return;
    mGeaendert = value;
    if (MeinEditor) MeinEditor->Statusaenderung(value);
}

// Orders find their groups by number alone, so mNummer must be right before a list is read for
// this order. The key has the same shape as the one built while saving.
Gruppenbeleg::Schluessel Auftragsklasse::Gruppenschluessel() const {
    return {false, 0, mNummer};
}

void Auftragsklasse::SetABDruck(const QString& value) {
    TextSetzen(mABDruck, value);
}
void Auftragsklasse::SetABNachtext(const QString& value) {
    TextSetzen(mABNachtext, value);
}
void Auftragsklasse::SetAbschlussdatum(const DateOrNone& value) {
    DatumSetzen(mAbschlussdatum, value);
}
void Auftragsklasse::SetABVortext(const QString& value) {
    TextSetzen(mABVortext, value);
}
void Auftragsklasse::SetAuftragsdatum(const DateOrNone& value) {
    DatumSetzen(mAuftragsdatum, value);
}
void Auftragsklasse::SetAuftragszettelDruck(const QString& value) {
    TextSetzen(mAuftragszettelDruck, value);
}
void Auftragsklasse::SetGeschlossen(bool value) {
    WertSetzen(mGeschlossen, value);
}
void Auftragsklasse::SetKunde(const QString& value) {
    TextSetzen(mKunde, value);
}
void Auftragsklasse::SetLetzteAenderung(const DateOrNone& value) {
    DatumSetzen(mLetzteAenderung, value);
}
void Auftragsklasse::SetLieferdatum(const DateOrNone& value) {
    DatumSetzen(mLieferdatum, value);
}
void Auftragsklasse::SetLSDruck(const QString& value) {
    TextSetzen(mLSDruck, value);
}
void Auftragsklasse::SetLSNachtext(const QString& value) {
    TextSetzen(mLSNachtext, value);
}
void Auftragsklasse::SetLSVortext(const QString& value) {
    TextSetzen(mLSVortext, value);
}
// Hands the value on to the groups so that order and groups agree. While an order is being loaded
// or created there is no list yet, and its constructor receives the value instead.
void Auftragsklasse::SetStatistikgruppe(quint64 value) {
    if (mStatistikgruppe == value) return;
    mStatistikgruppe = value;
    if (Gruppen) Gruppen->SetStatistikgruppe(value);
    SetGeaendert(true);
}
// Gives an empty list without a database or when the query fails, so a caller cannot tell either
// from there being no entries. The like pattern has no wildcard and serves only to ignore ASCII
// case.
QStringList Auftragsklasse::Versandarten() {
    QStringList arten;
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    if (!datenbank) return arten;
    const auto satz = datenbank->SQLSelect(
        QStringLiteral("Select AnBezeichnung from Aufzaehlungen where AnKlasse like "
                       "'Versandarten' order by AnBezeichnung"));
    if (!satz) return arten;
    for (; !satz->AtEnd(); satz->MoveNext()) arten.append(satz->IdxField(1).StringValue());
    satz->Close();
    return arten;
}

// Tells three answers apart: no value if the database cannot say, an empty text if no order came
// from the offer, otherwise the order's number. Of several orders the one with the highest rowid
// counts: with rows 4 and 9 it is that of row 9. Rows without a number are left out, so they
// cannot hide an older order that has one.
std::optional<QString> Auftragsklasse::AuftragZumAngebot(const QString& angebotsnummer) {
    if (angebotsnummer.isEmpty()) return QString();
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    if (!datenbank) return std::nullopt;
    const auto satz = datenbank->SQLSelect(
        QStringLiteral("Select AufNummer from Aktauftraege where AufAngebot = ? collate nocase "
                       "and ifnull(AufNummer, '') <> '' order by rowid desc limit 1"),
        {angebotsnummer});
    if (!satz) return std::nullopt;
    const QString nummer = satz->AtEnd() ? QString() : satz->IdxField(1).StringValue();
    satz->Close();
    return nummer;
}

void Auftragsklasse::SetVersandart(const QString& value) {
    TextSetzen(mVersandart, value);
}

// Sets up a print job and hands it over with the groups. Which reference is kept depends on the
// form code, compared without regard to case; a code other than AB, LS and AZ prints without one.
void Auftragsklasse::CreatePDF(const QString& formularcode, bool mitKopfbogen, bool oeffnen,
                               bool eineGruppeJeSeite) {
    // The folder and the file are named by the number: the editor saves an
    // order without one before it prints.
    if (mNummer.isEmpty()) return;
    const auto ist = [&formularcode](const char* code) {
        return formularcode.compare(QLatin1String(code), Qt::CaseInsensitive) == 0;
    };
    Dokumentausgabe::Druckauftrag auftrag;
    auftrag.Formularcode = formularcode;
    auftrag.Praefix = formularcode + u'_';
    auftrag.Nummer = mNummer;
    auftrag.MitKopfbogen = mitKopfbogen;
    auftrag.Oeffnen = oeffnen;
    // Only the delivery note can put each group on a page of its own; for other forms the wish is
    // dropped.
    auftrag.EineGruppeJeSeite = eineGruppeJeSeite && ist("LS");
    auftrag.Ordner = [this] { return Merixmodul::AuftragsOrdner(mNummer); };
    // Runs when the job asks for its variables, by which time mLieferdatum may hold the day filled
    // in below, so the printed note shows it.
    auftrag.VariablenSetzen = [this](Dictionary<QVariant>& werte) {
        SetDictionaryValues(werte);
        Merixmodul::AnsprechpartnerwerteSetzen(mAnsprechpartner, werte);
    };
    // The note carries the day it goes out when the order names none.
    const bool lieferdatumFehlt = ist("LS") && !mLieferdatum;
    // Captured by reference below and read after BelegDrucken, so the callback has to run before
    // that call returns.
    bool vermerkt = false;
    // Set directly and not through the setter, because the date is only provisional: if no note
    // goes out it is taken back and the order must not appear edited.
    if (lieferdatumFehlt) mLieferdatum = Date::Now();
    if (ist("AB"))
        auftrag.VerweisSetzen = [this](const QString& verweis) {
            DruckVermerken(QStringLiteral("AufABDruck"), mABDruck, verweis);
        };
    else if (ist("LS"))
        auftrag.VerweisSetzen = [this, lieferdatumFehlt, &vermerkt](const QString& verweis) {
            vermerkt = true;
            DruckVermerken(QStringLiteral("AufLSDruck"), mLSDruck, verweis, lieferdatumFehlt);
        };
    else if (ist("AZ"))
        // The job ticket's reference is stored nowhere: there is nothing to
        // save for it.
        auftrag.VerweisSetzen = [this](const QString& verweis) { mAuftragszettelDruck = verweis; };
    Merixmodul::BelegDrucken(std::move(auftrag), Gruppen.get());
    // No note went out: the order names no delivery date, as before.
    if (lieferdatumFehlt && !vermerkt) mLieferdatum.reset();
}

// Notes a print in the order's row without saving the other members. The column name goes into the
// SQL text itself, so callers must pass a fixed name; the values are bound.
void Auftragsklasse::DruckVermerken(const QString& spalte, QString& feld, const QString& verweis,
                                    bool mitLieferdatum) {
    // An order without a row of its own yet keeps the reference for its save.
    if (mZeile <= 0) {
        TextSetzen(feld, verweis);
        if (mitLieferdatum) SetGeaendert(true);
        return;
    }
    QString aenderung = QStringLiteral("Update AktAuftraege set %1=?").arg(spalte);
    // The values must follow the question marks in order. With a delivery date the statement reads
    // "set AufLSDruck=?, AufLieferdatum=? where rowid=?" and takes the reference, the date and the
    // row id; without it, the reference and the row id.
    SqlWerte werte{verweis};
    if (mitLieferdatum) {
        aenderung += QStringLiteral(", AufLieferdatum=?");
        werte.append(SQLDatumZeitText(mLieferdatum));
    }
    werte.append(mZeile);
    // kStand and mGespeichert go along so that the row is checked against the state this order
    // knows. If the note cannot be written, feld keeps its old reference.
    if (!Merixmodul::ZeileNachtragen(kStand, {mZeile}, mGespeichert,
                                     aenderung + QStringLiteral(" where rowid=?"), werte,
                                     QStringLiteral("Der Auftrag „%1“").arg(mNummer))) {
        // The printed note names the date: it stays, to be saved.
        if (mitLieferdatum) SetGeaendert(true);
        return;
    }
    // Only what the print noted counts as saved: other edits still wait for
    // theirs.
    feld = verweis;
}

}  // namespace merix
