/*
 * Tests the list of variables and formatting codes in a real window: its tree of folders and
 * leaves, the text a dragged leaf carries, the insertion by double click and the height of wrapped
 * rows. Oeffnen finds a row by its captions and opens the folders above it, Ziehen and the
 * double-click helper act on that row with simulated mouse events, and Zeilen takes a snapshot of
 * the tree for comparison. The font folder draws on a global font menu, so each test installs its
 * own menu before it builds the list.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextLayout>
#include <optional>

#include "controls/Schriftenmenue.h"
#include "documents/gui/VariablenFormatierung.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Listenzeichner.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Ziehen.h"
#include "preferences/Prefs.h"
#include "testkit/Ausgabe.h"
#include "testkit/Ereignisse.h"
#include "testkit/Testdatenbank.h"
#include "testkit/Ziehhilfen.h"

namespace merix {
namespace {

using Merixmodul::VariablenFormatierung;

// Each row as its caption and tag, indented by its depth.
QStringList Zeilen(const Listenfeld& liste) {
    // Two spaces for each level: a leaf at depth 2 such as Zentriert reads "    Zentriert|\ce#".
    QStringList zeilen;
    for (int i = 0; i < liste.ListCount(); ++i)
        zeilen << QString(liste.Tiefe(i) * 2, u' ') + liste.Cell(i, 0) + u'|' +
                      liste.CellTag(i, 0).toString();
    return zeilen;
}

// The row at the end of a path of captions, opening the folders on the way;
// -1 when a caption is not there.
int Oeffnen(Listenfeld& liste, const QStringList& pfad) {
    // Starting at -1 makes the first search begin at row 0 and leaves nothing to expand before it.
    int zeile = -1;
    for (int tiefe = 0; tiefe < pfad.size(); ++tiefe) {
        // Opens the parent before its children are searched. The last caption of the path is not
        // opened itself, so a folder can be returned closed.
        if (zeile >= 0) liste.SetExpanded(zeile, true);
        int gefunden = -1;
        // A row shallower than the wanted depth ends the parent's subtree. For Variablen/Gruppe
        // the search starts below row 0 at depth 1, passes over the depth 2 rows of an open
        // Angebot, and would stop at Formatierung, which has depth 0.
        for (int i = zeile + 1; i < liste.ListCount() && liste.Tiefe(i) >= tiefe; ++i)
            if (liste.Tiefe(i) == tiefe && liste.Cell(i, 0) == pfad[tiefe]) {
                gefunden = i;
                break;
            }
        if (gefunden < 0) return -1;
        zeile = gefunden;
    }
    return zeile;
}

// What a drag of the row by the user carries as text; nothing when no drag
// starts.
std::optional<QString> Ziehen(Listenfeld& liste, int zeile) {
    std::optional<QString> text;
    // The handler takes the place of the real drag and records its text. If it is not called, the
    // result stays empty, which differs from a drag without text, recorded as "(kein Text)".
    Ziehen::Installieren([&](QWidget*, const Ziehobjekt& objekt) {
        text = objekt.TextAvailable() ? objekt.Text() : QStringLiteral("(kein Text)");
        return Qt::CopyAction;
    });
    const QModelIndex index = liste.Modell()->index(zeile, 0);
    // The row must be in view, or the mouse position computed from its rectangle would miss the
    // viewport.
    liste.scrollTo(index);
    const QPoint p = liste.visualRect(index).center() + QPoint(40, 0);
    test::MitDerMausZiehen(liste.viewport(), p);
    // The handler refers to the local variable by reference, so it has to go before the function
    // returns.
    Ziehen::Installieren(nullptr);
    return text;
}

// A stand-in font menu as the start-up builds it: a family of one face as an
// item of its own, a family of several as a submenu of PostScript names.
void Schriften() {
    auto menue = std::make_unique<Menueeintrag>(QString(), QStringLiteral("Schriftart"));
    auto* einzel = new Menueeintrag(QStringLiteral("Schriftschnitt"), QStringLiteral("Einzel"));
    // Tag and caption differ here on purpose of the check: the list is expected to give
    // \FT[Einzel], which shows that its code follows the caption and not the tag.
    einzel->SetTag(QStringLiteral("Einzel-Book"));
    auto* familie = new Menueeintrag(QStringLiteral("Schriftfamilie"), QStringLiteral("Drei"));
    for (const char* name : {"Drei-Regular", "Drei-Bold", "Drei-Italic"}) {
        auto* schnitt = new Menueeintrag(QStringLiteral("Schriftschnitt"), QString::fromUtf8(name));
        schnitt->SetTag(QString::fromUtf8(name));
        familie->Append(schnitt);
    }
    menue->Append(einzel);
    menue->Append(familie);
    PDFfontModul::SchriftenmenueSetzen(std::move(menue));
}

TEST(VariablenFormatierung, OrdnerEntstehenBeimOeffnenUndNurBlaetterZiehen) {
    test::Testdatenbank datenbank;
    // The client's catalogue plays no part: the list shows the built-in one.
    Prefs::PrefSetString(QStringLiteral("Variablendefinitionen"), true, false,
                         QStringLiteral("<Variablen><Gruppe Bezeichnung=\"Eigene\">"
                                        "<Variable Bezeichnung=\"X\" Kennung=\"xxx\" "
                                        "Sorte=\"Text\"/></Gruppe></Variablen>"));
    Schriften();
    auto* fenster = new Fenster(Fenster::Rahmenart::Palette);
    fenster->resize(300, 600);
    auto* liste = new VariablenFormatierung(fenster);
    liste->Platzieren(0, 0, 300, 600);
    fenster->Oeffnen();

    // Before anything is opened the list holds just the two roots; the rows below them come with
    // the opening.
    EXPECT_EQ(Zeilen(*liste), (QStringList{"Variablen|Main", "Formatierung|Main"}));
    liste->SetExpanded(0, true);
    QStringList gruppen;
    for (int i = 1; i < liste->ListCount() && liste->Tiefe(i) == 1; ++i)
        gruppen << liste->Cell(i, 0);
    EXPECT_EQ(gruppen, (QStringList{"Angebot", "Auftrag", "Ansprechpartner", "Kunde", "Mitarbeiter",
                                    "Gruppe", "Position", "Rechnung", "Allgemein"}));

    struct Fall {
        QStringList Pfad;
        std::optional<QString> Gezogen;  // nothing: no drag starts
    };
    // The cases share one list, and folders opened by one case stay open for the next. The
    // snapshot taken afterwards relies on this, so dropping a case can change which rows it
    // contains.
    const Fall faelle[] = {
        {{"Variablen"}, std::nullopt},
        {{"Formatierung"}, std::nullopt},
        {{"Variablen", "Angebot"}, std::nullopt},
        {{"Variablen", "Angebot", "Titel"}, "<otl>"},
        // The group named like the element is a group like the others.
        {{"Variablen", "Gruppe"}, std::nullopt},
        {{"Variablen", "Gruppe", "Name"}, "<gnm>"},
        {{"Formatierung", "Ausrichtung"}, std::nullopt},
        {{"Formatierung", "Ausrichtung", "Zentriert"}, "\\ce#"},
        {{"Formatierung", "Auszeichnung"}, std::nullopt},
        {{"Formatierung", "Auszeichnung", "Textgröße"}, "\\FS[10]"},
        {{"Formatierung", "Auszeichnung", "Grundlinienverschiebung"}, "\\TR[0]"},
        {{"Formatierung", "Schriftart"}, std::nullopt},
        {{"Formatierung", "Schriftart", "Einzel"}, "\\FT[Einzel]"},
        {{"Formatierung", "Schriftart", "Drei"}, std::nullopt},
        {{"Formatierung", "Schriftart", "Drei", "Drei-Bold"}, "\\FT[Drei-Bold]"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Pfad.join(u'/').toStdString());
        const int zeile = Oeffnen(*liste, fall.Pfad);
        // Oeffnen returns -1 for a missing caption, which must not go on into the drag as a row.
        ASSERT_GE(zeile, 0);
        EXPECT_EQ(Ziehen(*liste, zeile), fall.Gezogen);
    }

    // Everything is open now; closed and opened again, each row is there
    // once, as it was.
    const QStringList offen = Zeilen(*liste);
    // Compares from the second root to the end, which leaves the rows of the variable catalogue
    // out of the expected text.
    EXPECT_EQ(offen.mid(offen.indexOf(QStringLiteral("Formatierung|Main"))),
              (QStringList{
                  "Formatierung|Main",
                  "  Ausrichtung|Formatwahl",
                  "    Linksbündig|\\le#",
                  "    Zentriert|\\ce#",
                  "    Rechtsbündig|\\re#",
                  "    Blocksatz|\\ju#",
                  "  Auszeichnung|Formatwahl",
                  "    Unterstrichen|\\ul#",
                  "    Durchgestrichen|\\st#",
                  "    Unter- und durchgestrichen|\\us#",
                  "    Textgröße|\\FS[10]",
                  "    Zeilenabstand|\\LD[12]",
                  "    Grundlinienverschiebung|\\TR[0]",
                  "  Schriftart|Schriftenliste",
                  "    Einzel|\\FT[Einzel]",
                  "    Drei|Schriftfamilie",
                  "      Drei-Regular|\\FT[Drei-Regular]",
                  "      Drei-Bold|\\FT[Drei-Bold]",
                  "      Drei-Italic|\\FT[Drei-Italic]",
              }));
    EXPECT_EQ(offen.count(QStringLiteral("      Drei-Bold|\\FT[Drei-Bold]")), 1);
    EXPECT_EQ(offen.count(QStringLiteral("    Titel|<otl>")), 1);
    // Inner folders are closed before the roots. The other way round, Oeffnen would open a closed
    // root again on its way to the inner folder, and the two-row check below would fail.
    for (const QStringList& pfad :
         {QStringList{"Variablen", "Angebot"}, QStringList{"Formatierung", "Schriftart", "Drei"},
          QStringList{"Variablen"}, QStringList{"Formatierung"}}) {
        const int zeile = Oeffnen(*liste, pfad);
        liste->SetExpanded(zeile, false);
    }
    EXPECT_EQ(Zeilen(*liste), (QStringList{"Variablen|Main", "Formatierung|Main"}));
    // One leaf for each folder opened before is enough, as Oeffnen opens the whole path above it.
    for (const QStringList& pfad :
         {QStringList{"Variablen", "Angebot", "Titel"}, QStringList{"Variablen", "Gruppe", "Name"},
          QStringList{"Formatierung", "Ausrichtung", "Zentriert"},
          QStringList{"Formatierung", "Auszeichnung", "Textgröße"},
          QStringList{"Formatierung", "Schriftart", "Drei", "Drei-Bold"}})
        Oeffnen(*liste, pfad);
    EXPECT_EQ(Zeilen(*liste), offen);

    fenster->Schliessen();
    test::Abarbeiten();
    // The font menu is global, so it is taken away again for the tests that follow.
    PDFfontModul::SchriftenmenueSetzen(nullptr);
}

// Placed as the form editors place it, the list shows every name whole: a
// name wider than the list goes on in a second line of its row.
// A double click on a leaf puts its code into the text field last typed in,
// at its cursor, in the window beside the list or behind the palette; a
// folder's double click inserts nothing.
TEST(VariablenFormatierung, EinDoppelklickFuegtDenCodeInsLetzteTextfeldEin) {
    test::Testdatenbank datenbank;
    Schriften();
    auto* fenster = new Fenster(Fenster::Rahmenart::Dokument);
    fenster->resize(600, 600);
    auto* liste = new VariablenFormatierung(fenster);
    liste->Platzieren(0, 0, 300, 600);
    auto* feld = new QLineEdit(fenster);
    feld->setGeometry(320, 10, 200, 22);
    auto* bereich = new QPlainTextEdit(fenster);
    bereich->setGeometry(320, 40, 200, 100);
    fenster->Oeffnen();
    fenster->show();
    // Keyboard focus needs an active window; the insertion and the hasFocus check both depend on
    // it.
    QApplication::setActiveWindow(fenster->window());
    test::Abarbeiten();
    const auto doppelklick = [&](int zeile) {
        const QModelIndex index = liste->Modell()->index(zeile, 0);
        liste->scrollTo(index);
        const QPoint p = liste->visualRect(index).center();
        // A real double click begins with a plain click, so whatever that does to selection or
        // focus happens first here too.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, p);
        test::Abarbeiten();
    };
    feld->setFocus();
    QTest::keyClicks(feld, QStringLiteral("Zu "));
    // "Zu " has three characters, so position 3 is its end and the code is expected right behind
    // the blank.
    feld->setCursorPosition(3);
    doppelklick(Oeffnen(*liste, {"Formatierung", "Ausrichtung", "Zentriert"}));
    EXPECT_EQ(feld->text(), QStringLiteral("Zu \\ce#"));
    EXPECT_TRUE(feld->hasFocus()) << "typing goes on in the field";

    // Nothing is typed in this field before the double click; having the focus last is enough to
    // make it the target.
    bereich->setFocus();
    doppelklick(Oeffnen(*liste, {"Formatierung"}));
    EXPECT_TRUE(bereich->toPlainText().isEmpty()) << "a folder inserts nothing";
    // Oeffnen sets the folder to open explicitly, so it does not matter whether the double click
    // before has toggled it.
    doppelklick(Oeffnen(*liste, {"Formatierung", "Ausrichtung", "Zentriert"}));
    EXPECT_EQ(bereich->toPlainText(), QStringLiteral("\\ce#"));
    // The field used earlier must stay as it was: the code goes into one field and not into both.
    EXPECT_EQ(feld->text(), QStringLiteral("Zu \\ce#"));
    fenster->Schliessen();
    test::Abarbeiten();
}

// Lays out each caption a second time with QTextLayout, in the width the row leaves for text, and
// counts the lines. The row the list shows must be at least that many font heights tall; a smaller
// one would cut the name off.
TEST(VariablenFormatierung, LangeNamenStehenGanzInIhrerZeile) {
    test::Testdatenbank datenbank;
    auto menue = std::make_unique<Menueeintrag>(QString(), QStringLiteral("Schriftart"));
    auto* familie =
        new Menueeintrag(QStringLiteral("Schriftfamilie"), QStringLiteral("DejaVu Sans Condensed"));
    for (const char* name : {"DejaVuSansCondensed", "DejaVuSansCondensed-BoldOblique"})
        familie->Append(
            new Menueeintrag(QStringLiteral("Schriftschnitt"), QString::fromUtf8(name)));
    menue->Append(familie);
    PDFfontModul::SchriftenmenueSetzen(std::move(menue));
    auto* fenster = new Fenster(Fenster::Rahmenart::Dokument);
    fenster->resize(900, 440);
    auto* liste = new VariablenFormatierung(fenster);
    liste->Platzieren(20, 14, 222, 406);
    fenster->Oeffnen();
    // ListCount is read anew in each round, and opened children stand below their folder, so one
    // pass also reaches nested folders such as a font family.
    for (int i = 0; i < liste->ListCount(); ++i)
        if (liste->RowIsFolder(i) && !liste->Expanded(i)) liste->SetExpanded(i, true);
    test::Abarbeiten();

    const QFontMetrics metrik(liste->font());
    // Qt's item delegates keep the focus frame margin plus one pixel free on both sides of the
    // text. With a margin of 2 that makes 2 * (2 + 1) = 6 pixels.
    const int rand =
        2 * (liste->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, liste) + 1);
    int umbrochen = 0;
    for (int i = 0; i < liste->ListCount(); ++i) {
        const QString text = liste->Cell(i, 0);
        SCOPED_TRACE(text.toStdString());
        // A root is already indented by one step, so a row at depth 2 loses three steps of width.
        const int einzug = (liste->Tiefe(i) + 1) * Listenzeichner::kEinzug;
        QTextLayout satz(text, liste->font());
        QTextOption umbruch;
        // Font names such as DejaVuSansCondensed-BoldOblique have no blanks, so a break inside a
        // word has to be allowed.
        umbruch.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        satz.setTextOption(umbruch);
        satz.beginLayout();
        int zeilen = 0;
        const int breite = liste->columnWidth(0) - einzug - rand;
        // createLine gives an invalid line once the text is used up. Each line needs its width
        // before the next is created, because the width decides where the next one starts.
        for (QTextLine zeile = satz.createLine(); zeile.isValid(); zeile = satz.createLine()) {
            zeile.setLineWidth(breite);
            ++zeilen;
        }
        satz.endLayout();
        umbrochen += zeilen > 1;
        EXPECT_GE(liste->visualRect(liste->Modell()->index(i, 0)).height(),
                  zeilen * metrik.height());
    }
    // Variable and font names that do not fit in one line were there.
    EXPECT_GE(umbrochen, 2);

    fenster->Schliessen();
    test::Abarbeiten();
    PDFfontModul::SchriftenmenueSetzen(nullptr);
}

}  // namespace
}  // namespace merix
