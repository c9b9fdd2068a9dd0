/*
 * Compares the program's menu tree with a fixed table, then checks finding items by name and what
 * a frame shows of the bar. The tree is flattened with each item before its children, and item and
 * row are compared by position, so a new, moved or removed menu item needs the same change in the
 * table. All tests use the one shared bar that MenuBar1::Instanz returns.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <memory>

#include "app/MenuBar1.h"
#include "controls/Kalkulationsmenuepunkt.h"
#include "controls/Mandantenmenuepunkt.h"
#include "platform/gui/Beendenmenuepunkt.h"
#include "platform/gui/Rahmenfenster.h"

namespace merix {
namespace {

// The class an item must have: Eintrag is a plain Menueeintrag, the others are the specialised
// classes ArtVon tells apart.
enum class Art { Eintrag, Beenden, Mandant, Kalkulation };

// One row of the table. Eltern names the direct parent, not the top-level menu: "Mandanteneintrag"
// has "DateiMandanten" there, not "FileMenu".
struct Erwartet {
    const char* Eltern;  // empty for a top-level menu
    const char* Name;
    const char* Text;
    // Compared with the text the item holds. The key sequence that its action really answers is
    // checked for some items in the last test.
    const char* Shortcut;
    // Rows that leave this out expect a plain item.
    Art Typ = Art::Eintrag;
};

// The whole bar in menu order, each item before its children.
const Erwartet kMenueleiste[] = {
    {"", "FileMenu", "Datei", ""},
    {"FileMenu", "UntitledSeparator", "-", ""},
    {"FileMenu", "DateiÖffnen", "Öffnen", "Ctrl+O"},
    {"FileMenu", "DateiSpeichern", "Speichern", "Ctrl+S"},
    {"FileMenu", "DateiSpeichernunter", "Speichern unter", "Ctrl+Shift+S"},
    {"FileMenu", "DateiExportieren", "Exportieren", ""},
    {"DateiExportieren", "ExportierenListeninhaltealsTabText", "Listeninhalte als CSV", ""},
    {"DateiExportieren", "ExportierenPDFExport", "PDF-Export", ""},
    {"FileMenu", "DateiImportieren", "Importieren", ""},
    {"DateiImportieren", "ImportierenKundendaten", "Kundendaten", ""},
    {"FileMenu", "DateiDatensicherung", "Datensicherung...", ""},
    {"FileMenu", "DateiAuswertungen", "Auswertungen...", ""},
    {"FileMenu", "DateiMandanten", "Mandanten", ""},
    {"DateiMandanten", "Mandanteneintrag", "dummy", "", Art::Mandant},
    {"FileMenu", "UntitledMenu7", "-", ""},
    {"FileMenu", "DateiSchliessen", "Schließen", "Ctrl+W"},
    {"FileMenu", "FileQuit", "Beenden", "Ctrl+Q", Art::Beenden},
    {"FileMenu", "Untitled0", "", ""},
    {"", "EditMenu", "Bearbeiten", ""},
    {"EditMenu", "EditUndo", "Rückgängig", "Ctrl+Z"},
    {"EditMenu", "BearbeitenAktualisieren", "Aktualisieren", "Ctrl+U"},
    {"EditMenu", "UntitledMenu5", "-", ""},
    {"EditMenu", "EditCut", "Ausschneiden", "Ctrl+X"},
    {"EditMenu", "EditCopy", "Kopieren", "Ctrl+C"},
    {"EditMenu", "EditPaste", "Einfügen", "Ctrl+V"},
    {"EditMenu", "EditClear", "Löschen", "Ctrl+Alt+D"},
    {"EditMenu", "UntitledMenu4", "-", ""},
    {"EditMenu", "BearbeitenNeuanlage", "Neuanlage", "Ctrl+N"},
    {"EditMenu", "UntitledItem", "-", ""},
    {"EditMenu", "BearbeitenMarkierungaufheben", "Markierung aufheben", ""},
    {"EditMenu", "BearbeitenAllesmarkieren", "Alles markieren", "Ctrl+A"},
    {"EditMenu", "UntitledMenu3", "-", ""},
    {"EditMenu", "BearbeitenSuchen", "Suchen...", "Ctrl+F"},
    {"EditMenu", "BearbeitenErsetzen", "Ersetzen...", "Ctrl+H"},
    {"EditMenu", "Untitled1", "", ""},
    {"", "ListenMenu", "Listen", ""},
    {"ListenMenu", "ListenAdressen", "Kunden", ""},
    {"ListenMenu", "ListenAngebote", "Angebote", ""},
    {"ListenMenu", "ListenAuftraege", "Aufträge", ""},
    {"ListenMenu", "ListenRechnungen", "Rechnungen", ""},
    {"ListenMenu", "ListenArtikel", "Artikel", ""},
    {"ListenMenu", "UntitledItem01", "Objekte", ""},
    {"ListenMenu", "ListenKalkulation", "Kalkulation", ""},
    {"ListenKalkulation", "Kalkulationsfensteranzeige", "Muster", "", Art::Kalkulation},
    {"", "FensterMenu", "Fenster", ""},
    {"FensterMenu", "FensterAllenachvornebringen", "Alle nach vorne bringen", ""},
    {"FensterMenu", "DateiFensterzurücksetzen", "Fenster zurücksetzen", "Ctrl+Shift+W"},
    {"FensterMenu", "FensterFensterliste", "Fensterliste", ""},
    {"", "EinstellungenMenu", "Einstellungen", ""},
    {"EinstellungenMenu", "DateiEinstellungen", "Einstellungen", "Ctrl+,"},
    {"EinstellungenMenu", "EinstellungenBenutzerkonto", "Benutzerkonto", ""},
    {"EinstellungenMenu", "EinstellungenBenutzerverwaltung", "Benutzerverwaltung", ""},
    {"EinstellungenMenu", "ListenBasiswerte", "Basiswerte", ""},
    {"ListenBasiswerte", "BasiswerteNummernarten", "Nummernarten", ""},
    {"ListenBasiswerte", "BasiswerteFormate", "Formate", ""},
    {"ListenBasiswerte", "BasiswertePapiere", "Papiere", ""},
    {"ListenBasiswerte", "BasiswerteVersandarten", "Versandarten", ""},
    {"ListenBasiswerte", "BasiswerteEinheiten", "Einheiten", ""},
    {"ListenBasiswerte", "BasiswerteWarengruppen", "Warengruppen", ""},
    {"ListenBasiswerte", "BasiswerteIndigoFarben", "Indigo-Farben", ""},
    {"ListenBasiswerte", "BasiswerteOffsetFarben", "Offset-Farben", ""},
    {"ListenBasiswerte", "Variablenformate", "Variablenformate", ""},
    {"EinstellungenMenu", "ListenObjekte", "Maschinen", ""},
    {"EinstellungenMenu", "EinstellungenFensterliste", "Fensterliste", ""},
    {"", "HilfeMenu", "Hilfe", ""},
    {"HilfeMenu", "HilfeMERIXOnlineHilfe", "MERIX-Hilfe", "Ctrl+?"},
    {"HilfeMenu", "HilfeSuchenachAktualisierungen", "Suche nach Aktualisierungen", ""},
    {"HilfeMenu", "HilfeFehlerreport", "Fehler-Report", ""},
    {"HilfeMenu", "HilfeEntwicklungsVorschlag", "Entwicklungs-Vorschlag", ""},
    {"", "Untitled2", "", ""},
};

// Relies on the Qt type information, so a subclass is recognised here only if it declares
// Q_OBJECT.
Art ArtVon(const Menueeintrag* item) {
    if (qobject_cast<const Beendenmenuepunkt*>(item)) return Art::Beenden;
    if (qobject_cast<const Mandantenmenuepunkt*>(item)) return Art::Mandant;
    if (qobject_cast<const Kalkulationsmenuepunkt*>(item)) return Art::Kalkulation;
    // Compares the exact class, not the inheritance: an item of some further subclass fails here
    // instead of passing as a plain entry. The check is not fatal, so the comparison of the row
    // still goes on.
    EXPECT_EQ(item->metaObject(), &Menueeintrag::staticMetaObject) << item->Name().toStdString();
    return Art::Eintrag;
}

// Walks depth first and appends each item before it descends, which gives the order of the table:
// "DateiExportieren", its two children, then "DateiImportieren". The starting item itself is not
// added, and an item without children ends the descent.
void Sammeln(const Menueeintrag* eltern, std::vector<const Menueeintrag*>& alle) {
    for (int i = 0; i < eltern->Count(); ++i) {
        alle.push_back(eltern->Item(i));
        Sammeln(eltern->Item(i), alle);
    }
}

TEST(MenuBar1, HoldsEveryItemWithItsCaptionShortcutAndKind) {
    const MenuBar1& leiste = MenuBar1::Instanz();
    std::vector<const Menueeintrag*> alle;
    Sammeln(&leiste, alle);
    // Must stop the test on a difference, because the loop below runs over the items and uses the
    // same index into the table.
    ASSERT_EQ(alle.size(), std::size(kMenueleiste));

    for (std::size_t i = 0; i < alle.size(); ++i) {
        const Erwartet& e = kMenueleiste[i];
        const Menueeintrag* item = alle[i];
        // Names the expected row in each failure, since the checks below are the same for every
        // item.
        SCOPED_TRACE(e.Name);
        EXPECT_EQ(item->Name(), QString::fromUtf8(e.Name));
        // The parent of a top-level menu is the bar itself, which the table writes as an empty
        // name.
        const QString eltern =
            item->Elternteil() == &leiste ? QString() : item->Elternteil()->Name();
        EXPECT_EQ(eltern, QString::fromUtf8(e.Eltern));
        EXPECT_EQ(item->Text(), QString::fromUtf8(e.Text));
        EXPECT_EQ(item->KeyboardShortcut(), QString::fromUtf8(e.Shortcut));
        EXPECT_EQ(ArtVon(item), e.Typ);
        // The client entry and the calculation entry are the templates of the bar and carry index
        // 0; every other item has -1.
        const bool vorlage = e.Typ == Art::Mandant || e.Typ == Art::Kalkulation;
        EXPECT_EQ(item->Index(), vorlage ? 0 : -1);
        // These values are the same for every item, so they are no columns of the table. An item
        // that should start out checked, hidden or with a tag would need one.
        EXPECT_TRUE(item->AutoEnable());
        EXPECT_FALSE(item->Checked());
        EXPECT_FALSE(item->Tag().isValid());
        EXPECT_TRUE(item->Visible());
        // Only the caption "-" makes a separator; the items with an empty caption, such as
        // "Untitled0", are none. The string_view compares the characters, where == on two char
        // pointers would compare addresses.
        EXPECT_EQ(item->IstSeparator(), e.Text == std::string_view("-"));
    }
}

TEST(MenuBar1, IsBuiltOnceAndFindsItemsBelowTheirMenu) {
    MenuBar1& leiste = MenuBar1::Instanz();
    // Compares addresses: a second call must return the same object, not an equal one.
    EXPECT_EQ(&MenuBar1::Instanz(), &leiste);
    const struct {
        const char* Name;
        const char* Menue;
    } faelle[] = {
        {"ListenKalkulation", "ListenMenu"},
        {"DateiMandanten", "FileMenu"},
        {"Mandanteneintrag", "FileMenu"},
        {"Kalkulationsfensteranzeige", "ListenMenu"},
    };
    // The search must go below the first level. "Mandanteneintrag" lies two steps under its menu,
    // and the climb goes from it to "DateiMandanten" and on to "FileMenu", whose parent is the
    // bar.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        const Menueeintrag* item = leiste.Finden(QString::fromUtf8(fall.Name));
        // Stops before the climb, which would otherwise follow a null pointer.
        ASSERT_TRUE(item);
        while (item->Elternteil() != &leiste) item = item->Elternteil();
        EXPECT_EQ(item->Name(), QString::fromUtf8(fall.Menue));
    }
}

TEST(MenuBar1, TheFrameShowsTheSixMenusAndTheirShortcuts) {
    Rahmenfenster rahmen;
    MenuBar1& leiste = MenuBar1::Instanz();
    // The frame's own menu bar has to be filled before its actions can be read below.
    leiste.Anbringen(rahmen.menuBar());
    // The table has seven top-level items, but "Untitled2" has no caption and must stay hidden,
    // which leaves six. The list comparison checks their order as well.
    QStringList sichtbar;
    for (QAction* menu : rahmen.menuBar()->actions())
        if (menu->isVisible()) sichtbar << menu->text();
    EXPECT_EQ(sichtbar,
              (QStringList{"Datei", "Bearbeiten", "Listen", "Fenster", "Einstellungen", "Hilfe"}));
    // "Löschen" answers Ctrl+Alt+D, not the Delete key alone.
    EXPECT_EQ(leiste.Finden("EditClear")->Aktion()->shortcut(),
              QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D));
    // The table holds the text "Ctrl+,"; here the action must answer the real key.
    EXPECT_EQ(leiste.Finden("DateiEinstellungen")->Aktion()->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_Comma));
    // The question mark is expected as a key of its own, with Ctrl but without Shift as a
    // modifier.
    EXPECT_EQ(leiste.Finden("HilfeMERIXOnlineHilfe")->Aktion()->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_Question));
    // The first action of the bar is "Datei", as in the first row of the table.
    QMenu* datei = rahmen.menuBar()->actions()[0]->menu();
    ASSERT_TRUE(datei);
    EXPECT_TRUE(datei->actions()[0]->isSeparator()) << "Datei begins with a separator";
    // The last action belongs to "Untitled0", the final child of "FileMenu": it exists in the menu
    // but is hidden.
    EXPECT_FALSE(datei->actions().last()->isVisible()) << "the item without caption shows nothing";
}

}  // namespace
}  // namespace merix
