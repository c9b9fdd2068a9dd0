/*
 * Lets the user edit one printed form: text blocks for the first and the following pages, the
 * texts before and after the item list, and the rows of two tables. The controls work straight on
 * one shared form object, so most edits reach it while they are typed, and it goes to the database
 * when the window closes or an import succeeds. Selections drive the display: a choice of page,
 * block, table, row or column refills the dependent controls, and their change handlers write back
 * through the same lookup of the current block or cell. Controls have to exist before their
 * handlers are bound, and after an import they have to be bound again to the new form object.
 */
#include "documents/gui/PDFXMLEditor.h"

#include <QApplication>
#include <QDir>
#include <algorithm>

#include "controls/Datumseingabe.h"
#include "controls/Helpbutton.h"
#include "controls/ccTextbasisformate.h"
#include "database/Dateitypen.h"
#include "database/Dokumentablage.h"
#include "documents/Formulardatei.h"
#include "documents/Formularschreiber.h"
#include "documents/Masseinheiten.h"
#include "documents/Musterdaten.h"
#include "documents/PDFFormularformat.h"
#include "documents/gui/Editorsteuerelemente.h"
#include "documents/gui/Ersetzenfrage.h"
#include "documents/gui/Geometrieraster.h"
#include "documents/gui/Spaltenmenue.h"
#include "documents/gui/VariablenFormatierung.h"
#include "documents/gui/Vorschaudatei.h"
#include "documents/gui/ccBlockgeometrie.h"
#include "platform/Dialogs.h"
#include "platform/UrlOeffner.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Anfangsgroesse.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Registerfeld.h"
#include "platform/gui/Steuerelementanlage.h"
#include "platform/gui/Tastatur.h"
#include "platform/gui/Textbereich.h"
#include "platform/gui/Textfeld.h"

// The pictures live in the program's resources, which a static library does
// not bring in by itself.
static void EditorbilderLaden() {
    // Q_INIT_RESOURCE declares an outside function, so it has to be used at global scope; inside
    // namespace merix the linker would look for a function of that namespace. This is why the
    // helper stands before the namespace opens.
    Q_INIT_RESOURCE(Listenbilder);
    Q_INIT_RESOURCE(Hilfebilder);
}

namespace merix {

namespace {

// The values are the positions of the titles passed to SetTabs in CreateControls; a new or moved
// tab has to change both places together.
enum Seite { kVorListe = 0, kTabelle = 1, kNachListe = 2, kFesteBloecke = 3 };

// Shows two decimals and the unit. The unit is for display only: efSpaltenbreite_GotFocus replaces
// the text with the bare number before the user types.
const QString kSpaltenbreite = QStringLiteral("-###,##0.00\\ \\m\\m");

// Ignores case, as FormulareditorOeffnen does for the form's name: "rg" and "RG" are the same
// form.
bool CodeIst(const QString& code, const char* wert) {
    return code.compare(QLatin1String(wert), Qt::CaseInsensitive) == 0;
}

bool EinerVon(const QString& code, std::initializer_list<const char*> codes) {
    return std::any_of(codes.begin(), codes.end(), [&](const char* c) { return CodeIst(code, c); });
}

// The forms printed on letterheads: only they are tried on one, and only
// they follow the page choice in the test.
bool MitKopfbogen(const QString& code) {
    // "GS" is not in this list although Event_Open lets it choose its page: its test is printed
    // without a letterhead, whichever page is shown.
    return EinerVon(code, {"AG", "AB", "LS", "RG"});
}

using Steuerelementanlage::Element;

// Labels start disabled like the fields they belong to. ZeigeNachtabelle enables the row label
// once the table has rows, and pmNTzeile_Change enables the others once a row is selected.
Beschriftung* Bezeichnung(QWidget* eltern, const char* name, const QString& text, int left, int top,
                          int width, const char* anker) {
    auto* label = Editorsteuerelemente::Bezeichnung(eltern, name, text, left, top, width, anker);
    label->SetEnabled(false);
    return label;
}

// Without a focus policy a click leaves the keyboard focus where it was, so pressing such a button
// does not by itself trigger the LostFocus handler of the field being edited.
Bevelknopf* Knopf(QWidget* eltern, const char* name, const char* bild, int left, int top,
                  const char* anker) {
    auto* knopf = Element<Bevelknopf>(eltern, name, left, top, 20, 20, anker);
    knopf->SetIcon(QString::fromLatin1(bild));
    knopf->setFocusPolicy(Qt::NoFocus);
    return knopf;
}

using Editorsteuerelemente::Textflaeche;

}  // namespace

// Gives the window title for a form code in any case; an unknown code yields "Untitled". The
// titles contain umlauts and are therefore read as UTF-8, not as Latin-1.
QString PDFXMLEditor::Titel(const QString& code) {
    static const struct {
        const char* Code;
        const char* Titel;
    } kTitel[] = {
        {"AG", "Vorlage für Angebote"},
        {"AB", "Vorlage für Auftragsbestätigungen"},
        {"LS", "Vorlage für Lieferscheine"},
        {"RG", "Vorlage für Rechnungen"},
        {"AZ", "Vorlage für Auftragszettel"},
        {"GS", "Vorlage für Gutschriften"},
        {"Kundenstammblatt", "Vorlage für Kundenstammblatt"},
    };
    for (const auto& t : kTitel)
        if (CodeIst(code, t.Code)) return QString::fromUtf8(t.Titel);
    return QStringLiteral("Untitled");
}

// CreateControls runs before Binden because Binden dereferences the control pointers. It also
// means that the first SetListIndex calls on the popups happen while no handler is set, so nothing
// is displayed before Event_Open.
PDFXMLEditor::PDFXMLEditor(const QString& code, Rahmenart art)
    : Fenster(art, QStringLiteral("Untitled")),
      MeinObjekt(std::make_shared<PDFFormularformat>(code)) {
    // A local static is initialised once per process, so the pictures are registered with the
    // first editor window and not again for later ones.
    static const bool geladen = [] {
        EditorbilderLaden();
        return true;
    }();
    Q_UNUSED(geladen);
    mUnlesbar = MeinObjekt->Unlesbar();
    CreateControls();
    Binden();
    SetTitle(Titel(code));
}

PDFXMLEditor::~PDFXMLEditor() = default;

void PDFXMLEditor::CreateControls() {
    Anfangsgroesse(*this, {900, 440});
    setMinimumSize(666, 440);
    setMaximumSize(32000, 32000);
    SetGroessenaenderbar(true);
    SetMaximierbar(true);

    pbTest = Element<Druckknopf>(this, "pbTest", 800, 400, 80, 20, "RB");
    pbTest->SetCaption(QStringLiteral("Test"));
    TabPanel1 = Element<Registerfeld>(this, "TabPanel1", 254, 14, 626, 374, "LTRB");
    TabPanel1->SetTabs({QStringLiteral("Vor Liste"), QStringLiteral("Tabelle"),
                        QStringLiteral("Nach Liste"), QStringLiteral("Feste Blöcke")});
    QWidget* vor = TabPanel1->Seite(kVorListe);
    QWidget* tabelle = TabPanel1->Seite(kTabelle);
    QWidget* nach = TabPanel1->Seite(kNachListe);
    QWidget* bloecke = TabPanel1->Seite(kFesteBloecke);

    pmSeite = Element<Popupmenue>(bloecke, "pmSeite", 732, 236, 128, 20, "LRB");
    pmSeite->AddRow(QStringLiteral("Erste Seite"));
    pmSeite->AddRow(QStringLiteral("Folgeseiten"));
    pmSeite->SetListIndex(0);
    bbDupZeile = Knopf(bloecke, "bbDupZeile", "Doppelplus.bmp", 680, 236, "LB");
    bbDupZeile->SetEnabled(false);
    bbNeueZeile = Knopf(bloecke, "bbNeueZeile", "Plus.bmp", 660, 236, "LB");
    bbDelElement = Knopf(bloecke, "bbDelElement", "Minus.bmp", 700, 236, "LB");
    bbDelElement->SetEnabled(false);
    lbXMLObjekte = Element<Listenfeld>(bloecke, "lbXMLObjekte", 660, 54, 200, 178, "LTRB");
    lbXMLObjekte->SetColumnCount(2);
    lbXMLObjekte->SetHasHeading(false);
    lbXMLObjekte->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbGeometrie = new Geometrieraster(bloecke, QStringLiteral("50,*,*,60"), true);
    lbGeometrie->SetName(QStringLiteral("lbGeometrie"));
    lbGeometrie->Platzieren(570, 270, 290, 100);
    lbGeometrie->SetAnker(false, false, true, true);
    efTextblock = Textflaeche(bloecke, "efTextblock", 273, 112, 375, 144, "LTB");
    tbfBloecke = Element<ccTextbasisformate>(bloecke, "tbfBloecke", 274, 54, 374, 46, "LT");
    bgeoBloecke = Element<ccBlockgeometrie>(bloecke, "bgeoBloecke", 273, 270, 160, 44, "LB");
    tbfVorliste = Element<ccTextbasisformate>(vor, "tbfVorliste", 274, 54, 374, 46, "LT");
    efVorliste = Textflaeche(vor, "efVorliste", 274, 112, 586, 260, "LT");
    tbfNachliste = Element<ccTextbasisformate>(nach, "tbfNachliste", 274, 54, 374, 46, "LT");
    efNachliste = Textflaeche(nach, "efNachliste", 274, 112, 586, 260, "LT");
    pbExport = Element<Druckknopf>(bloecke, "pbExport", 273, 350, 80, 20, "LB");
    pbExport->SetCaption(QStringLiteral("Export"));
    pbImport = Element<Druckknopf>(bloecke, "pbImport", 365, 350, 80, 20, "LB");
    pbImport->SetCaption(QStringLiteral("Import"));

    StaticText1 = Bezeichnung(tabelle, "StaticText1", QStringLiteral("Zeile:"), 384, 54, 100, "LT");
    pmNTzeile = Element<Popupmenue>(tabelle, "pmNTzeile", 496, 54, 80, 20, "LT");
    pmNTzeile->SetEnabled(false);
    bbSpaltensteuerung = Element<Bevelknopf>(tabelle, "bbSpaltensteuerung", 720, 54, 140, 22, "TR");
    bbSpaltensteuerung->setFocusPolicy(Qt::NoFocus);
    bbSpaltensteuerung->SetEnabled(false);
    stGruppenanzeige1 =
        Bezeichnung(tabelle, "stGruppenanzeige1", QStringLiteral("Spalte:"), 638, 54, 70, "TR");
    bbDelNTzeile = Knopf(tabelle, "bbDelNTzeile", "Minus.bmp", 628, 54, "LT");
    bbDelNTzeile->SetEnabled(false);
    bbDupNTzeile = Knopf(tabelle, "bbDupNTzeile", "Doppelplus.bmp", 608, 54, "LT");
    bbDupNTzeile->SetEnabled(false);
    bbAddNTzeile = Knopf(tabelle, "bbAddNTzeile", "Plus.bmp", 588, 54, "LT");
    efNTtext = Textflaeche(tabelle, "efNTtext", 274, 146, 586, 102, "LTRB");
    efNTtext->SetEnabled(false);
    lbGeometrie1 = new Geometrieraster(tabelle, QStringLiteral("100,*,*,*"), false);
    lbGeometrie1->SetName(QStringLiteral("lbGeometrie1"));
    lbGeometrie1->Platzieren(498, 260, 362, 100);
    lbGeometrie1->SetAnker(true, false, false, true);
    lbGeometrie1->SetEnabled(false);
    efSpaltenbreite = Element<Textfeld>(tabelle, "efSpaltenbreite", 386, 260, 100, 20, "LB");
    efSpaltenbreite->SetEnabled(false);
    stSpaltenbreite = Bezeichnung(tabelle, "stSpaltenbreite", QStringLiteral("Spaltenbreite:"), 274,
                                  261, 100, "LB");
    tbfNachliste1 = Element<ccTextbasisformate>(tabelle, "tbfNachliste1", 274, 88, 374, 46, "LT");
    tbfNachliste1->SetEnabled(false);
    stSchalter =
        Bezeichnung(tabelle, "stSchalter", QStringLiteral("Schaltvariable:"), 660, 89, 128, "LT");
    efSchalter = Element<Textfeld>(tabelle, "efSchalter", 800, 88, 60, 20, "LT");
    efSchalter->SetEnabled(false);
    cbSchalter = Element<Kontrollkaestchen>(tabelle, "cbSchalter", 760, 114, 100, 20, "LT");
    cbSchalter->SetCaption(QStringLiteral("Numerisch"));
    cbSchalter->SetEnabled(false);
    pmVorNach = Element<Popupmenue>(tabelle, "pmVorNach", 274, 54, 100, 20, "LT");
    pmVorNach->AddRow(QStringLiteral("vor"));
    pmVorNach->AddRow(QStringLiteral("nach"));
    pmVorNach->SetListIndex(0);

    lbVariablen =
        Element<Merixmodul::VariablenFormatierung>(this, "lbVariablen", 20, 14, 222, 406, "LT");
    HilfeButton = Element<Helpbutton>(this, "HilfeButton", 718, 398, 70, 22, "RB");
    HilfeButton->SetCaption(QStringLiteral("Hilfe"));
    HilfeButton->SetIcon(QStringLiteral("16-message-info.png"));
    HilfeButton->setFocusPolicy(Qt::NoFocus);
    QFont klein = HilfeButton->font();
    klein.setPointSizeF(klein.pointSizeF() * 0.85);
    HilfeButton->setFont(klein);
    HilfeButton->URL = Hilfeseite(QStringLiteral("formulareditor")).toString();

    // Each call orders the controls of one parent: first the window itself, then the four tab
    // pages one by one.
    Steuerelement::Tabreihenfolge({pbTest, TabPanel1, lbVariablen});
    Steuerelement::Tabreihenfolge({efVorliste, tbfVorliste});
    Steuerelement::Tabreihenfolge({pmNTzeile, efSpaltenbreite, lbGeometrie1, efNTtext,
                                   tbfNachliste1, efSchalter, cbSchalter, pmVorNach});
    Steuerelement::Tabreihenfolge({efNachliste, tbfNachliste});
    Steuerelement::Tabreihenfolge({pmSeite, lbXMLObjekte, lbGeometrie, efTextblock, tbfBloecke,
                                   bgeoBloecke, pbExport, pbImport});
}

void PDFXMLEditor::Binden() {
    pbTest->Action = [this] { pbTest_Action(); };
    pmSeite->Change = [this] { pmSeite_Change(); };
    bbDupZeile->Action = [this] { bbDupZeile_Action(); };
    bbNeueZeile->Action = [this] { bbNeueZeile_Action(); };
    bbDelElement->Action = [this] { bbDelElement_Action(); };
    lbXMLObjekte->Change = [this] { lbXMLObjekte_Change(); };
    // The raw pointer outlives the local shared_ptr because the form's block list still owns the
    // block. Null tells the grid that no block is selected.
    lbGeometrie->Ziel = [this]() -> PDFTextRect* {
        const auto block = GetActualElement();
        return block ? block->Inhalt.get() : nullptr;
    };
    lbGeometrie->Geaendert = [this] { Anzeigen(); };
    efTextblock->TextChange = [this] { efTextblock_TextChange(); };
    // The list shows the first ten characters of each block. They are not updated while typing, so
    // leaving the field rebuilds the list.
    efTextblock->LostFocus = [this] { pmSeite_Change(); };
    // Opening the first format bar fills the text pages both before and after the list, so the
    // second bar needs no handler of its own.
    tbfVorliste->Open = [this] { TexteBinden(); };
    efVorliste->TextChange = [this] { efVorliste_TextChange(); };
    efNachliste->TextChange = [this] { efNachliste_TextChange(); };
    pbExport->Action = [this] { pbExport_Action(); };
    pbImport->Action = [this] { pbImport_Action(); };
    pmNTzeile->Change = [this] { pmNTzeile_Change(); };
    bbSpaltensteuerung->MouseDown = [this](int, int) { return bbSpaltensteuerung_MouseDown(); };
    bbDelNTzeile->Action = [this] { bbDelNTzeile_Action(); };
    bbDupNTzeile->Action = [this] { bbDupNTzeile_Action(); };
    bbAddNTzeile->Action = [this] { bbAddNTzeile_Action(); };
    efNTtext->TextChange = [this] { efNTtext_TextChange(); };
    lbGeometrie1->Ziel = [this] { return AktZelle(); };
    efSpaltenbreite->GotFocus = [this] { efSpaltenbreite_GotFocus(); };
    efSpaltenbreite->LostFocus = [this] { efSpaltenbreite_LostFocus(); };
    // No cell is bound at the start; ZeigeNachtabellenspalte hands over the text of the current
    // cell as soon as a row is shown.
    tbfNachliste1->Open = [this] { tbfNachliste1->SetMeinchunk(nullptr); };
    efSchalter->TextChange = [this] { efSchalter_TextChange(); };
    // The box follows the row's flag only by the mouse path: the press is
    // claimed, so that the box never changes by itself, and the release
    // toggles box and flag together. The space key would toggle the box
    // alone.
    cbSchalter->MouseDown = [](int, int) { return true; };
    cbSchalter->MouseUp = [this](int, int) { cbSchalter_MouseUp(); };
    cbSchalter->KeyDown = [](const QString& taste) { return taste == QStringLiteral(" "); };
    pmVorNach->Change = [this] { pmVorNach_Change(); };
}

// Ties both format bars and text fields to the chunks of the current MeinObjekt. It has to run
// again whenever MeinObjekt is replaced, otherwise the bars would go on working with the chunks of
// the former form.
void PDFXMLEditor::TexteBinden() {
    tbfVorliste->SetMeinchunk(MeinObjekt->Vorlistenchunk);
    efVorliste->SetText(MeinObjekt->Vorlistenchunk->Inhalt);
    tbfNachliste->SetMeinchunk(MeinObjekt->Nachlistenchunk);
    efNachliste->SetText(MeinObjekt->Nachlistenchunk->Inhalt);
}

// Loads the sample values for the test page and fills the lists. Codes outside the list, such as
// "AZ", have no page choice: they are set to the second entry, so Bloecke gives FTeil for them. As
// the handlers are bound by now, that selection refills the block list through pmSeite_Change.
void PDFXMLEditor::Event_Open() {
    Fenstergeometrie(this);
    Beispieldaten = Merixmodul::Musterdaten();
    FillObjektliste();
    if (EinerVon(MeinObjekt->Name, {"AG", "AB", "LS", "RG", "GS"})) {
        pmSeite->SetEnabled(true);
    } else {
        pmSeite->SetListIndex(1);
        pmSeite->SetEnabled(false);
    }
}

// True keeps the window open, false lets it close. Quitting the program is treated like closing
// the window: the form is stored in both cases.
bool PDFXMLEditor::Event_CancelClose(bool appQuitting) {
    Q_UNUSED(appQuitting);
    // A value still being typed reaches the form before it is stored.
    lbGeometrie->EditierenBeenden();
    lbGeometrie1->EditierenBeenden();
    // The column width is written to the cell only when its field loses the focus, so without this
    // step a width just typed would be missing from the stored form.
    Steuerelement::FokusEntziehen(this);
    if (mUnlesbar) {
        switch (Merixmodul::ErsetzenFragen(
            QStringLiteral("Das gespeicherte Formular „%1“ konnte nicht gelesen werden.")
                .arg(MeinObjekt->Name),
            QStringLiteral("Soll es durch das Formular dieses Fensters ersetzt werden?"))) {
            // Cancel keeps the window with its edits. The alternative answer closes it without
            // storing, which leaves the unreadable form in the database as it is.
            case QuestionAnswer::Cancel:
                return true;
            case QuestionAnswer::Alternate:
                return false;
            case QuestionAnswer::Action:
                // Cleared before the store, so that a second attempt to close after a failed store
                // does not ask again.
                mUnlesbar = false;
                break;
        }
    }
    // The store reports its own failure; the window stays so that the edits
    // are not lost.
    return !MeinObjekt->SaveToDatabase();
}

// Blocks

std::vector<std::shared_ptr<PDFTextBlock>>& PDFXMLEditor::Bloecke() const {
    // Returns the form's own list and not a copy, so adding or erasing through the reference
    // changes the form. Index 0 is the first page; anything else, including no selection, means
    // the following pages.
    return pmSeite->ListIndex() == 0 ? MeinObjekt->Teil : MeinObjekt->FTeil;
}

// Rows and blocks share their index because FillObjektliste adds rows in list order. The upper
// bound matters just after a change of page, when the list still shows the old rows: with row 4
// selected and only two blocks on the new page the result is null.
std::shared_ptr<PDFTextBlock> PDFXMLEditor::GetActualElement() const {
    const int zeile = lbXMLObjekte->ListIndex();
    const auto& bloecke = Bloecke();
    if (zeile < 0 || std::size_t(zeile) >= bloecke.size()) return nullptr;
    return bloecke[std::size_t(zeile)];
}

// Rebuilds the list from the current page and puts the selection back by index. With the middle
// one of three blocks deleted, index 1 remains and now means the block that moved up; with the
// last one deleted, index 2 is no longer below the count of 2 and nothing is selected. The
// parameter has no effect.
void PDFXMLEditor::FillObjektliste(const QString& unbenutzt) {
    Q_UNUSED(unbenutzt);
    const int zeile = lbXMLObjekte->ListIndex();
    lbXMLObjekte->DeleteAllRows();
    for (const auto& block : Bloecke())
        lbXMLObjekte->AddRow({block->Inhalt->Inhalt->Inhalt.left(10), QString()});
    // A row that is gone (the last block deleted, a page with fewer blocks)
    // leaves no row selected.
    if (zeile < lbXMLObjekte->ListCount()) lbXMLObjekte->SetListIndex(zeile);
    Anzeigen();
    // Refreshes the table page as well, which sends it back to its first row. That happens on each
    // call, even when only a block text was left.
    ZeigeNachtabelle();
}

// Refreshes the controls of the selected block. The text field can be emptied without loss when
// there is no block, because efTextblock_TextChange then finds no block to write to.
void PDFXMLEditor::Anzeigen() {
    const auto block = GetActualElement();
    if (!block) {
        efTextblock->SetText({});
        return;
    }
    lbGeometrie->Zeigen(*block->Inhalt);
    tbfBloecke->SetMeinchunk(block->Inhalt->Inhalt);
    bgeoBloecke->SetMeinBlock(block);
    efTextblock->SetText(block->Inhalt->Inhalt->Inhalt);
}

void PDFXMLEditor::pmSeite_Change() {
    FillObjektliste();
}

void PDFXMLEditor::lbXMLObjekte_Change() {
    const bool gewaehlt = lbXMLObjekte->ListIndex() > -1;
    bbDupZeile->SetEnabled(gewaehlt);
    bbDelElement->SetEnabled(gewaehlt);
    Anzeigen();
}

// The new block goes to the end of the page on display. FillObjektliste first restores the old
// selection, so the new row has to be selected afterwards: with three blocks before, that is index
// 3.
void PDFXMLEditor::bbNeueZeile_Action() {
    Bloecke().push_back(std::make_shared<PDFTextBlock>());
    FillObjektliste();
    lbXMLObjekte->SetListIndex(lbXMLObjekte->ListCount() - 1);
}

void PDFXMLEditor::bbDupZeile_Action() {
    const auto block = GetActualElement();
    if (!block) return;
    // The copy is placed at the end of the list, not next to its model. Clone gives the new row a
    // block object of its own, so the list does not hold the same one twice.
    Bloecke().push_back(block->Clone());
    FillObjektliste();
    lbXMLObjekte->SetListIndex(lbXMLObjekte->ListCount() - 1);
}

void PDFXMLEditor::bbDelElement_Action() {
    const int zeile = lbXMLObjekte->ListIndex();
    auto& bloecke = Bloecke();
    // The index is checked against the block list itself, since erasing at or beyond its end would
    // be undefined; without a selection nothing happens.
    if (zeile < 0 || std::size_t(zeile) >= bloecke.size()) return;
    bloecke.erase(bloecke.begin() + zeile);
    FillObjektliste();
}

// Texts

void PDFXMLEditor::efTextblock_TextChange() {
    // Also called when Anzeigen sets the text. It then writes back the text it has just read from
    // the same block, which changes nothing.
    if (const auto block = GetActualElement()) block->Inhalt->Inhalt->Inhalt = efTextblock->Text();
}

void PDFXMLEditor::efVorliste_TextChange() {
    MeinObjekt->Vorlistenchunk->Inhalt = efVorliste->Text();
}

void PDFXMLEditor::efNachliste_TextChange() {
    MeinObjekt->Nachlistenchunk->Inhalt = efNachliste->Text();
}

// Tables

std::shared_ptr<PDFVolltabelle> PDFXMLEditor::AktTabelle() const {
    // Callers use the result without a null check, so both tables of the form have to exist, even
    // if they have no rows.
    return pmVorNach->ListIndex() == 0 ? MeinObjekt->VorTabelle : MeinObjekt->NachTabelle;
}

// The pointer belongs to the table's row list and is valid only until that row is erased or the
// form is replaced; fetch it anew for each action instead of keeping it. Null means that no row is
// selected.
PDFTabellenzeile* PDFXMLEditor::AktZeile() const {
    const int zeile = pmNTzeile->ListIndex();
    const auto& zeilen = AktTabelle()->Zeilen;
    if (zeile < 0 || std::size_t(zeile) >= zeilen.size()) return nullptr;
    return zeilen[std::size_t(zeile)].get();
}

// The caption of the column button is the only place where the current column is kept. It counts
// from 1, and 0 or less stands for no column, so whoever changes the caption also changes the
// target of the text and width fields.
qint64 PDFXMLEditor::AktSpalte() const {
    return qint64(Val(bbSpaltensteuerung->Caption()));
}

// Guards the write handlers. It looks only at the row and the caption and does not tell whether
// the column exists; that is tested by AktZelle.
bool PDFXMLEditor::ZeileGewaehlt() const {
    return AktZeile() && AktSpalte() > 0;
}

PDFTextRect* PDFXMLEditor::AktZelle() const {
    PDFTabellenzeile* zeile = AktZeile();
    const qint64 spalte = AktSpalte();
    // A row without columns comes only from a foreign file: it has no cell.
    if (!zeile || spalte <= 0 || spalte > zeile->DasFormat->ColumnCount()) return nullptr;
    // The caption counts from 1, the vector from 0: caption "3" leads to Column[2].
    return zeile->DasFormat->Column[std::size_t(spalte - 1)].get();
}

// Rebuilds the row popup for the chosen table and selects its first row. The fields themselves are
// filled or emptied by pmNTzeile_Change, which the changes of selection here set off.
void PDFXMLEditor::ZeigeNachtabelle() {
    const auto tabelle = AktTabelle();
    // Dropping the selection before the rows go lets the fields be emptied while AktZeile is null,
    // so the empty texts are not written into a row. It also makes the choice of row 0 below a
    // real change, even if row 0 was on display before.
    pmNTzeile->SetListIndex(-1);
    pmNTzeile->DeleteAllRows();
    const bool zeilen = !tabelle->Zeilen.empty();
    pmNTzeile->SetEnabled(zeilen);
    StaticText1->SetEnabled(zeilen);
    // An empty table stops here with no row selected, so the dependent fields stay disabled and
    // empty.
    if (!zeilen) return;
    for (std::size_t i = 0; i < tabelle->Zeilen.size(); ++i)
        pmNTzeile->AddRow(QString::number(i + 1));
    pmNTzeile->SetListIndex(0);
}

void PDFXMLEditor::pmNTzeile_Change() {
    const bool gewaehlt = pmNTzeile->ListIndex() >= 0;
    for (Steuerelement* element : std::initializer_list<Steuerelement*>{
             stGruppenanzeige1, bbSpaltensteuerung, tbfNachliste1, efNTtext, stSpaltenbreite,
             efSpaltenbreite, lbGeometrie1, stSchalter, efSchalter, cbSchalter, bbDupNTzeile,
             bbDelNTzeile})
        element->SetEnabled(gewaehlt);
    // AktZeile gives null at this point, so the TextChange handlers set off by emptying the fields
    // write nothing.
    if (!gewaehlt) {
        bbSpaltensteuerung->SetCaption({});
        efNTtext->SetText({});
        efSpaltenbreite->SetText({});
        efSchalter->SetText({});
        return;
    }
    // Each newly selected row starts at its first column. The caption has to be set before the
    // display call, which reads the column from it.
    bbSpaltensteuerung->SetCaption(QStringLiteral("1"));
    ZeigeNachtabellenspalte();
}

// Shows the current cell and the switch of its row. It has to be called after each change of
// caption, as the caption by itself refreshes nothing.
void PDFXMLEditor::ZeigeNachtabellenspalte() {
    PDFTabellenzeile* zeile = AktZeile();
    if (!zeile) return;
    if (PDFTextRect* zelle = AktZelle()) {
        tbfNachliste1->SetMeinchunk(zelle->Inhalt);
        efNTtext->SetText(zelle->Inhalt->Inhalt);
        // The form keeps widths in points and the field shows millimetres. With a point of 1/72
        // inch, a width of 72 appears as about 25.4 mm.
        efSpaltenbreite->SetText(
            Format(Merixmodul::PunktZuMillimeter(zelle->Width), kSpaltenbreite));
        lbGeometrie1->Zeigen(*zelle);
    } else {
        tbfNachliste1->SetMeinchunk(nullptr);
        efNTtext->SetText({});
        efSpaltenbreite->SetText({});
    }
    // The switch variable and its numeric flag belong to the row, not to the column, so they are
    // shown even when the row has no cell.
    efSchalter->SetText(zeile->Bedingungsvariable);
    cbSchalter->SetValue(zeile->BedingungNumerisch);
}

void PDFXMLEditor::pmVorNach_Change() {
    ZeigeNachtabelle();
}

void PDFXMLEditor::bbAddNTzeile_Action() {
    AktTabelle()->Zeilen.push_back(std::make_shared<PDFTabellenzeile>());
    ZeigeNachtabelle();
    // ZeigeNachtabelle has selected the first row; this moves on to the new one, which is the
    // last.
    pmNTzeile->SetListIndex(pmNTzeile->ListCount() - 1);
}

void PDFXMLEditor::bbDupNTzeile_Action() {
    PDFTabellenzeile* zeile = AktZeile();
    if (!zeile) return;
    // The copy is appended at the end of the same table, so a row duplicated from the middle does
    // not stay beside its model.
    AktTabelle()->Zeilen.push_back(zeile->Clone());
    ZeigeNachtabelle();
    pmNTzeile->SetListIndex(pmNTzeile->ListCount() - 1);
}

void PDFXMLEditor::bbDelNTzeile_Action() {
    const int zeile = pmNTzeile->ListIndex();
    auto& zeilen = AktTabelle()->Zeilen;
    if (zeile < 0 || std::size_t(zeile) >= zeilen.size()) return;
    zeilen.erase(zeilen.begin() + zeile);
    // Unlike the block list, the table goes back to its first row after a deletion and not to the
    // neighbour of the deleted row.
    ZeigeNachtabelle();
}

// Shows the column menu and carries out the chosen command on the current row. Every path returns
// true, so the press is claimed even when there is no row or nothing was chosen.
bool PDFXMLEditor::bbSpaltensteuerung_MouseDown() {
    PDFTabellenzeile* zeile = AktZeile();
    if (!zeile) return true;
    auto& spalten = zeile->DasFormat->Column;
    const qint64 aktuell = AktSpalte();
    const Spaltenmenue::Wahl wahl = Spaltenmenue::Zeigen(qint64(spalten.size()), aktuell, 2);
    switch (wahl.Art) {
        case Spaltenmenue::Befehl::Keiner:
            break;
        case Spaltenmenue::Befehl::Spalte:
            // The menu counts columns from 0, the caption from 1: choosing index 2 gives "3".
            bbSpaltensteuerung->SetCaption(QString::number(wahl.Spalte + 1));
            break;
        case Spaltenmenue::Befehl::Entfernen:
            spalten.erase(spalten.begin() + wahl.Spalte);
            // Keeps the number within the remaining columns. With column 4 of four current,
            // removing one leaves "3"; with column 2 current, "2" stays and may now mean the next
            // column. After the last column is gone the caption is "0", which means none.
            bbSpaltensteuerung->SetCaption(
                QString::number(std::min<qint64>(aktuell, qint64(spalten.size()))));
            break;
        case Spaltenmenue::Befehl::Anhaengen:
            // A new column takes its look and content from the last one; back() is only valid for
            // a filled vector, so an empty row gets a fresh cell instead.
            spalten.push_back(spalten.empty() ? std::make_shared<PDFTextRect>()
                                              : spalten.back()->Clone());
            bbSpaltensteuerung->SetCaption(QString::number(spalten.size()));
            break;
        case Spaltenmenue::Befehl::Einfuegen:
            // The copy takes the place of the chosen column and moves it to the right: with index
            // 1 the copy becomes column 2 and the model column 3. The caption stays, so the same
            // number is shown with whatever cell now stands there.
            spalten.insert(spalten.begin() + wahl.Spalte,
                           spalten[std::size_t(wahl.Spalte)]->Clone());
            break;
    }
    ZeigeNachtabellenspalte();
    return true;
}

void PDFXMLEditor::efNTtext_TextChange() {
    if (!ZeileGewaehlt()) return;
    // The second check is needed: pmNTzeile_Change sets the caption to "1" even for a row without
    // columns, so a row can count as selected while it has no cell.
    if (PDFTextRect* zelle = AktZelle()) zelle->Inhalt->Inhalt = efNTtext->Text();
}

// Replaces the text with unit by the bare number and selects it all, so that typing overwrites the
// old width.
void PDFXMLEditor::efSpaltenbreite_GotFocus() {
    efSpaltenbreite->SetText(StrRegional(CDbl(efSpaltenbreite->Text())));
    Datumseingabe::AllesWaehlen(*efSpaltenbreite);
}

void PDFXMLEditor::efSpaltenbreite_LostFocus() {
    PDFTextRect* zelle = ZeileGewaehlt() ? AktZelle() : nullptr;
    if (!zelle) return;
    // Read before the field is formatted again, so that the cell gets the width as typed: a third
    // decimal reaches Width although the field shows only two.
    const double millimeter = CDbl(efSpaltenbreite->Text());
    efSpaltenbreite->SetText(Format(millimeter, kSpaltenbreite));
    zelle->Width = Merixmodul::MillimeterZuPunkt(millimeter);
}

void PDFXMLEditor::efSchalter_TextChange() {
    if (!ZeileGewaehlt()) return;
    // ZeileGewaehlt has already made sure that AktZeile is not null.
    AktZeile()->Bedingungsvariable = efSchalter->Text();
}

void PDFXMLEditor::cbSchalter_MouseUp() {
    if (!ZeileGewaehlt()) return;
    // The box is changed first and the flag copied from it, so the two agree afterwards whatever
    // they were before.
    cbSchalter->SetValue(!cbSchalter->Value());
    AktZeile()->BedingungNumerisch = cbSchalter->Value();
}

// Test page and form file

void PDFXMLEditor::pbTest_Action() {
    const QString datei = Merixmodul::NeueVorschaudatei();
    if (datei.isEmpty()) return;

    const bool kopfbogen = MitKopfbogen(MeinObjekt->Name);
    const int seite = pmSeite->ListIndex();
    Formularschreiber schreiber;
    schreiber.CreateNewPDF(datei);
    schreiber.Append();
    schreiber.SetLineCapStyle(2);
    if (kopfbogen) schreiber.UseKopfbogen(seite);
    Formularschreiber::Werte werte;
    // The sample values are loaded in Event_Open; without them the page is still printed, just
    // with no values set.
    if (Beispieldaten)
        for (const auto& [code, text] : *Beispieldaten) werte.SetValue(code, text);
    // The flag is true only for a letterhead form with its first page on display. "LS" with the
    // following pages chosen and "GS" on either page both pass false.
    MeinObjekt->BeispielSatz(schreiber, kopfbogen && seite == 0, werte);
    schreiber.EndPage();
    if (!schreiber.CloseFile()) return;
    mLetzteTestseite = datei;
    Merixmodul::DokumentdateiOeffnen(datei);
}

// Writes the form from the window and not the stored one, so edits still unsaved are part of the
// file. An empty error text means success.
void PDFXMLEditor::pbExport_Action() {
    const QString datei = Dialogs::Current().SaveFile({Dateitypen::DateitypBeliebig()}, {},
                                                      QStringLiteral("Export"), {});
    if (datei.isEmpty()) return;
    const QString fehler = Merixmodul::FormulardateiSchreiben(datei, *MeinObjekt);
    if (!fehler.isEmpty())
        Dialogs::Current().MsgBox(
            QStringLiteral("Das Formular konnte nicht in „%1“ geschrieben werden: %2")
                .arg(QDir::toNativeSeparators(datei), fehler));
}

// Replaces the whole form by the one in a file and stores it at once. A cancelled dialog, an
// unreadable file or a failed store leaves MeinObjekt as it was.
void PDFXMLEditor::pbImport_Action() {
    const QString datei = Dialogs::Current().OpenFile({Dateitypen::DateitypBeliebig()}, {}, {});
    if (!datei.isEmpty()) {
        QString fehler;
        const std::optional<XmlDocument> dokument = Merixmodul::FormulardateiLesen(datei, fehler);
        if (!dokument) {
            Dialogs::Current().MsgBox(
                QStringLiteral("„%1“ kann nicht als Formular gelesen werden: %2")
                    .arg(QDir::toNativeSeparators(datei), fehler));
        } else {
            // Read into a copy: what the file lacks (a text, a table) stays as
            // it was, and the window's form changes only once it is stored.
            auto neu = std::make_shared<PDFFormularformat>(MeinObjekt->XML());
            neu->XML(*dokument);
            // The window stays the editor of its own code whatever name the file brings. The name
            // also decides the page choice and the letterhead and is what FormulareditorOeffnen
            // searches by.
            neu->Name = MeinObjekt->Name;
            if (neu->SaveToDatabase()) {
                MeinObjekt = neu;
                // The unreadable form in the database has just been replaced, so closing need not
                // ask about it any more.
                mUnlesbar = false;
                TexteBinden();
            }
        }
    }
    // Takes blocks and table rows from whichever form is current now. After a successful import
    // this replaces the rows of the former form; otherwise it only refreshes the display.
    FillObjektliste();
}

// Keeps to one window per code, compared without regard to case, so that two editors of the same
// form do not store over each other. The result is null when the editor ran as a modal window, so
// callers have to allow for that.
PDFXMLEditor* FormulareditorOeffnen(const QString& code) {
    for (Fenster* fenster : Fensterliste::Alle()) {
        auto* editor = qobject_cast<PDFXMLEditor*>(fenster);
        // The cast gives null for windows of another class, so the test for an open editor has to
        // stand before the one that reads MeinObjekt.
        if (!Fenster::IstOffen(editor) ||
            editor->MeinObjekt->Name.compare(code, Qt::CaseInsensitive) != 0)
            continue;
        editor->Show();
        return editor;
    }
    // A document window under a modal one would take no input.
    if (QApplication::activeModalWidget()) {
        auto* editor = new PDFXMLEditor(code, Fenster::Rahmenart::Modal);
        editor->ShowModal();
        return nullptr;
    }
    return Fenster::Neu<PDFXMLEditor>(code);
}

}  // namespace merix
