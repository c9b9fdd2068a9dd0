/*
 * Edits one large-format printer through a shared record that the controls read when they open and
 * write when they are left. The dimension fields go straight through the printer's setters. The
 * quality and ink lists work differently: their rows are edited first, and after an accepted
 * change the printer's whole dictionary is built anew from them. Each list remembers a row whose
 * name is still pending and a row being deleted, and the rebuild skips both. Messages and row
 * removals that follow from a cell edit are queued, so that they run after the list has closed the
 * cell.
 */
#include "masterdata_editors/LfpEditor.h"

#include <QFontDatabase>
#include <QVariant>
#include <utility>

#include "controls/Helpbutton.h"
#include "controls/Listenknopf.h"
#include "controls/efStrukturDouble.h"
#include "controls/efStrukturInteger.h"
#include "controls/efStrukturText.h"
#include "costing_windows/Kalkulationsfensterregistrierung.h"
#include "database/Anwendungswerte.h"
#include "platform/Dialogs.h"
#include "platform/UrlOeffner.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Registerfeld.h"
#include "platform/gui/Tastatur.h"
#include "preferences/Ganzzahl.h"
#include "records/LFPklasse.h"

namespace merix {

namespace {

constexpr int kBreite = 600;
constexpr int kHoehe = 424;

// The columns of the ink list.
enum Tintenspalte { kName, kMilliliter, kPreis, kKopfpreis, kKopfMilliliter };

using Tinte = std::shared_ptr<LFPfarbenklasse>;

// The ink travels as a shared pointer in the tag of the name cell. A tag that holds no such
// pointer gives an empty one, so callers test the result before they use it.
Tinte TinteDerZeile(const Listenfeld& liste, int zeile) {
    return liste.CellTag(zeile, kName).value<Tinte>();
}

// Millilitres are read as the leading number with a point as its decimal
// separator, cut toward zero: "1.000" is one millilitre.
qint64 Milliliter(const QString& text) {
    // A comma ends the number, so "12,5" gives 12, and "2.9" is cut to 2. Prices take the other
    // route, through CDbl.
    return Prefs::Abgeschnitten<qint64>(Val(text));
}

// A whole-number field ends its edit on Return, as a decimal field does.
void ReturnBeendet(efStrukturInteger& feld) {
    // Giving up the focus is what stores the value, because the field's LostFocus handler calls
    // the printer's setter. The handler may hold the field by reference since the field itself
    // owns the handler.
    feld.KeyDown = [&feld](const QString& taste) {
        if (taste != QChar(Tastatur::kEingabe) && taste != QChar(10)) return false;
        feld.clearFocus();
        return true;
    };
}

}  // namespace

QString LfpEditor::NamensdoppelText(const QString& name) {
    return QStringLiteral(
               "Die Bezeichnung \"%1\" gibt es in dieser Liste schon. Bitte geben Sie "
               "einen anderen Namen ein; bis dahin wird die Zeile nicht übernommen.")
        .arg(name);
}

LfpEditor::LfpEditor(quint64 id)
    : Stammdateneditor(QStringLiteral("Möchten Sie die Änderungen an dieser Maschine sichern?")),
      mDrucker(std::make_shared<LFPklasse>(id, this)) {
    // The base class and this class share one record, so what the controls write is what the base
    // class handles as the object being edited.
    ObjectToEdit = mDrucker;
    MeinEditorSetzen(mDrucker);
    PreferenceName = QStringLiteral("LFPeditorPreferences");
    // A new printer, with id 0, has no stored key under which a costing window could be open.
    if (id != 0) KalkulationsfensterSchliessen(QStringLiteral("LFP"), qint64(id));
    Constructor();
    CreateControls();

    // The time-cost page is created inside CreateControls, so it can be loaded only after that
    // call.
    Zeitkosten().Laden();
}

LfpEditor::~LfpEditor() = default;

void LfpEditor::CreateControls() {
    Rahmen(kBreite, kHoehe, 0, QStringLiteral("large-format-printing"));
    Maschinenkopf(stBeschriftung,
                  {QStringLiteral("Zeitkosten"), QStringLiteral("Eigenschaften"),
                   QStringLiteral("Abmessungen")},
                  efMaschinenName, tpGruppen);

    // The page reaches the printer only through these three functions: the first reads the costing
    // text, the second writes it back, and the third hands over the hourly rate.
    ZeitkostenseiteAnlegen(
        tpGruppen->Seite(0), stBeschriftung, Stundensatzart::Standard,
        [this] { return Drucker().Grundkalkulation(); },
        [this](const QString& text) { Drucker().SetGrundkalkulation(text); },
        [this](double preis) { Drucker().SetStundenpreis(preis); });
    SeiteEigenschaften(tpGruppen->Seite(1));
    SeiteAbmessungen(tpGruppen->Seite(2));
    // The first tab is chosen before Change is assigned below, so this choice does not run that
    // handler.
    tpGruppen->SetValue(0);

    efMaschinenName->Open = [this] { efMaschinenName->SetText(Drucker().Name()); };
    // The name reaches the printer with every change of the text, not just when the field is left,
    // as the dimension fields do it.
    efMaschinenName->TextChange = [this] { Drucker().SetName(efMaschinenName->Text()); };
    // A value still being typed counts before the save button is refreshed.
    tpGruppen->Change = [this] {
        Steuerelement::FokusEntziehen(this);
        CheckChanged();
    };
}

void LfpEditor::SeiteEigenschaften(QWidget* seite) {
    NeueBeschriftung(stBeschriftung, 21, seite, QStringLiteral("Qualität:"), 20, 114, 80, false);
    NeueBeschriftung(stBeschriftung, 24, seite, QStringLiteral("Tinten:"), 20, 226, 80, false);

    lbQualitaeten = new Listenfeld(seite);
    lbQualitaeten->SetName(QStringLiteral("lbQualitaeten"));
    Platzieren(*lbQualitaeten, 112, 114, 448, 100);
    lbQualitaeten->SetColumnCount(2);
    lbQualitaeten->SetColumnWidths(QStringLiteral("70%,*"));
    lbQualitaeten->SetHasHeading(true);
    lbQualitaeten->SetHeading(0, QStringLiteral("Bezeichnung"));
    lbQualitaeten->SetHeading(1, QStringLiteral("m/Stunde"));
    bbAddQuality = Listenknopf(seite, "bbAddQuality", 40, 194, "Plus.bmp");
    bbDelQuality = Listenknopf(seite, "bbDelQuality", 60, 194, "Minus.bmp");
    bbDupQuality = Listenknopf(seite, "bbDupQuality", 80, 194, "Doppelplus.bmp");

    lbTinten = new Listenfeld(seite);
    lbTinten->SetName(QStringLiteral("lbTinten"));
    Platzieren(*lbTinten, 112, 226, 448, 160);
    lbTinten->SetColumnCount(5);
    lbTinten->SetHasHeading(true);
    // The order has to match Tintenspalte, whose values serve as column indexes when a cell is
    // stored.
    const char* ueberschriften[] = {"Bezeichnung", "ml", "Preis", "Kopfpreis", "ml/Kopf"};
    for (int spalte = 0; spalte < 5; ++spalte)
        lbTinten->SetHeading(spalte, QString::fromUtf8(ueberschriften[spalte]));
    bbAddInk = Listenknopf(seite, "bbAddInk", 40, 366, "Plus.bmp");
    bbDelInk = Listenknopf(seite, "bbDelInk", 60, 366, "Minus.bmp");
    bbDupInk = Listenknopf(seite, "bbDupInk", 80, 366, "Doppelplus.bmp");
    Steuerelement::Tabreihenfolge({lbQualitaeten, lbTinten});

    // The structs are filled before ListeEinrichten uses their pointers. Its handlers keep a
    // reference to the struct, which therefore has to be a member and not a local variable.
    mQualitaeten = {lbQualitaeten, bbDelQuality, bbDupQuality};
    mTinten = {lbTinten, bbDelInk, bbDupInk};
    ListeEinrichten(mQualitaeten);
    ListeEinrichten(mTinten);

    lbQualitaeten->Open = [this] { lbQualitaeten_Open(); };
    lbQualitaeten->CellLostFocus = [this](int zeile, int spalte) {
        lbQualitaeten_CellLostFocus(zeile, spalte);
    };
    lbQualitaeten->HeaderPressed = [this](int spalte) {
        lbQualitaeten_HeaderPressed(spalte);
        return true;
    };
    bbAddQuality->Action = [this] { bbAddQuality_Action(); };
    bbDupQuality->Action = [this] { bbDupQuality_Action(); };
    bbDelQuality->Action = [this] {
        // The printer is rebuilt only if a row was really removed; without a selection it is
        // neither touched nor marked as changed.
        if (ZeileLoeschen(mQualitaeten)) QualitaetenUebertragen();
    };
    lbTinten->Open = [this] { lbTinten_Open(); };
    lbTinten->CellLostFocus = [this](int zeile, int spalte) {
        lbTinten_CellLostFocus(zeile, spalte);
    };
    bbAddInk->Action = [this] { bbAddInk_Action(); };
    bbDupInk->Action = [this] { bbDupInk_Action(); };
    bbDelInk->Action = [this] {
        if (ZeileLoeschen(mTinten)) TintenUebertragen();
    };
}

// What both lists share: the selection enables delete and duplicate, a click
// opens the cell, and an amount is edited as its bare number.
void LfpEditor::ListeEinrichten(Liste& liste) {
    Listenfeld* lb = liste.lb;
    lb->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Both buttons start disabled and follow the selection from the first Change on.
    liste.bbDel->setEnabled(false);
    liste.bbDup->setEnabled(false);
    lb->Change = [&liste] {
        const bool gewaehlt = liste.lb->ListIndex() >= 0;
        liste.bbDel->setEnabled(gewaehlt);
        liste.bbDup->setEnabled(gewaehlt);
    };
    lb->CellClick = [lb](int zeile, int spalte, int, int) {
        lb->EditCell(zeile, spalte);
        return false;
    };
    // The cell's text becomes the editor's after this: the bare number goes
    // into the cell first.
    lb->CellGotFocus = [lb](int zeile, int spalte) {
        // Column 0 is the name in both lists and stays as it is. The other columns are parsed and
        // written back without their formatting, so a price is edited without its currency format.
        if (spalte >= 1) lb->SetCell(zeile, spalte, StrRegional(CDbl(lb->Cell(zeile, spalte))));
    };
}

void LfpEditor::SeiteAbmessungen(QWidget* seite) {
    // Index is the label's place in stBeschriftung, not its place on the page. The labels of the
    // properties page (21 and 24) use the same numbering, so a new label needs an index that is
    // free across the pages.
    const struct {
        int Index;
        const char* Text;
        int Left, Top, Width;
        bool Rechts;
    } beschriftungen[] = {
        {31, "Max. Rollenbreite:", 20, 114, 140, true}, {37, "mm", 304, 114, 30, false},
        {32, "Vorlauf:", 20, 146, 140, true},           {38, "mm", 304, 146, 30, false},
        {33, "Nachlauf:", 20, 178, 140, true},          {39, "mm", 304, 178, 30, false},
        {34, "Druckränder:", 20, 210, 140, true},       {40, "mm", 304, 210, 30, false},
        {35, "Fixpreis/m²:", 20, 242, 140, true},       {36, "€", 304, 242, 20, false},
        {41, "Tinte/m²:", 20, 306, 140, true},          {42, "ml", 304, 306, 30, false},
        {29, "Auftragspauschale:", 20, 368, 140, true}, {30, "€", 304, 368, 20, false},
    };
    for (const auto& b : beschriftungen)
        NeueBeschriftung(stBeschriftung, b.Index, seite, QString::fromUtf8(b.Text), b.Left, b.Top,
                         b.Width, b.Rechts);

    // The generic parameter lets whole-number and decimal fields share one layout, and returning
    // the same pointer type makes the assignments below work without a cast.
    const auto feld = [&](auto* ef, const char* name, int top) {
        ef->SetName(QString::fromLatin1(name));
        Platzieren(*ef, 172, top, 120, 20);
        ef->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The zero is only a starting value; the Open handler assigned further down replaces it
        // with the printer's figure.
        ef->SetWert(0);
        return ef;
    };
    efRollenmax = feld(new efStrukturInteger(seite), "efRollenmax", 114);
    efVorlauf = feld(new efStrukturInteger(seite), "efVorlauf", 146);
    efNachlauf = feld(new efStrukturInteger(seite), "efNachlauf", 178);
    efDruckraender = feld(new efStrukturInteger(seite), "efDruckraender", 210);
    efFixKlick = feld(new efStrukturDouble(seite), "efFixKlick", 242);
    efTintenverbrauch = feld(new efStrukturDouble(seite), "efTintenverbrauch", 306);
    efKlickIn = feld(new efStrukturDouble(seite), "efKlickIn", 368);
    cbKannBlatt = new Kontrollkaestchen(seite);
    cbKannBlatt->SetName(QStringLiteral("cbKannBlatt"));
    Platzieren(*cbKannBlatt, 172, 274, 256, 20);
    cbKannBlatt->SetCaption(QStringLiteral("Blattware möglich?"));
    // The tab order differs from the order on the page: it starts with efKlickIn at the bottom,
    // goes to efFixKlick, and only then runs down from the top.
    Steuerelement::Tabreihenfolge({efKlickIn, efFixKlick, efRollenmax, efVorlauf, efNachlauf,
                                   efDruckraender, cbKannBlatt, efTintenverbrauch});

    // Each field shows its value of the printer and hands the edited one to
    // the printer's setter, which marks the printer only for a new value.
    const auto ganzzahl = [this](efStrukturInteger* ef, qint64 (LFPklasse::*lesen)() const,
                                 void (LFPklasse::*setzen)(qint64)) {
        // The field and the member pointers are captured by value, because the handlers go on
        // living after this function and its local lambdas have ended.
        ef->Open = [this, ef, lesen] { ef->SetWert((Drucker().*lesen)()); };
        ef->LostFocus = [this, ef, setzen] { (Drucker().*setzen)(ef->Wert()); };
        ReturnBeendet(*ef);
    };
    ganzzahl(efRollenmax, &LFPklasse::Maxbreite, &LFPklasse::SetMaxbreite);
    ganzzahl(efVorlauf, &LFPklasse::Vorlauf, &LFPklasse::SetVorlauf);
    ganzzahl(efNachlauf, &LFPklasse::Nachlauf, &LFPklasse::SetNachlauf);
    ganzzahl(efDruckraender, &LFPklasse::Druckraender, &LFPklasse::SetDruckraender);
    // ReturnBeendet is not needed here, since a decimal field ends its edit on Return by itself.
    const auto zahl = [this](efStrukturDouble* ef, double (LFPklasse::*lesen)() const,
                             void (LFPklasse::*setzen)(double)) {
        ef->Open = [this, ef, lesen] { ef->SetWert((Drucker().*lesen)()); };
        ef->LostFocus = [this, ef, setzen] { (Drucker().*setzen)(ef->Wert()); };
    };
    zahl(efFixKlick, &LFPklasse::qmKlick, &LFPklasse::SetqmKlick);
    zahl(efTintenverbrauch, &LFPklasse::Tintenverbrauch, &LFPklasse::SetTintenverbrauch);
    zahl(efKlickIn, &LFPklasse::Einrichtungspauschale, &LFPklasse::SetEinrichtungspauschale);

    cbKannBlatt->Open = [this] { cbKannBlatt->SetValue(Drucker().KannBlatt()); };
    // The box does not toggle itself under the mouse: the release turns the
    // printer's flag over once and the box shows the printer.
    cbKannBlatt->MouseDown = [](int, int) { return true; };
    cbKannBlatt->MouseUp = [this](int, int) { cbKannBlatt_MouseUp(); };
    // The space key still toggles the box itself; the printer follows it.
    cbKannBlatt->Action = [this] { Drucker().SetKannBlatt(cbKannBlatt->Value()); };
}

void LfpEditor::cbKannBlatt_MouseUp() {
    Drucker().SetKannBlatt(!Drucker().KannBlatt());
    cbKannBlatt->SetValue(Drucker().KannBlatt());
}

// --- Qualities ---------------------------------------------------------------

void LfpEditor::lbQualitaeten_Open() {
    lbQualitaeten->DeleteAllRows();
    // The rows take the order of the dictionary, and AlterQualitaetsname depends on that when it
    // finds a row's name by position. Rates appear without their fraction, 24.9 as 24.
    for (const auto& [name, rate] : Drucker().Qualitaetsstufen)
        lbQualitaeten->AddRow(QStringList{name, Str(Prefs::Abgeschnitten<qint64>(rate))});
    Einheitszeigen();
}

void LfpEditor::Einheitszeigen() {
    lbQualitaeten->SetHeading(1, Drucker().SchmalerDrucktSchneller()
                                     ? QStringLiteral("Quadratmeter/Stunde")
                                     : QStringLiteral("Meter/Stunde"));
}

// The numbers stay: only their unit changes.
void LfpEditor::lbQualitaeten_HeaderPressed(int spalte) {
    // Only the heading of the rate column works as a switch; a click on the name heading changes
    // nothing here.
    if (spalte != 1) return;
    Drucker().SetSchmalerDrucktSchneller(!Drucker().SchmalerDrucktSchneller());
    Einheitszeigen();
}

void LfpEditor::lbQualitaeten_CellLostFocus(int zeile, int spalte) {
    // ZeileLoeschen sets Loeschzeile before it closes the open cell, and closing it leads here.
    // Without this test the text of a row about to vanish would still be checked and stored.
    if (zeile == mQualitaeten.Loeschzeile) return;
    // The test for an empty name comes first, because NameFrei accepts a name by clearing the
    // pending mark, which an empty name must not reach.
    if (spalte == 0 && !NameGegeben(mQualitaeten, zeile, AlterQualitaetsname(zeile))) return;
    if (spalte == 0 && !NameFrei(mQualitaeten, zeile)) return;
    // A rate edited in a pending row gets this far as well, but the rebuild leaves that row out
    // until its name is accepted.
    QualitaetenUebertragen();
}

// The printer holds its levels in the order of the rows that are its own.
QString LfpEditor::AlterQualitaetsname(int zeile) const {
    const int neu = mQualitaeten.Neuzeile;
    // A pending row above is not counted: with Neuzeile 1, row 3 looks up position 2, while row 0
    // stays at position 0. A position outside the names gives an empty string.
    const int stelle = zeile - (neu >= 0 && neu < zeile ? 1 : 0);
    const QStringList namen = Drucker().Qualitaetsstufen.Keys();
    return stelle >= 0 && stelle < namen.size() ? namen[stelle] : QString();
}

void LfpEditor::QualitaetenUebertragen() {
    Dictionary<double> stufen;
    for (int zeile = 0; zeile < lbQualitaeten->ListCount(); ++zeile) {
        // Loeschzeile matters when deleting one row ends an edit in another: that edit triggers a
        // rebuild while the doomed row is still in the list.
        if (zeile == mQualitaeten.Neuzeile || zeile == mQualitaeten.Loeschzeile) continue;
        stufen.SetValue(lbQualitaeten->Cell(zeile, 0), CDbl(lbQualitaeten->Cell(zeile, 1)));
    }
    Drucker().Qualitaetsstufen = std::move(stufen);
    // The dictionary is assigned directly and not through a setter, so the change has to be marked
    // by hand.
    Drucker().SetGeaendert(true);
}

void LfpEditor::bbAddQuality_Action() {
    ZeileAnhaengen(mQualitaeten, QStringList{QString(), QStringLiteral("1")});
}

void LfpEditor::bbDupQuality_Action() {
    const int zeile = lbQualitaeten->ListIndex();
    if (zeile < 0) return;
    // Duplicating "Fein" twice gives "Kopie von Fein" both times. If the first copy kept that
    // name, the second is refused until it gets another one.
    ZeileAnhaengen(mQualitaeten,
                   QStringList{QStringLiteral("Kopie von ") + lbQualitaeten->Cell(zeile, 0),
                               lbQualitaeten->Cell(zeile, 1)});
}

// --- Inks --------------------------------------------------------------------

void LfpEditor::lbTinten_Open() {
    lbTinten->DeleteAllRows();
    const QString waehrung = Merixmodul::Waehrungsformat();
    for (const auto& [name, tinte] : Drucker().Tinten) {
        if (!tinte) continue;
        // The row shows the ink's own Farbname and not the dictionary key, because
        // TintenUebertragen later takes the key from Farbname.
        lbTinten->AddRow(QStringList{
            tinte->Farbname, Str(tinte->Milliliter()), Format(tinte->Tintenpreis(), waehrung),
            Format(tinte->Druckkopfpreis(), waehrung), Str(tinte->HaltbarkeitDruckkopf())});
        // The printer's own ink: a value edited in the row is at once the printer's.
        lbTinten->SetCellTag(lbTinten->LastIndex(), kName, QVariant::fromValue(tinte));
    }
}

void LfpEditor::lbTinten_CellLostFocus(int zeile, int spalte) {
    if (zeile == mTinten.Loeschzeile) return;
    const Tinte tinte = TinteDerZeile(*lbTinten, zeile);
    // Without an ink in its tag the row has nothing to store into.
    if (!tinte) return;
    const QString text = lbTinten->Cell(zeile, spalte);
    const QString waehrung = Merixmodul::Waehrungsformat();
    switch (spalte) {
        case kName:
            // Farbname is overwritten only after both tests. Until then it still holds the last
            // accepted name, which is why it can serve as the name to put back into an emptied
            // cell.
            if (!NameGegeben(mTinten, zeile, tinte->Farbname)) return;
            if (!NameFrei(mTinten, zeile)) return;
            tinte->Farbname = text;
            break;
        case kMilliliter:
            tinte->SetMilliliter(Milliliter(text));
            break;
        case kPreis:
            tinte->SetTintenpreis(CDbl(text));
            // The price is read back from the ink, so the cell shows what was stored, and the
            // currency format that CellGotFocus removed returns.
            lbTinten->SetCell(zeile, spalte, Format(tinte->Tintenpreis(), waehrung));
            break;
        case kKopfpreis:
            tinte->SetDruckkopfpreis(CDbl(text));
            lbTinten->SetCell(zeile, spalte, Format(tinte->Druckkopfpreis(), waehrung));
            break;
        case kKopfMilliliter:
            tinte->SetHaltbarkeitDruckkopf(Milliliter(text));
            break;
        default:
            break;
    }
    // The ink already has its new value here. The rebuild is still needed after a rename, because
    // the dictionary would otherwise keep the ink under its old name.
    TintenUebertragen();
}

// In row order: the costing matches its coverage figures to the inks by position.
void LfpEditor::TintenUebertragen() {
    Dictionary<Tinte> tinten;
    for (int zeile = 0; zeile < lbTinten->ListCount(); ++zeile) {
        if (zeile == mTinten.Neuzeile || zeile == mTinten.Loeschzeile) continue;
        // Key and ink come from the tag, not from the cell texts, so formatted prices are never
        // parsed again here.
        if (const Tinte tinte = TinteDerZeile(*lbTinten, zeile))
            tinten.SetValue(tinte->Farbname, tinte);
    }
    Drucker().Tinten = std::move(tinten);
    Drucker().SetGeaendert(true);
}

void LfpEditor::bbAddInk_Action() {
    const auto tinte = std::make_shared<LFPfarbenklasse>();
    ZeileAnhaengen(mTinten, QStringList{QString(), QString(), QString(), QString(), QString()});
    // The tag can be set only once the row exists. ZeileAnhaengen appends, so LastIndex is the new
    // row.
    lbTinten->SetCellTag(lbTinten->LastIndex(), kName, QVariant::fromValue(tinte));
}

void LfpEditor::bbDupInk_Action() {
    const int zeile = lbTinten->ListIndex();
    if (zeile < 0) return;
    const Tinte quelle = TinteDerZeile(*lbTinten, zeile);
    if (!quelle) return;
    const Tinte kopie = quelle->Clone();
    // The name is taken from the copy, the other texts from the cells of the source row, which are
    // already formatted for display.
    QStringList texte{kopie->Farbname};
    for (int spalte = kMilliliter; spalte <= kKopfMilliliter; ++spalte)
        texte << lbTinten->Cell(zeile, spalte);
    ZeileAnhaengen(mTinten, texte);
    // The row gets the copy and not the source: two rows sharing one pointer would write into the
    // same ink.
    lbTinten->SetCellTag(lbTinten->LastIndex(), kName, QVariant::fromValue(kopie));
}

// --- Both lists --------------------------------------------------------------

bool LfpEditor::NameFrei(Liste& liste, int zeile) {
    const QString name = liste.lb->Cell(zeile, 0);
    // Both sides are case-folded, so "Matt" and "MATT" count as the same name. The row itself and
    // a row being deleted are left out of the comparison, and the loop stops at the first match.
    const QString gefaltet = name.toCaseFolded();
    bool frei = true;
    for (int andere = 0; andere < liste.lb->ListCount() && frei; ++andere)
        frei = andere == zeile || andere == liste.Loeschzeile ||
               liste.lb->Cell(andere, 0).toCaseFolded() != gefaltet;
    if (frei) {
        // Only this row's own pending mark is cleared; accepting a name here must not release
        // another row that is still waiting.
        if (liste.Neuzeile == zeile) liste.Neuzeile = -1;
        return true;
    }
    // An older row becomes pending too when its new name is refused, so rebuilds leave it out from
    // now on.
    liste.Neuzeile = zeile;
    // Told once control is back in the event loop: the list is still
    // closing the cell's editor.
    QMetaObject::invokeMethod(
        this,
        [this, &liste, name] {
            // The name is captured by value, so the message quotes the refused text whatever the
            // cell holds by then. The editor is the context object of the call: Qt drops the call
            // if the editor is destroyed first, which keeps the reference to its list member
            // valid.
            Dialogs::Current().MsgBox(NamensdoppelText(name));
            // Neuzeile is read only after the message, since the row may have been deleted or
            // moved in the meantime; -1 means there is no cell left to reopen.
            if (liste.Neuzeile >= 0 && liste.Neuzeile < liste.lb->ListCount())
                liste.lb->EditCell(liste.Neuzeile, 0);
        },
        Qt::QueuedConnection);
    return false;
}

bool LfpEditor::NameGegeben(Liste& liste, int zeile, const QString& bisher) {
    // A name made only of spaces counts as empty.
    if (!liste.lb->Cell(zeile, 0).trimmed().isEmpty()) return true;
    if (zeile != liste.Neuzeile) {
        // The old name goes back into the cell and false ends the caller's work, so nothing is
        // transferred for this edit.
        liste.lb->SetCell(zeile, 0, bisher);
        return false;
    }
    // Removed once control is back in the event loop: the list is still
    // closing the cell's editor.
    QMetaObject::invokeMethod(
        this,
        [&liste, zeile] {
            // The row is removed only if it is still the pending one under the same index. If it
            // was deleted or accepted before the queued call runs, removing by index would hit the
            // wrong row.
            if (liste.Neuzeile != zeile || zeile >= liste.lb->ListCount()) return;
            // The mark is cleared together with the row; otherwise the row that moves up into this
            // index would be taken for the pending one.
            liste.Neuzeile = -1;
            liste.lb->RemoveRow(zeile);
        },
        Qt::QueuedConnection);
    return false;
}

// The new row's name is typed first; the row reaches the printer when that
// edit ends on a name no other row holds.
void LfpEditor::ZeileAnhaengen(Liste& liste, const QStringList& texte) {
    // An open edit ends first, so that its checks still see the old Neuzeile, which is overwritten
    // two steps later.
    liste.lb->EditierenBeenden();
    liste.lb->AddRow(texte);
    liste.Neuzeile = liste.lb->LastIndex();
    // Selected, so that minus takes it away again at once.
    liste.lb->SetListIndex(liste.Neuzeile);
    liste.lb->EditCell(liste.Neuzeile, 0);
    // The printer counts as changed from here on, although the new row is not yet in its
    // dictionary.
    Drucker().SetGeaendert(true);
}

bool LfpEditor::ZeileLoeschen(Liste& liste) {
    const int zeile = liste.lb->ListIndex();
    if (zeile < 0) return false;
    // An edit open in that row goes with it; one in another row ends first.
    liste.Loeschzeile = zeile;
    liste.lb->EditierenBeenden();
    // The mark is lifted before the row goes, because afterwards the same index belongs to the
    // next row, whose edits have to be stored.
    liste.Loeschzeile = -1;
    liste.lb->RemoveRow(zeile);
    // Neuzeile must keep pointing at the same row. With Neuzeile 4, deleting row 4 clears it,
    // deleting row 2 makes it 3, and deleting row 5 leaves it at 4.
    if (liste.Neuzeile == zeile)
        liste.Neuzeile = -1;
    else if (liste.Neuzeile > zeile)
        --liste.Neuzeile;
    liste.lb->setFocus();
    return true;
}

QString LfpEditor::GespeicherterTitel() const {
    return QStringLiteral("Bearbeiten von ") + Drucker().Name();
}

}  // namespace merix
