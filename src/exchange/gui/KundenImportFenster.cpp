/*
 * Parses a delimited text file, shows a sample of it, lets the user assign its columns to database
 * fields and imports the records on a worker thread. On the first page a change of a setting leads
 * to BeispieleZeigen, which parses the file anew into mTabelle. The second page lists the headings
 * of mTabelle, and PushButton1_Action matches targets to fields by row position, so that list has
 * to follow the table. mImportLaeuft blocks changes and closing from the start of the run until
 * ImportFertig, which the thread posts last.
 */
#include "exchange/gui/KundenImportFenster.h"

#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QTabBar>
#include <QThread>
#include <algorithm>
#include <iterator>

#include "database/Dateitypen.h"
#include "exchange/Feldzuordnungsdatei.h"
#include "exchange/Kundenimport.h"
#include "exchange/Lesetransaktion.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Anfangsgroesse.h"
#include "platform/gui/Ausklappdreieck.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Fortschrittsbalken.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Registerfeld.h"
#include "platform/gui/Steuerelementanlage.h"
#include "platform/gui/Textfeld.h"
#include "platform/gui/Ziehtypen.h"
#include "preferences/Prefs.h"

namespace merix {

namespace {

// The names under which the settings are kept between sessions. Their exact spelling, the
// lower-case i in the third included, finds the stored values again; under a changed name the
// defaults would apply.
const QString kEncodingIndex = QStringLiteral("KundenImportDateiEncodingIndex");
const QString kZeilentrennung = QStringLiteral("KundenImportZeilentrennungsvorgabe");
const QString kSpaltentrennung = QStringLiteral("KundenimportSpaltentrennzeichen");
const QString kAnfuehrung = QStringLiteral("KundenImportEnthaeltAnfuehrungszeichen");
// The row of "Windows Latin 2 (" among the import's encodings.
constexpr qint64 kVorgabekodierung = 17;
// The row "Andere..." of pmSpalten, with which the separator is the text of efFeldTrenner.
constexpr int kAndererTrenner = 3;
// The record separators in the order of the popup's rows, which the stored
// setting counts; CR LF also when no row is chosen.
constexpr Kundenimport::Satztrennung kSatztrennungen[] = {Kundenimport::Satztrennung::CR,
                                                          Kundenimport::Satztrennung::CRLF,
                                                          Kundenimport::Satztrennung::LF};
// Counts the rows of pmZeilen and the entries of kSatztrennungen alike; the row taken when no
// setting is stored.
constexpr int kZeileCRLF = 1;
constexpr int kZuweisungsseite = 1;
// What the sample shows of the file: what a person reads, not what the file
// holds (the import reads the whole table). A file within the bounds may be
// one field of 60 MB or ten million empty fields; each text, row and column
// shown costs measuring and painting.
constexpr qsizetype kGezeigteZeichen = 250;
constexpr qsizetype kGezeigteDatensaetze = 1000;
constexpr qsizetype kGezeigteFelder = 5000;
// At most this many cells in all: many columns leave room for fewer rows.
constexpr qsizetype kGezeigteZellen = 200'000;

// A text of 250 characters stays whole; one of 251 becomes its first 250 and an ellipsis.
QString Gekuerzt(const QString& text) {
    return text.size() > kGezeigteZeichen ? text.left(kGezeigteZeichen) + u'…' : text;
}

// Bounded by both sizes, as a record may hold fewer fields than are shown: 3 texts with an anzahl
// of 5 give 3.
QStringList Gekuerzt(const QStringList& texte, qsizetype anzahl) {
    QStringList gezeigt;
    gezeigt.reserve(std::min(anzahl, texte.size()));
    for (qsizetype k = 0; k < texte.size() && k < anzahl; ++k) gezeigt << Gekuerzt(texte[k]);
    return gezeigt;
}

using Steuerelementanlage::Element;

// Ends at 160 and is aligned to the right, so the text stands 12 before the controls at 172.
Beschriftung* Bezeichnung(QWidget* eltern, const char* name, int top, const QString& text) {
    auto* beschriftung = Element<Beschriftung>(eltern, name, 40, top, 120, 20, "LT");
    beschriftung->SetText(text);
    beschriftung->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return beschriftung;
}

// A stored row of a popup, or none when the setting names no row.
int GespeicherteZeile(const QString& schluessel, qint64 vorgabe, int zeilen) {
    // Of three rows, 0 to 2 are taken. A 3, or the -1 stored when no row was chosen, gives -1 and
    // so no selection.
    const qint64 zeile = Prefs::PrefGetInteger(schluessel, vorgabe, false, true);
    return zeile >= 0 && zeile < zeilen ? int(zeile) : -1;
}

}  // namespace

// The controls must exist before Binden attaches handlers to them. The file is not read yet:
// BeispieleZeigen waits for Event_Open.
KundenImportFenster::KundenImportFenster(const QString& importDatei)
    : Fenster(Rahmenart::Dokument, QStringLiteral("Kundenimport")), ImportDatei(importDatei) {
    Anfangsgroesse(*this, {600, 400});
    setMinimumSize(600, 400);
    setMaximumSize(32000, 32000);
    CreateControls();
    Binden();
}

KundenImportFenster::~KundenImportFenster() {
    // Never closed while it runs; gone all the same (the program ends), the
    // thread must not outlive what it reports to.
    LaufBeenden();
}

// Returns null when the dialog is cancelled or the file is too large, otherwise a new window for
// the caller to open. The size comes from the file system, so a huge file is turned down before
// any of it is read.
KundenImportFenster* KundenImportFenster::DateiWaehlen() {
    const QString datei = Dialogs::Current().OpenFile({Dateitypen::DateitypBeliebig()}, {}, {});
    if (datei.isEmpty()) return nullptr;
    if (QFileInfo(datei).size() > Kundenimport::kGroessteDatei) {
        Dialogs::Current().MsgBox(Kundenimport::ZuGrossMeldung());
        return nullptr;
    }
    return new KundenImportFenster(datei);
}

void KundenImportFenster::CreateControls() {
    TabPanel1 = Element<Registerfeld>(this, "TabPanel1", 20, 14, 560, 366, "LTRB");
    TabPanel1->SetTabs({QStringLiteral("Importeinstellungen"), QStringLiteral("Feldzuweisungen")});
    QWidget* einstellungen = TabPanel1->Seite(0);
    QWidget* zuweisungen = TabPanel1->Seite(kZuweisungsseite);

    StaticText1 =
        Bezeichnung(einstellungen, "StaticText1", 62, QStringLiteral("Zeichenkodierung:"));
    pmEncodings = Element<Popupmenue>(einstellungen, "pmEncodings", 172, 62, 388, 20, "LTR");
    StaticText2 = Bezeichnung(einstellungen, "StaticText2", 94, QStringLiteral("Satztrennung:"));
    StaticText3 = Bezeichnung(einstellungen, "StaticText3", 126, QStringLiteral("Feldtrennung:"));
    pmZeilen = Element<Popupmenue>(einstellungen, "pmZeilen", 172, 93, 388, 20, "LTR");
    // In the order of the stored setting's rows: CR, CR LF, LF.
    pmZeilen->AddRow(QStringLiteral("Wagenrücklauf (CR)"));
    pmZeilen->AddRow(QStringLiteral("Wagenrücklauf und Zeilenvorschub (CR LF)"));
    pmZeilen->AddRow(QStringLiteral("Zeilenvorschub (LF)"));
    // The order of these rows is kept in the stored setting and in the switch of BeispieleZeigen.
    // A row inserted before "Andere..." would shift kAndererTrenner and the meaning of settings
    // already stored.
    pmSpalten = Element<Popupmenue>(einstellungen, "pmSpalten", 172, 126, 160, 20, "LT");
    for (const char* zeile : {"Tabulator", "Semikolon", "Komma", "Andere..."})
        pmSpalten->AddRow(QString::fromLatin1(zeile));
    efFeldTrenner = Element<Textfeld>(einstellungen, "efFeldTrenner", 344, 126, 40, 20, "LT");
    // Takes input only with the row "Andere..."; pmSpalten_Change and EinstellungenFreigeben keep
    // to that.
    efFeldTrenner->SetEnabled(false);
    cbAnfuehrung =
        Element<Kontrollkaestchen>(einstellungen, "cbAnfuehrung", 396, 126, 164, 20, "LT");
    cbAnfuehrung->SetCaption(QStringLiteral("Anführungszeichen"));
    cbAnfuehrung->SetValue(true);
    // One column to begin with; BeispieleZeigen sets the number to the fields it shows, which can
    // be thousands, hence the horizontal scroll bar.
    lbMuster = Element<Listenfeld>(einstellungen, "lbMuster", 40, 158, 520, 180, "LTRB");
    lbMuster->SetColumnCount(1);
    lbMuster->SetHasHeading(true);
    lbMuster->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Two lines: the second holds what makes the file read as misread.
    stInformation = Element<Beschriftung>(einstellungen, "stInformation", 40, 342, 520, 34, "LRB");
    stInformation->setAlignment(Qt::AlignCenter);
    stInformation->setWordWrap(true);
    QFont klein = stInformation->font();
    klein.setPointSize(10);
    stInformation->setFont(klein);

    // Column 0 holds the file's heading, column 1 the target chosen for it. The rows stand in the
    // order of the file's fields, and the import relies on that.
    lbZuordnung = Element<Listenfeld>(zuweisungen, "lbZuordnung", 40, 62, 240, 280, "LTRB");
    lbZuordnung->SetColumnCount(2);
    lbZuordnung->SetColumnWidths(QStringLiteral("50%"));
    lbZuordnung->SetHasHeading(true);
    lbZuordnung->SetHeading(0, QStringLiteral("Import"));
    lbZuordnung->SetHeading(1, QStringLiteral("Datenbank"));
    lbZuordnung->SetGridLines(Listenfeld::Gitter::Beide);
    lbZuordnung->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbZielfelder = Element<Listenfeld>(zuweisungen, "lbZielfelder", 292, 62, 268, 248, "TRB");
    lbZielfelder->SetColumnCount(1);
    lbZielfelder->SetHasHeading(false);
    lbZielfelder->SetGridLines(Listenfeld::Gitter::Waagrecht);
    lbZielfelder->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbZielfelder->SetEnableDrag(true);
    // The cell texts are what a drag carries, and lbZuordnung_DropObject takes them only if
    // Kundenimport::Zielfeld knows them.
    for (const QString& feld : Kundenimport::Zielfelder()) lbZielfelder->AddRow(feld);
    PushButton1 = Element<Druckknopf>(zuweisungen, "PushButton1", 460, 322, 100, 20, "RB");
    PushButton1->SetCaption(QStringLiteral("Importieren"));
    ProBar = Element<Fortschrittsbalken>(zuweisungen, "ProBar", 40, 354, 520, 20, "LRB");
    // Only a first range: PushButton1_Action sets the maximum to the number of records.
    ProBar->SetMaximum(100);
    ProBar->SetValue(0);
    ProBar->SetVisible(false);
    cbClearfirst = Element<Kontrollkaestchen>(zuweisungen, "cbClearfirst", 292, 322, 156, 20, "RB");
    cbClearfirst->SetCaption(QStringLiteral("Vorhandene ersetzen"));

    // Beside the page tabs, with the page whose assignments it keeps.
    dtDatei = Element<Ausklappdreieck>(this, "dtDatei", 562, 14, 18, 18, "TR");
    dtDatei->setFocusPolicy(Qt::NoFocus);
    dtDatei->SetVisible(false);
    // The triangle is a sibling of TabPanel1 and lies over its upper right corner, so it has to be
    // above it in the stacking order to be seen and clicked.
    dtDatei->raise();
}

// Open handlers load a setting and Close handlers store it. Whatever changes how the file is
// parsed ends in BeispieleZeigen, directly or through a handler of its own.
void KundenImportFenster::Binden() {
    TabPanel1->Change = [this] { TabPanel1_Change(); };
    pmEncodings->Open = [this] { pmEncodings_Open(); };
    pmEncodings->Change = [this] { pmEncodings_Change(); };
    pmEncodings->Close = [this] { pmEncodings_Close(); };
    pmZeilen->Open = [this] { pmZeilen_Open(); };
    pmZeilen->Change = [this] { BeispieleZeigen(); };
    pmZeilen->Close = [this] { pmZeilen_Close(); };
    pmSpalten->Open = [this] { pmSpalten_Open(); };
    pmSpalten->Change = [this] { pmSpalten_Change(); };
    pmSpalten->Close = [this] { pmSpalten_Close(); };
    // On leaving the field, not on each key, as each call reads and parses the whole file.
    efFeldTrenner->LostFocus = [this] { BeispieleZeigen(); };
    cbAnfuehrung->Open = [this] { cbAnfuehrung_Open(); };
    cbAnfuehrung->Action = [this] { BeispieleZeigen(); };
    cbAnfuehrung->Close = [this] { cbAnfuehrung_Close(); };
    lbZuordnung->Open = [this] { lbZuordnung_Open(); };
    lbZuordnung->DropObject = [this](const Ziehobjekt& objekt) { lbZuordnung_DropObject(objekt); };
    lbZielfelder->DragRow = [this](int zeile, Ziehobjekt& objekt) {
        return lbZielfelder_DragRow(zeile, objekt);
    };
    dtDatei->Action = [this] { dtDatei_Action(); };
    PushButton1->Action = [this] { PushButton1_Action(); };
}

// mGeoeffnet has to be set before the call, which would return at once otherwise. Handlers that
// ask for the sample earlier get nothing, so the file is not parsed with half the settings loaded.
void KundenImportFenster::Event_Open() {
    Fenstergeometrie(this);
    mGeoeffnet = true;
    BeispieleZeigen();
}

bool KundenImportFenster::Event_CancelClose(bool) {
    // The run reads the window's lists to its end.
    return mImportLaeuft;
}

// Takes the settings from the controls, parses the whole file and replaces mTabelle and the list
// together. On each early return both keep their former content, so the sample still belongs to
// the table that would be imported.
void KundenImportFenster::BeispieleZeigen() {
    if (!mGeoeffnet || mImportLaeuft || ImportDatei.isEmpty()) return;
    const auto bytes = Kundenimport::DateiLesen(ImportDatei);
    if (!bytes) return;
    Kundenimport::Leseeinstellungen einstellungen;
    einstellungen.Kodierung = ImportEncoding;
    // The index is -1 when no row is chosen, so it is checked before it goes into the array.
    const int satzzeile = pmZeilen->ListIndex();
    einstellungen.Saetze = satzzeile >= 0 && satzzeile < int(std::size(kSatztrennungen))
                               ? kSatztrennungen[satzzeile]
                               : Kundenimport::Satztrennung::CRLF;
    switch (pmSpalten->ListIndex()) {
        case 0:
            einstellungen.Feldtrenner = QStringLiteral("\t");
            break;
        case 1:
            einstellungen.Feldtrenner = QStringLiteral(";");
            break;
        case 2:
            einstellungen.Feldtrenner = QStringLiteral(",");
            break;
        case kAndererTrenner:
            einstellungen.Feldtrenner = efFeldTrenner->Text();
            break;
        // No row chosen: the separator stays as Leseeinstellungen sets it at first.
        default:
            break;
    }
    einstellungen.Anfuehrungszeichen = cbAnfuehrung->Value();
    Kundenimport::Importtabelle tabelle = Kundenimport::Zerlegen(*bytes, einstellungen);
    if (!tabelle.Zuviel.isEmpty()) {
        // As with a file that cannot be read, the list keeps the sample
        // the import would read.
        Dialogs::Current().MsgBox(tabelle.Zuviel);
        return;
    }
    mTabelle = std::move(tabelle);

    const QStringList& kopf = mTabelle.Ueberschriften;
    const qsizetype datensaetze = qsizetype(mTabelle.Datensaetze.size());
    const qsizetype felder = std::min(kopf.size(), kGezeigteFelder);
    // With 20 fields the cell limit allows 200,000 / 20 = 10,000 rows, so the bound of 1,000
    // decides; with 5,000 fields it allows 40. A file with fewer records shows them all.
    const qsizetype zeilen = std::min(
        {datensaetze, kGezeigteDatensaetze, std::max<qsizetype>(1, kGezeigteZellen / felder)});
    // The old rows go before the number of columns changes, so none of them is left under the new
    // headings.
    lbMuster->DeleteAllRows();
    lbMuster->SetColumnCount(int(felder));
    lbMuster->SetHeadings(Gekuerzt(kopf, felder));
    // The figures are those of the whole table; what the list shows is added only when it is less.
    QString information =
        QStringLiteral("%1 Datensätze mit %2 Feldern").arg(datensaetze).arg(kopf.size());
    if (zeilen < datensaetze || felder < kopf.size())
        information +=
            QStringLiteral(" (gezeigt: %1 Datensätze mit %2 Feldern)").arg(zeilen).arg(felder);
    const QString warnung = Kundenimport::Lesewarnung(mTabelle);
    if (!warnung.isEmpty()) information += QStringLiteral(" – Achtung: ") + warnung;
    // Set on each pass, with or without a warning: the label would otherwise stay red after the
    // settings have been put right.
    QPalette farben = stInformation->palette();
    farben.setColor(QPalette::WindowText, warnung.isEmpty() ? palette().color(QPalette::WindowText)
                                                            : QColor(0xB0, 0x00, 0x00));
    stInformation->setPalette(farben);
    stInformation->SetText(information);
    stInformation->setToolTip(Kundenimport::Lesewarnungen(mTabelle));
    for (qsizetype r = 0; r < zeilen; ++r)
        lbMuster->AddRow(Gekuerzt(mTabelle.Datensaetze[std::size_t(r)], felder));
}

// Each time the second page is entered, its list is built anew from mTabelle with empty targets,
// as other settings on the first page may have changed the number or order of the fields. Leaving
// the page only hides the triangle.
void KundenImportFenster::TabPanel1_Change() {
    const bool zuweisungen = TabPanel1->Value() == kZuweisungsseite;
    dtDatei->SetVisible(zuweisungen);
    if (!zuweisungen) return;
    // Every field of the file, whole: the sample may show fewer and cut,
    // but the assignments name the file's own headings.
    lbZuordnung->DeleteAllRows();
    for (const QString& ueberschrift : std::as_const(mTabelle.Ueberschriften))
        lbZuordnung->AddRow(QStringList{ueberschrift, QString()});
}

// Fills the popup and chooses the row of the first number that the list contains: that of the
// file's mark, then the stored one, then the default.
void KundenImportFenster::pmEncodings_Open() {
    pmEncodings->SetListIndex(-1);
    pmEncodings->DeleteAllRows();
    for (const Kundenimport::Importkodierung& eintrag : Kundenimport::Importkodierungen())
        pmEncodings->AddRow(eintrag.Beschriftung, eintrag.Nummer);
    // A byte-order mark names the file's encoding itself: read in the kept
    // setting (Windows Latin 2 at first) the mark shows as "ď»ż" and each
    // umlaut as two wrong characters.
    std::optional<int> marke;
    // Four bytes hold the longest byte-order mark, that of UTF-32. If the file cannot be opened,
    // marke stays empty and the stored setting decides.
    if (QFile datei(ImportDatei); !ImportDatei.isEmpty() && datei.open(QIODevice::ReadOnly))
        marke = Kundenimport::KodierungNachMarke(datei.read(4));
    // The setting keeps the place in the full list of encodings, so that it
    // means the same encoding on a host that lacks some of them.
    const qint64 gespeichert =
        Prefs::PrefGetInteger(kEncodingIndex, kVorgabekodierung, false, true);
    int zeile = -1;
    // -1 stands for a file without a mark. The inner loop runs only while zeile is below 0, so the
    // first hit also ends the search for the later numbers. If the stored number is not among the
    // rows, 17 is tried; if that is missing too, no row is chosen.
    for (const qint64 nummer : {qint64(marke.value_or(-1)), gespeichert, kVorgabekodierung})
        for (int i = 0; zeile < 0 && i < pmEncodings->ListCount(); ++i)
            if (pmEncodings->RowTag(i).toLongLong() == nummer) zeile = i;
    pmEncodings->SetListIndex(zeile);
}

// The encoding is found by the row's tag, as its position depends on which encodings the host has.
// Without a row or a known number ImportEncoding stays as it was, and the sample is read with
// that.
void KundenImportFenster::pmEncodings_Change() {
    const int zeile = pmEncodings->ListIndex();
    if (zeile >= 0)
        if (const auto eintrag =
                Kundenimport::ImportkodierungNummer(pmEncodings->RowTag(zeile).toLongLong()))
            ImportEncoding = eintrag->Kodierung;
    BeispieleZeigen();
}

// Stores the tag that pmEncodings_Open looks for. With no row chosen the former setting is kept.
void KundenImportFenster::pmEncodings_Close() {
    const int zeile = pmEncodings->ListIndex();
    if (zeile >= 0)
        Prefs::PrefSetInteger(kEncodingIndex, false, true, pmEncodings->RowTag(zeile).toLongLong());
}

void KundenImportFenster::pmZeilen_Open() {
    // The file's own line ends come first: the setting kept from another
    // file would read this one as a single line. A file of one line takes
    // the setting.
    std::optional<Kundenimport::Satztrennung> eigene;
    // Looks at the first 65,536 bytes only. They are judged in ImportEncoding as it stands at this
    // moment, which matters because a line end takes two or four bytes in UTF-16.
    if (QFile datei(ImportDatei); !ImportDatei.isEmpty() && datei.open(QIODevice::ReadOnly))
        eigene = Kundenimport::SatztrennungErkennen(datei.read(64 * 1024), ImportEncoding);
    // A file with LF ends is found at index 2, which is also its row in the popup. Without a
    // finding zeile is the end of the array, and the stored row is taken, or CR LF if none is
    // stored.
    const auto* zeile =
        eigene ? std::find(std::begin(kSatztrennungen), std::end(kSatztrennungen), *eigene)
               : std::end(kSatztrennungen);
    pmZeilen->SetListIndex(
        zeile != std::end(kSatztrennungen)
            ? int(zeile - std::begin(kSatztrennungen))
            : GespeicherteZeile(kZeilentrennung, kZeileCRLF, pmZeilen->ListCount()));
}

// Stores the row shown at the end, also when it came from the file and not from the user.
void KundenImportFenster::pmZeilen_Close() {
    Prefs::PrefSetInteger(kZeilentrennung, false, true, pmZeilen->ListIndex());
}

// The default is row 0, the tabulator.
void KundenImportFenster::pmSpalten_Open() {
    pmSpalten->SetListIndex(GespeicherteZeile(kSpaltentrennung, 0, pmSpalten->ListCount()));
}

// The text of the field is not cleared when another row is chosen, so it counts again on the
// return to "Andere...".
void KundenImportFenster::pmSpalten_Change() {
    efFeldTrenner->SetEnabled(pmSpalten->ListIndex() == kAndererTrenner);
    BeispieleZeigen();
}

void KundenImportFenster::pmSpalten_Close() {
    Prefs::PrefSetInteger(kSpaltentrennung, false, true, pmSpalten->ListIndex());
}

// On unless the setting says otherwise, as in CreateControls.
void KundenImportFenster::cbAnfuehrung_Open() {
    cbAnfuehrung->SetValue(Prefs::PrefGetBoolean(kAnfuehrung, true, false, true));
    BeispieleZeigen();
}

void KundenImportFenster::cbAnfuehrung_Close() {
    Prefs::PrefSetBoolean(kAnfuehrung, false, true, cbAnfuehrung->Value());
}

// Must be the type that lbZielfelder_DragRow puts on the drag; both use kImportfeld.
void KundenImportFenster::lbZuordnung_Open() {
    lbZuordnung->SetColumnAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    lbZuordnung->AcceptRawDataDrop(Ziehtypen::kImportfeld);
}

// The drag carries the field's name as raw data, not its row number, so the drop does not depend
// on the order of the list.
bool KundenImportFenster::lbZielfelder_DragRow(int zeile, Ziehobjekt& objekt) {
    objekt.SetRawData(Ziehtypen::kImportfeld, lbZielfelder->Cell(zeile, 0));
    return true;
}

// lbZielfelder stays enabled during an import, so the flag is asked here as well as the controls
// being locked.
void KundenImportFenster::lbZuordnung_DropObject(const Ziehobjekt& objekt) {
    if (mImportLaeuft || !objekt.RawDataAvailable(Ziehtypen::kImportfeld)) return;
    // Only the import's own fields: a drag from another program could carry
    // any text under the type.
    const auto feld = Kundenimport::Zielfeld(objekt.RawData(Ziehtypen::kImportfeld));
    if (!feld) return;
    // Below 0 the drop hit no row and is ignored. Otherwise the new target replaces the one the
    // row had.
    const int zeile = lbZuordnung->RowFromXY(objekt.Position.x(), objekt.Position.y());
    if (zeile < 0) return;
    lbZuordnung->SetCell(zeile, 1, *feld);
}

// The choice is told by the entry's name, not its caption, so a caption can be reworded without
// touching the branches below. Null means that nothing was chosen.
void KundenImportFenster::dtDatei_Action() {
    if (mImportLaeuft) return;
    Menueeintrag menue(QString(), QStringLiteral("Dateimenue"));
    menue.Append(
        new Menueeintrag(QStringLiteral("Save"), QStringLiteral("Feldzuordnungen speichern")));
    menue.Append(new Menueeintrag(QStringLiteral("Load"), QStringLiteral("Feldzuordnungen laden")));
    const Menueeintrag* gewaehlt = Kontextmenue::Zeigen(menue);
    if (!gewaehlt) return;
    if (gewaehlt->Name() == QLatin1String("Save"))
        ZuordnungenSpeichern();
    else if (gewaehlt->Name() == QLatin1String("Load"))
        ZuordnungenLaden();
}

// Writes each row in the order of the list, those without a target with an empty second part. A
// cancelled dialog ends it without a message.
void KundenImportFenster::ZuordnungenSpeichern() {
    const QString datei = Dialogs::Current().SaveFile({Dateitypen::DateitypImportSpeicher()}, {},
                                                      QStringLiteral("Import-Vorgabe.IMS"), {});
    if (datei.isEmpty()) return;
    std::vector<Kundenimport::Feldzuordnung> zuordnungen;
    for (int zeile = 0; zeile < lbZuordnung->ListCount(); ++zeile)
        zuordnungen.push_back({lbZuordnung->Cell(zeile, 0), lbZuordnung->Cell(zeile, 1)});
    QString fehler;
    if (!Kundenimport::ZuordnungenSpeichern(datei, zuordnungen, &fehler))
        Dialogs::Current().MsgBox(
            QStringLiteral("Die Feldzuordnungen konnten nicht gespeichert werden.\n\n") + fehler);
}

// Matches by heading and not by position, so a saved set also fits a file with its columns in
// another order. Letter case is ignored: an entry for "Name" sets the rows "NAME" and "name"
// alike. Entries without a matching row are passed over, and rows without an entry keep their
// target.
void KundenImportFenster::ZuordnungenLaden() {
    const QString datei =
        Dialogs::Current().OpenFile({Dateitypen::DateitypImportSpeicher()}, {}, {});
    if (datei.isEmpty()) return;
    QString fehler;
    const auto zuordnungen = Kundenimport::ZuordnungenLaden(datei, &fehler);
    if (!zuordnungen) {
        Dialogs::Current().MsgBox(
            QStringLiteral("Die Feldzuordnungen konnten nicht geladen werden.\n\n") + fehler);
        return;
    }
    for (const Kundenimport::Feldzuordnung& zuordnung : *zuordnungen)
        for (int zeile = 0; zeile < lbZuordnung->ListCount(); ++zeile)
            if (lbZuordnung->Cell(zeile, 0).compare(zuordnung.Import, Qt::CaseInsensitive) == 0)
                lbZuordnung->SetCell(zeile, 1, zuordnung.Datenbank);
}

// The page tabs are locked with the rest: a change of page during the run would rebuild
// lbZuordnung with empty targets.
void KundenImportFenster::EinstellungenFreigeben(bool frei) {
    for (QWidget* element : std::initializer_list<QWidget*>{
             pmEncodings, pmZeilen, pmSpalten, cbAnfuehrung, lbZuordnung, PushButton1, cbClearfirst,
             dtDatei, TabPanel1->Reiter()})
        element->setEnabled(frei);
    // Apart from the loop, because releasing it with the others would open the field even with
    // "Semikolon" chosen.
    efFeldTrenner->SetEnabled(frei && pmSpalten->ListIndex() == kAndererTrenner);
}

// All checks come before the window changes, so each early return leaves it as it was. Only then
// is it locked and the thread started.
void KundenImportFenster::PushButton1_Action() {
    if (mImportLaeuft) return;
    std::vector<QString> ziele;
    // One target for each row, empty ones included, so that entry k belongs to field k of a
    // record. With the targets A, none and B, leaving out the empty one would move B from the
    // third field to the second.
    for (int zeile = 0; zeile < lbZuordnung->ListCount(); ++zeile)
        ziele.push_back(lbZuordnung->Cell(zeile, 1));
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    if (!Kundenimport::Nummernspalte(ziele) || !datenbank) {
        Dialogs::Current().MsgBox(Kundenimport::OhneNummernspalteMeldung());
        return;
    }
    // Warnings do not forbid the import, but only the alternate button leads on; any other answer
    // ends the action here.
    if (const QString warnungen = Kundenimport::Lesewarnungen(mTabelle); !warnungen.isEmpty()) {
        Question frage;
        frage.Title = QStringLiteral("Kundenimport");
        frage.Message = QStringLiteral(
            "Die Datei wird mit diesen Einstellungen wohl falsch gelesen. Trotzdem importieren?");
        frage.Explanation = warnungen;
        frage.ActionButton = QStringLiteral("Nicht importieren");
        frage.AlternateButton = QStringLiteral("Trotzdem importieren");
        if (Dialogs::Current().Ask(frage) != QuestionAnswer::Alternate) return;
    }
    // The run writes through a connection of its own, which would wait for
    // what this one holds.
    if (const std::optional<QString> offen = OffenesFestschreiben(*datenbank)) {
        Dialogs::Current().MsgBox(*offen);
        return;
    }

    mImportLaeuft = true;
    EinstellungenFreigeben(false);
    const int anzahl = int(mTabelle.Datensaetze.size());
    // At least 1, so that an empty table does not give the bar a maximum of 0.
    ProBar->SetMaximum(std::max(1, anzahl));
    ProBar->SetValue(0);
    ProBar->SetVisible(true);
    // The bar only at a visible step, so that 100,000 records do not post
    // 100,000 events.
    Kundenimport::Fortschritt fortschritt = [this, anzahl, stufe = -1](int datensatz) mutable {
        // stufe lives in the closure, hence mutable, and starts at -1 so that the first report
        // gets through. With 100,000 records a new step comes every 500. The product is taken in
        // 64 bits, as from 10,737,419 records on it would no longer fit an int.
        const int neu = anzahl > 0 ? int(qint64(datensatz) * 200 / anzahl) : 0;
        if (neu == stufe) return;
        stufe = neu;
        QMetaObject::invokeMethod(
            this, [this, datensatz] { ProBar->SetValue(datensatz); }, Qt::QueuedConnection);
    };
    // The path, the targets, the records and the checkbox are captured by value here, so the
    // thread reads neither widgets nor mTabelle. The thread uses this only to address the posted
    // calls.
    mLauf.reset(
        QThread::create([this, datei = datenbank->DatabaseFile(), ziele = std::move(ziele),
                         datensaetze = mTabelle.Datensaetze, ersetzen = cbClearfirst->Value(),
                         fortschritt = std::move(fortschritt)] {
            Kundenimport::Importergebnis ergebnis =
                Kundenimport::ImportierenIn(datei, ziele, datensaetze, ersetzen, fortschritt);
            // Posted after every step of the bar, so it comes after them.
            QMetaObject::invokeMethod(
                this, [this, ergebnis = std::move(ergebnis)] { ImportFertig(ergebnis); },
                Qt::QueuedConnection);
        }));
    mLauf->start();
}

// Joins the thread first, then takes back the lock. mImportLaeuft is cleared before the result is
// reported, so the window can be used and closed from then on.
void KundenImportFenster::ImportFertig(const Kundenimport::Importergebnis& ergebnis) {
    LaufBeenden();
    ProBar->SetVisible(false);
    EinstellungenFreigeben(true);
    mImportLaeuft = false;
    Kundenimport::ImportMelden(ergebnis);
}

// Without a thread it returns at once, so both the destructor and ImportFertig can call it. wait
// stands before reset because a QThread must not be destroyed while it runs.
void KundenImportFenster::LaufBeenden() {
    if (!mLauf) return;
    mLauf->wait();
    mLauf.reset();
}

}  // namespace merix
