/*
 * Builds the program's single menu bar from a constant table. The first call of Instanz creates
 * the bar, its constructor runs one step per top-level menu, and each step has MenueBauen walk the
 * whole table and pick out the rows of its menu. A row names its parent by a path of names, so a
 * top-level row must stand before the rows below it and a holder before the items inside it.
 * Names, texts, shortcuts and item classes are set here, but no command is attached.
 */
#include "app/MenuBar1.h"

#include <QCoreApplication>

#include "controls/Kalkulationsmenuepunkt.h"
#include "controls/Mandantenmenuepunkt.h"
#include "platform/gui/Beendenmenuepunkt.h"

namespace merix {

namespace {

// Decides two things for a row: the class Neu creates and the setters MenueBauen calls. Menue rows
// take a branch of their own and do not reach Neu, Halter rows get no shortcut call, and the two
// template kinds are given index 0.
enum class Art {
    Menue,        // a top-level menu
    Eintrag,      // an item, shortcut set (possibly empty)
    Halter,       // a submenu holder or separator: no shortcut set
    Beenden,      // the quit item
    Mandant,      // template of the client submenu
    Kalkulation,  // template of the costing submenu
};

// One row of the table, its strings read as UTF-8 because names as well as texts hold umlauts.
// Name is also the step by which rows below find their parent, so renaming a menu or holder means
// changing Eltern in the rows under it.
struct Zeile {
    const char* Eltern;  // "Menu" or "Menu/Holder"; empty for a top-level menu
    const char* Name;
    const char* Text;
    const char* Shortcut;
    Art Typ;
};

// The tree in bar order; within a menu an item follows its holder.
constexpr Zeile kBaum[] = {
    {"", "FileMenu", "Datei", "", Art::Menue},
    {"FileMenu", "UntitledSeparator", "-", "", Art::Halter},
    {"FileMenu", "DateiÖffnen", "Öffnen", "Ctrl+O", Art::Eintrag},
    {"FileMenu", "DateiSpeichern", "Speichern", "Ctrl+S", Art::Eintrag},
    {"FileMenu", "DateiSpeichernunter", "Speichern unter", "Ctrl+Shift+S", Art::Eintrag},
    {"FileMenu", "DateiExportieren", "Exportieren", "", Art::Halter},
    {"FileMenu/DateiExportieren", "ExportierenListeninhaltealsTabText", "Listeninhalte als CSV", "",
     Art::Eintrag},
    {"FileMenu/DateiExportieren", "ExportierenPDFExport", "PDF-Export", "", Art::Eintrag},
    {"FileMenu", "DateiImportieren", "Importieren", "", Art::Halter},
    {"FileMenu/DateiImportieren", "ImportierenKundendaten", "Kundendaten", "", Art::Eintrag},
    {"FileMenu", "DateiDatensicherung", "Datensicherung...", "", Art::Eintrag},
    {"FileMenu", "DateiAuswertungen", "Auswertungen...", "", Art::Eintrag},
    {"FileMenu", "DateiMandanten", "Mandanten", "", Art::Halter},
    {"FileMenu/DateiMandanten", "Mandanteneintrag", "dummy", "", Art::Mandant},
    {"FileMenu", "UntitledMenu7", "-", "", Art::Halter},
    {"FileMenu", "DateiSchliessen", "Schließen", "Ctrl+W", Art::Eintrag},
    {"FileMenu", "FileQuit", "Beenden", "Ctrl+Q", Art::Beenden},
    {"FileMenu", "Untitled0", "", "", Art::Eintrag},

    {"", "EditMenu", "Bearbeiten", "", Art::Menue},
    {"EditMenu", "EditUndo", "Rückgängig", "Ctrl+Z", Art::Eintrag},
    {"EditMenu", "BearbeitenAktualisieren", "Aktualisieren", "Ctrl+U", Art::Eintrag},
    {"EditMenu", "UntitledMenu5", "-", "", Art::Halter},
    {"EditMenu", "EditCut", "Ausschneiden", "Ctrl+X", Art::Eintrag},
    {"EditMenu", "EditCopy", "Kopieren", "Ctrl+C", Art::Eintrag},
    {"EditMenu", "EditPaste", "Einfügen", "Ctrl+V", Art::Eintrag},
    {"EditMenu", "EditClear", "Löschen", "Ctrl+Alt+D", Art::Eintrag},
    {"EditMenu", "UntitledMenu4", "-", "", Art::Halter},
    {"EditMenu", "BearbeitenNeuanlage", "Neuanlage", "Ctrl+N", Art::Eintrag},
    {"EditMenu", "UntitledItem", "-", "", Art::Halter},
    {"EditMenu", "BearbeitenMarkierungaufheben", "Markierung aufheben", "", Art::Eintrag},
    {"EditMenu", "BearbeitenAllesmarkieren", "Alles markieren", "Ctrl+A", Art::Eintrag},
    {"EditMenu", "UntitledMenu3", "-", "", Art::Halter},
    {"EditMenu", "BearbeitenSuchen", "Suchen...", "Ctrl+F", Art::Eintrag},
    {"EditMenu", "BearbeitenErsetzen", "Ersetzen...", "Ctrl+H", Art::Eintrag},
    {"EditMenu", "Untitled1", "", "", Art::Eintrag},

    {"", "ListenMenu", "Listen", "", Art::Menue},
    {"ListenMenu", "ListenAdressen", "Kunden", "", Art::Eintrag},
    {"ListenMenu", "ListenAngebote", "Angebote", "", Art::Eintrag},
    {"ListenMenu", "ListenAuftraege", "Aufträge", "", Art::Eintrag},
    {"ListenMenu", "ListenRechnungen", "Rechnungen", "", Art::Eintrag},
    {"ListenMenu", "ListenArtikel", "Artikel", "", Art::Eintrag},
    {"ListenMenu", "UntitledItem01", "Objekte", "", Art::Eintrag},
    {"ListenMenu", "ListenKalkulation", "Kalkulation", "", Art::Halter},
    {"ListenMenu/ListenKalkulation", "Kalkulationsfensteranzeige", "Muster", "", Art::Kalkulation},

    {"", "FensterMenu", "Fenster", "", Art::Menue},
    {"FensterMenu", "FensterAllenachvornebringen", "Alle nach vorne bringen", "", Art::Eintrag},
    {"FensterMenu", "DateiFensterzurücksetzen", "Fenster zurücksetzen", "Ctrl+Shift+W",
     Art::Eintrag},
    {"FensterMenu", "FensterFensterliste", "Fensterliste", "", Art::Halter},

    {"", "EinstellungenMenu", "Einstellungen", "", Art::Menue},
    {"EinstellungenMenu", "DateiEinstellungen", "Einstellungen", "Ctrl+,", Art::Eintrag},
    {"EinstellungenMenu", "EinstellungenBenutzerkonto", "Benutzerkonto", "", Art::Eintrag},
    {"EinstellungenMenu", "EinstellungenBenutzerverwaltung", "Benutzerverwaltung", "",
     Art::Eintrag},
    {"EinstellungenMenu", "ListenBasiswerte", "Basiswerte", "", Art::Halter},
    {"EinstellungenMenu/ListenBasiswerte", "BasiswerteNummernarten", "Nummernarten", "",
     Art::Eintrag},
    {"EinstellungenMenu/ListenBasiswerte", "BasiswerteFormate", "Formate", "", Art::Eintrag},
    {"EinstellungenMenu/ListenBasiswerte", "BasiswertePapiere", "Papiere", "", Art::Eintrag},
    {"EinstellungenMenu/ListenBasiswerte", "BasiswerteVersandarten", "Versandarten", "",
     Art::Eintrag},
    {"EinstellungenMenu/ListenBasiswerte", "BasiswerteEinheiten", "Einheiten", "", Art::Eintrag},
    {"EinstellungenMenu/ListenBasiswerte", "BasiswerteWarengruppen", "Warengruppen", "",
     Art::Eintrag},
    {"EinstellungenMenu/ListenBasiswerte", "BasiswerteIndigoFarben", "Indigo-Farben", "",
     Art::Eintrag},
    {"EinstellungenMenu/ListenBasiswerte", "BasiswerteOffsetFarben", "Offset-Farben", "",
     Art::Eintrag},
    {"EinstellungenMenu/ListenBasiswerte", "Variablenformate", "Variablenformate", "",
     Art::Eintrag},
    {"EinstellungenMenu", "ListenObjekte", "Maschinen", "", Art::Eintrag},
    {"EinstellungenMenu", "EinstellungenFensterliste", "Fensterliste", "", Art::Eintrag},

    {"", "HilfeMenu", "Hilfe", "", Art::Menue},
    {"HilfeMenu", "HilfeMERIXOnlineHilfe", "MERIX-Hilfe", "Ctrl+?", Art::Eintrag},
    {"HilfeMenu", "HilfeSuchenachAktualisierungen", "Suche nach Aktualisierungen", "",
     Art::Eintrag},
    {"HilfeMenu", "HilfeFehlerreport", "Fehler-Report", "", Art::Eintrag},
    {"HilfeMenu", "HilfeEntwicklungsVorschlag", "Entwicklungs-Vorschlag", "", Art::Eintrag},

    {"", "Untitled2", "", "", Art::Menue},
};

// Returns a bare item; name, text and place in the tree are set by MenueBauen. The switch lists
// each Art and has no default, so that a compiler can warn when a new kind has no case. Kinds
// without a class of their own leave the switch and become a plain Menueeintrag.
Menueeintrag* Neu(Art art) {
    switch (art) {
        case Art::Beenden:
            return new Beendenmenuepunkt;
        case Art::Mandant:
            return new Mandantenmenuepunkt;
        case Art::Kalkulation:
            return new Kalkulationsmenuepunkt;
        case Art::Menue:
        case Art::Eintrag:
        case Art::Halter:
            break;
    }
    return new Menueeintrag;
}

}  // namespace

// The lambda runs once, on the first call. The application object must exist by then, or the bar
// would get no parent to delete it, and the reference must not be used after the application
// object is gone.
MenuBar1& MenuBar1::Instanz() {
    // Owned by the application, so that it goes before the widgets' runtime
    // does.
    static MenuBar1* leiste = [] {
        auto* neu = new MenuBar1;
        neu->setParent(QCoreApplication::instance());
        return neu;
    }();
    return *leiste;
}

// The order of these calls sets the order of the menus on the bar; moving a whole menu within the
// table does not. The steps do not depend on each other, since parents are looked up only inside
// the menu being built.
MenuBar1::MenuBar1() {
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
    Untitled6();
}

// The argument must equal the Name of an Art::Menue row. A name that occurs nowhere in the table
// builds nothing and reports nothing.
void MenuBar1::Untitled0() {
    MenueBauen("FileMenu");
}
void MenuBar1::Untitled1() {
    MenueBauen("EditMenu");
}
void MenuBar1::Untitled2() {
    MenueBauen("ListenMenu");
}
void MenuBar1::Untitled3() {
    MenueBauen("FensterMenu");
}
void MenuBar1::Untitled4() {
    MenueBauen("EinstellungenMenu");
}
void MenuBar1::Untitled5() {
    MenueBauen("HilfeMenu");
}
// Untitled2 is here the table name of the menu without caption, not the step of that name, which
// builds ListenMenu.
void MenuBar1::Untitled6() {
    MenueBauen("Untitled2");
}

// Appends the rows of one menu in table order, which is thus the order of the items the user sees.
// For FileMenu, the row Mandanteneintrag has the path FileMenu/DateiMandanten: the first step
// finds the menu on the bar, the second the holder in it, and the item is appended there.
void MenuBar1::MenueBauen(const char* menuName) {
    const QString menu = QString::fromUtf8(menuName);
    for (const Zeile& zeile : kBaum) {
        const QString name = QString::fromUtf8(zeile.Name);
        const QString eltern = QString::fromUtf8(zeile.Eltern);
        // Top-level rows end in this branch whether they match or not, so their empty Eltern is
        // never taken for a path.
        if (zeile.Typ == Art::Menue) {
            if (name != menu) continue;
            auto* oben = new Menueeintrag(name, QString::fromUtf8(zeile.Text));
            oben->SetAutoEnable(true);
            oben->SetVisible(true);
            oben->SetKeyboardShortcut(QString());
            Append(oben);
            continue;
        }
        const QStringList pfad = eltern.split(QLatin1Char('/'));
        // The first step is the top-level menu at whatever depth the row lies, so comparing it
        // alone takes in submenu items too. first() is valid because split returns at least one
        // part, even for an empty string.
        if (pfad.first() != menu) continue;

        Menueeintrag* eintrag = Neu(zeile.Typ);
        eintrag->SetName(name);
        eintrag->SetAutoEnable(true);
        if (zeile.Typ == Art::Mandant || zeile.Typ == Art::Kalkulation) eintrag->SetIndex(0);
        eintrag->SetText(QString::fromUtf8(zeile.Text));
        eintrag->SetVisible(true);
        if (zeile.Typ != Art::Halter)
            eintrag->SetKeyboardShortcut(QString::fromUtf8(zeile.Shortcut));

        // The parent is found level by level from the bar.
        Menueeintrag* elternteil = this;
        // Each name on the path must have been appended by an earlier row; the loop has no branch
        // for a step that is not found.
        for (const QString& stufe : pfad) elternteil = elternteil->Child(stufe);
        elternteil->Append(eintrag);
    }
}

}  // namespace merix
