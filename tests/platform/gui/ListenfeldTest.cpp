/*
 * Drives a Listenfeld through clicks, keys, drags and code, and checks its selection, column
 * widths, editing, folders, paint hooks, context menu and row sources. The usual path is to build
 * a list in mFenster, assign handlers that count or log, call Oeffnen, act, let pending events run
 * and compare. Positions of cells are read after Oeffnen, because they depend on the finished
 * layout. The width calculation is also tested without a widget, through static functions fed from
 * tables. Clock and context menu are replaced for the whole class, not for one list, so the tests
 * that install them also take them out again.
 */
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <algorithm>
#include <set>

#include "Kontrollfenster.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Menueeintrag.h"

namespace merix {
namespace {

using test::Abarbeiten;

// Adds a standard list and the way to hit its cells to the fixture that provides frame, window and
// protocol.
class ListenfeldTest : public test::Kontrolltest {
  protected:
    // Column 0 holds "Zeile 0", "Zeile 1" and so on, column 1 the bare row number, column 2
    // nothing. The number lets a test recognise a row after it has moved. The list is a child of
    // mFenster; tests that build several in a loop delete each one, so that the next is not
    // covered by it.
    Listenfeld* NeueListe(int zeilen = 3) {
        auto* liste = new Listenfeld(mFenster);
        liste->Platzieren(10, 10, 400, 300);
        liste->SetColumnCount(3);
        for (int i = 0; i < zeilen; ++i)
            liste->AddRow({QStringLiteral("Zeile %1").arg(i), QString::number(i), QString()});
        return liste;
    }

    // The point of a cell in the list's viewport, where the user clicks.
    static QPoint Zelle(Listenfeld* liste, int zeile, int spalte) {
        // visualRect answers in viewport coordinates, so events made from this point must be sent
        // to the viewport and not to the list itself.
        return liste->visualRect(liste->Modell()->index(zeile, spalte)).center();
    }
};

// Change follows the selected row, not its number: a row inserted or removed above it shifts
// ListIndex without an event, while losing the selected row raises one and leaves -1.
TEST_F(ListenfeldTest, ChangeComesWheneverTheSelectedRowChanges) {
    struct Fall {
        const char* Name;
        int Vorher;  // ListIndex before
        std::function<void(Listenfeld*)> Tun;
        int Changes;
        int Danach;
    };
    const Fall faelle[] = {
        {"the user clicks a row", -1,
         [](Listenfeld* l) {
             QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, Zelle(l, 1, 0));
         },
         1, 1},
        {"the user steps down", 0,
         [](Listenfeld* l) {
             l->setFocus();
             QTest::keyClick(l, Qt::Key_Down);
         },
         1, 1},
        {"code selects a row", -1, [](Listenfeld* l) { l->SetListIndex(2); }, 1, 2},
        {"code selects the selected row", 2, [](Listenfeld* l) { l->SetListIndex(2); }, 0, 2},
        {"code selects none", 2, [](Listenfeld* l) { l->SetListIndex(-1); }, 1, -1},
        {"DeleteAllRows with a selection", 1, [](Listenfeld* l) { l->DeleteAllRows(); }, 1, -1},
        {"DeleteAllRows without one", -1, [](Listenfeld* l) { l->DeleteAllRows(); }, 0, -1},
        {"the selected row removed", 1, [](Listenfeld* l) { l->RemoveRow(1); }, 1, -1},
        {"a row removed above the selected one", 2, [](Listenfeld* l) { l->RemoveRow(0); }, 0, 1},
        {"a row inserted above the selected one", 1, [](Listenfeld* l) { l->InsertRow(0, "neu"); },
         0, 2},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        Listenfeld* liste = NeueListe();
        // The starting selection is made before Change is assigned, so that it does not count.
        // Opening the window comes after and would count, which the cases expecting 0 rule out.
        liste->SetListIndex(fall.Vorher);
        int changes = 0;
        liste->Change = [&] { ++changes; };
        Oeffnen();
        fall.Tun(liste);
        // Events still waiting are delivered first, so a Change raised late is counted as well.
        Abarbeiten();
        EXPECT_EQ(changes, fall.Changes);
        EXPECT_EQ(liste->ListIndex(), fall.Danach);
        delete liste;
    }
}

TEST_F(ListenfeldTest, ColumnWidthsArePixelsPercentagesAndShares) {
    struct Fall {
        const char* Breiten;
        int Spalten;
        int Verfuegbar;
        QList<int> Erwartet;
        // The least width per column, taken from its heading; left empty, no column has one.
        QList<int> Mindestens = {};
    };
    // Pixels and percentages are taken off first and the shares divide what is left. For
    // "20%,100,2*,*" in 500, 100 and 100 go away and the remaining 300 split 2 to 1 into 200 and
    // 100. With "4*,1*,1*" in 600 the plain shares would be 400, 100 and 100; a heading of 150
    // fixes the second column, and the other 450 split 4 to 1 into 360 and 90. Two headings of 80
    // in a width of 100 stay at 80 each, so the columns exceed the list.
    const Fall faelle[] = {
        {"100,50", 2, 400, {100, 50}},
        {"60%,40%", 2, 500, {300, 200}},
        {"3.5*,1*", 2, 450, {350, 100}},
        {"100,*,*", 3, 500, {100, 200, 200}},
        {"20%,100,2*,*", 4, 500, {100, 100, 200, 100}},
        {"", 3, 300, {100, 100, 100}},
        {"50", 3, 250, {50, 100, 100}},   // columns without an entry share the rest
        {"*,*,*", 3, 100, {33, 34, 33}},  // the columns fill the width exactly
        // A share or percentage too narrow for its heading keeps the
        // heading's width; the others share the rest, or the list scrolls.
        {"4*,1*,1*", 3, 600, {360, 150, 90}, {0, 150, 0}},
        {"4*,1*,1*", 3, 600, {300, 150, 150}, {0, 150, 150}},
        {"*,*", 2, 100, {80, 80}, {80, 80}},
        {"10%,*", 2, 500, {120, 380}, {120, 0}},
        // Pixels beside shares are taken as written, unless the heading
        // needs more; a list of pixels only is kept as the user dragged it.
        {"40,*", 2, 500, {120, 380}, {120, 0}},
        {"40,60", 2, 500, {40, 60}, {120, 0}},
        // A column wider than the list gives up what its heading leaves.
        {"400,*", 2, 300, {300, 0}},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(Listenfeld::Spaltenbreiten(fall.Breiten, fall.Spalten, fall.Verfuegbar,
                                             fall.Mindestens),
                  fall.Erwartet)
            << fall.Breiten;

    Listenfeld* liste = NeueListe();
    liste->SetColumnWidths("100,60%,*");
    Oeffnen();
    // Percentages refer to the viewport, which is narrower than the list by its frame and any
    // scroll bar, and whose width is settled once the window is open.
    const int breite = liste->viewport()->width();
    EXPECT_EQ(liste->ColumnWidth(0), 100);
    EXPECT_EQ(liste->ColumnWidth(1), int(std::lround(breite * 0.6)));
    // The last column takes what remains, so the sum is exact whatever the rounding of the 60%
    // did.
    EXPECT_EQ(liste->ColumnWidth(0) + liste->ColumnWidth(1) + liste->ColumnWidth(2), breite);

    // A heading wider than its share widens its column.
    liste->SetColumnWidths("8*,1*,1*");
    liste->SetHeading(1, QStringLiteral("Rechnungsnummer"));
    Abarbeiten();
    const QHeaderView* kopf = liste->header();
    const int noetig = kopf->fontMetrics().horizontalAdvance(QStringLiteral("Rechnungsnummer"));
    EXPECT_GE(liste->ColumnWidth(1), noetig);
    // Columns 1 and 2 have the same share of one tenth. The second staying narrow shows that the
    // heading widened its own column and not the share as such.
    EXPECT_LT(liste->ColumnWidth(2), noetig);
}

// Numbers get their width before texts do, and a text ends in "…" only
// where no other column holds room it does not need.
TEST_F(ListenfeldTest, NumbersKeepTheirCellsAndTextsTakeTheRoomLeft) {
    using Bedarf = Listenfeld::Spaltenbedarf;
    // The three values of a Bedarf act in these cases as the width of the heading, the width of
    // the contents and whether the contents must not be cut. Take "*,115,100" in 250: the text
    // needs 60 for its heading but only 35 are left, so 25 are missing. The other columns can
    // spare 115 - 82 = 33 and 100 - 77 = 23, and giving in that proportion, 15 and 10, they end at
    // 100 and 90.
    const struct Fall {
        const char* Name;
        const char* Breiten;
        int Verfuegbar;
        QList<Bedarf> Spalten;
        QList<int> Erwartet;
    } faelle[] = {
        {"a share too narrow for its amounts",
         "1*,1*",
         200,
         {{20, 150, true}, {20, 300, false}},
         {150, 50}},
        {"pixels too narrow for an amount",
         "40,*",
         200,
         {{20, 60, true}, {20, 0, false}},
         {60, 140}},
        {"an empty date column gives up its room before a text shrinks",
         "*,115,100",
         250,
         {{60, 300, false}, {82, 0, true}, {77, 60, true}},
         {60, 100, 90}},
        {"a text shrinks to its heading before an amount is cut",
         "*,100",
         200,
         {{50, 400, false}, {60, 90, true}},
         {110, 90}},
        {"what no column can give scrolls", "100,*", 150, {{80, 0, true}, {90, 0, true}}, {80, 90}},
        {"room a short text does not need goes to a long one",
         "100,*",
         200,
         {{30, 40, false}, {30, 150, false}},
         {50, 150}},
        {"a hidden column stays hidden", "0,*", 200, {{0, 90, false}, {20, 300, false}}, {0, 200}},
        {"pixels alone stay as written",
         "100,100",
         150,
         {{80, 0, false}, {20, 300, false}},
         {100, 100}},
        {"a list of short texts keeps its shares",
         "1*,3*",
         400,
         {{20, 40, false}, {20, 60, false}},
         {100, 300}},
    };
    // This overload takes the available width second and no separate column count, as the list of
    // needs has one entry per column.
    for (const Fall& fall : faelle)
        EXPECT_EQ(Listenfeld::Spaltenbreiten(fall.Breiten, fall.Verfuegbar, fall.Spalten),
                  fall.Erwartet)
            << fall.Name;

    // A list measures its first rows: a right-aligned column widens to its
    // widest number once the rows are there, unless the user dragged it.
    Listenfeld* liste = NeueListe(0);
    // Without rows there is nothing to measure yet, so the 20 pixels given to column 1 are far too
    // few for the amount added later.
    liste->SetColumnWidths(QStringLiteral("*,20,40"));
    // Right alignment is what marks the column as one of numbers; column 2 stays a text column and
    // keeps its 40 pixels.
    liste->SetColumnAlignment(1, Qt::AlignRight);
    Oeffnen();
    const QString betrag = QStringLiteral("12.345.678,90 €");
    liste->AddRow({QStringLiteral("Flyer"), betrag, QStringLiteral("x")});
    Abarbeiten();
    const int noetig = liste->fontMetrics().horizontalAdvance(betrag);
    // Strictly more than the bare text, because a cell needs some margin around it.
    EXPECT_GT(liste->ColumnWidth(1), noetig);
    EXPECT_EQ(liste->ColumnWidth(2), 40) << "pixels of a text column as written";
    EXPECT_FALSE(liste->BreitenGezogen());
    // Resizing the section through the header stands for the user's drag. Half the needed width is
    // chosen so that any later measuring would visibly widen the column again.
    liste->header()->resizeSection(1, noetig / 2);
    EXPECT_TRUE(liste->BreitenGezogen());
    // Twice the amount would ask for still more room, so an unchanged width proves that the
    // dragged one wins over the measured one.
    liste->AddRow({QStringLiteral("Karte"), betrag + betrag, QString()});
    Abarbeiten();
    EXPECT_EQ(liste->ColumnWidth(1), noetig / 2) << "the width the user dragged";
}

TEST_F(ListenfeldTest, TagsHeadingsAndAHeaderPressThatNeverSorts) {
    Listenfeld* liste = NeueListe();
    liste->SetHeading(1, "Nummer");
    liste->SetRowTag(1, 42);
    liste->SetCellTag(2, 1, "id-2");
    QList<int> gedrueckt;
    // Returning true claims the press; the row order is checked afterwards to see that no sorting
    // followed.
    liste->HeaderPressed = [&](int spalte) {
        gedrueckt << spalte;
        return true;
    };
    Oeffnen();
    const QHeaderView* kopf = liste->header();
    // The section's position is its left edge in the header's viewport; 5 pixels further the press
    // falls inside column 1.
    QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                      QPoint(kopf->sectionViewportPosition(1) + 5, kopf->height() / 2));
    EXPECT_EQ(gedrueckt, QList<int>({1}));
    EXPECT_EQ(liste->Cell(0, 0), "Zeile 0") << "the rows keep their order";
    EXPECT_EQ(liste->Heading(1), "Nummer");
    EXPECT_EQ(liste->RowTag(1), 42);
    EXPECT_EQ(liste->CellTag(2, 1), "id-2");
    // The list has three rows, so row 7 does not exist: the answer is an invalid QVariant and not
    // an error.
    EXPECT_FALSE(liste->RowTag(7).isValid());
}

// A heading narrowed to its text keeps room for the sort mark beside it: the
// mark is drawn over whatever of the text the style's label leaves out. A
// column the list's widths give in pixels, beside columns that share the
// rest, widens too ("Rechnungsn▾" in its 90 pixels).
TEST_F(ListenfeldTest, ASortedHeadingShowsWholeBesideItsMark) {
    // Column 0 with descending order is where a QHeaderView's mark stands from the start. Setting
    // it there changes nothing and the header sends no signal, which makes this case different
    // from one where the mark moves.
    const struct Fall {
        const char* Name;
        int Spalte;
        Qt::SortOrder Richtung;
        const char* Breiten = "*,*,*";
    } faelle[] = {
        {"the mark moved to a column", 1, Qt::AscendingOrder},
        {"the mark shown where the header had it", 0, Qt::DescendingOrder},
        {"the last column, descending", 2, Qt::DescendingOrder},
        {"a column of pixels", 0, Qt::AscendingOrder, "20,*,*"},
    };
    std::vector<Listenfeld*> listen;
    // All lists are built before the window opens, side by side: 120 wide and 140 apart, the
    // fourth ends at 10 + 420 + 120 = 550 and still fits the window's 600.
    for (int i = 0; i < int(std::size(faelle)); ++i) {
        auto* liste = new Listenfeld(mFenster);
        liste->Platzieren(10 + 140 * i, 10, 120, 200);
        liste->SetColumnCount(3);
        liste->SetColumnWidths(QString::fromLatin1(faelle[i].Breiten));
        liste->SetHeadings({QStringLiteral("Nettobetrag"), QStringLiteral("Bruttobetrag"),
                            QStringLiteral("Rechnungsdatum")});
        listen.push_back(liste);
    }
    Oeffnen();
    for (int i = 0; i < int(std::size(faelle)); ++i) {
        const Fall& fall = faelle[i];
        Listenfeld* liste = listen[std::size_t(i)];
        QHeaderView* kopf = liste->header();
        kopf->setSortIndicatorShown(true);
        kopf->setSortIndicator(fall.Spalte, fall.Richtung);
        // What a host does after showing the mark, as the header tells
        // nothing when only its visibility changes.
        if (fall.Spalte == 0) liste->KopfbreitenSichern();
        Abarbeiten();
        // Asks the style for the label's room as the header does when painting. The option must
        // carry the horizontal state and a sort mark, or the style would not take the mark's room
        // off the label. One arrow serves for both directions, since only its room matters here.
        QStyleOptionHeader option;
        option.initFrom(kopf);
        option.state |= QStyle::State_Horizontal;
        option.orientation = Qt::Horizontal;
        option.sortIndicator = QStyleOptionHeader::SortUp;
        option.rect = QRect(0, 0, kopf->sectionSize(fall.Spalte), kopf->height());
        const int platz =
            kopf->style()->subElementRect(QStyle::SE_HeaderLabel, &option, kopf).width();
        EXPECT_GE(platz, kopf->fontMetrics().horizontalAdvance(liste->Heading(fall.Spalte)))
            << fall.Name;
        // Kopfbreite is the list's own measure of the heading, so this compares its calculation
        // with the width really given, while the check above uses the style alone.
        EXPECT_GE(liste->ColumnWidth(fall.Spalte), liste->Kopfbreite(fall.Spalte)) << fall.Name;
    }
}

// A text of megabytes (a file's one field) was shaped whole at every measure
// and paint. The list keeps it whole and gives the view its first thousand
// characters.
TEST_F(ListenfeldTest, ATextLongerThanAnyCellIsShownAndMeasuredByItsHead) {
    // A hundred times the length shown, so a measure of the whole text could not be mistaken for
    // one of its head.
    const QString lang(100000, u'x');
    Listenfeld* liste = NeueListe(0);
    liste->SetColumnAlignment(1, Qt::AlignRight);
    // The third heading has exactly 1000 characters, the longest that is shown without being
    // shortened; the same length is used for a cell below.
    liste->SetHeadings({lang, QStringLiteral("Betrag"), QString(1000, u'y')});
    liste->AddRow({lang, lang, QString(1000, u'z')});
    Oeffnen();
    const Listenmodell* modell = liste->Modell();
    const QString gezeigt = modell->data(modell->index(0, 0), Qt::DisplayRole).toString();
    // The display role yields 1001 characters, the head and the ellipsis, while the edit role and
    // Cell return the whole text. Code that reads a cell back therefore loses nothing.
    EXPECT_EQ(gezeigt, lang.left(1000) + u'…');
    EXPECT_EQ(modell->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), gezeigt);
    EXPECT_EQ(modell->data(modell->index(0, 0), Qt::EditRole).toString(), lang);
    EXPECT_EQ(liste->Cell(0, 0), lang);
    EXPECT_EQ(liste->Heading(0), lang);
    // A text of a thousand characters is shown as it is.
    EXPECT_EQ(modell->data(modell->index(0, 2), Qt::DisplayRole).toString(), QString(1000, u'z'));
    EXPECT_EQ(modell->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
              QString(1000, u'y'));
    const int kopf = liste->header()->fontMetrics().horizontalAdvance(gezeigt);
    // The 100 pixels allow for margins and the sort mark; the full text would exceed them many
    // times over.
    EXPECT_LE(liste->Kopfbreite(0), kopf + 100);
    const int zelle = liste->fontMetrics().horizontalAdvance(gezeigt);
    // Column 1 is right-aligned and so measured by its contents. Its heading "Betrag" is short, so
    // the long cell decides the width.
    EXPECT_LE(liste->BerechneteBreiten().value(1), zelle + 100)
        << "a number column as wide as the shown text";
}

// Type-to-search, on a clock of the test's: letters typed within the typing
// interval search on together, a later key starts anew after the selected
// row, one key typed again steps through the rows it begins.
TEST_F(ListenfeldTest, TypedLettersSelectTheRowTheyBegin) {
    // The clock moves only where a case says so, which keeps the result independent of how fast
    // the test runs.
    qint64 jetzt = 1000;
    Listenfeld::TastenuhrInstallieren([&jetzt] { return jetzt; });
    const int intervall = QApplication::keyboardInputInterval();
    const struct Taste {
        const char* Text;
        // Milliseconds that pass before this key; one more than the interval makes it start a new
        // search.
        int Nachher;
        const char* Erwartet;
    } faelle[][4] = {
        {{"f", 0, "Falzflyer"}, {"l", 0, "Flyer A5"}, {"y", 0, "Flyer A5"}, {"e", 0, "Flyer A5"}},
        {{"F", 0, "Falzflyer"}, {"L", intervall + 1, "Leporello"}, {}, {}},
        {{"f", 0, "Falzflyer"}, {"f", 0, "Flyer A5"}, {"f", 0, "faltblatt"}, {"f", 0, "Falzflyer"}},
        {{"x", 0, ""}, {}, {}, {}},
    };
    for (const auto& tasten : faelle) {
        // A new list per case also starts with no typed letters: the clock does not advance
        // between cases, so letters kept from the last list would spoil the first search.
        Listenfeld* liste = NeueListe(0);
        for (const char* text : {"Eintrittskarten", "Falzflyer", "Flyer A5", "Leporello",
                                 "faltblatt", "Eintrittskarten 2"})
            liste->AddRow({QString::fromUtf8(text), QString(), QString()});
        Oeffnen();
        liste->setFocus();
        QString gewaehlt;
        // Records the selection through the event, so a letter that finds nothing leaves the text
        // empty and one that keeps the row leaves it unchanged.
        liste->Change = [&] {
            gewaehlt = liste->ListIndex() < 0 ? QString() : liste->Cell(liste->ListIndex(), 0);
        };
        for (const Taste& taste : tasten) {
            if (!taste.Text) break;
            jetzt += taste.Nachher;
            liste->keyboardSearch(QString::fromLatin1(taste.Text));
            EXPECT_EQ(gewaehlt, QString::fromUtf8(taste.Erwartet)) << tasten[0].Text << taste.Text;
        }
        delete liste;
    }
    // The installed clock refers to the local variable and would outlive it.
    Listenfeld::TastenuhrInstallieren(nullptr);
}

// Editing cells: Tab moves right and then to the next row, Return to the next
// row's first cell; a consumed key does nothing.
TEST_F(ListenfeldTest, EditingACellRaisesItsEventsAndReturnAndTabMoveOn) {
    Listenfeld* liste = NeueListe(2);
    liste->CellGotFocus = [this](int z, int s) {
        mProtokoll << QStringLiteral("Got %1,%2").arg(z).arg(s);
    };
    liste->CellLostFocus = [this](int z, int s) {
        mProtokoll << QStringLiteral("Lost %1,%2").arg(z).arg(s);
    };
    liste->CellAction = [this](int z, int s) {
        mProtokoll << QStringLiteral("Action %1,%2").arg(z).arg(s);
    };
    // Logs the key first and then decides, so "#" appears in the protocol although it is consumed
    // and does not reach the cell.
    liste->CellKeyDown = [this](int z, int s, const QString& key) {
        mProtokoll << QStringLiteral("Key %1,%2 %3").arg(z).arg(s).arg(Tastenname(key));
        return key == "#";
    };
    Oeffnen();
    // The next cell's editor may open and take the focus only after some events, so this waits for
    // the right cell, an editor and its focus together. The callers assert on it because the keys
    // that follow go to ActiveCell, which is null while nothing is edited.
    const auto offen = [liste](int z, int s) {
        return QTest::qWaitFor([=] {
            return liste->ActiveCell() && liste->currentIndex().row() == z &&
                   liste->currentIndex().column() == s && liste->ActiveCell()->hasFocus();
        });
    };
    // Cell 0,1 holds "0" at first; opening selects that text, so typing 7 replaces it.
    liste->EditCell(0, 1);
    ASSERT_TRUE(offen(0, 1));
    QTest::keyClicks(liste->ActiveCell(), "7#");
    QTest::keyClick(liste->ActiveCell(), Qt::Key_Tab);
    ASSERT_TRUE(offen(0, 2));
    QTest::keyClick(liste->ActiveCell(), Qt::Key_Tab);
    ASSERT_TRUE(offen(1, 0));
    QTest::keyClick(liste->ActiveCell(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([liste] { return !liste->ActiveCell(); }))
        << "Return in the last row closes the cell";
    EXPECT_EQ(liste->Cell(0, 1), "7") << "the opened cell's text is selected and typed over";
    // Tab appears as 9 and Return as 13. Action comes only for 0,1, the one cell whose text
    // changed, and before its Lost; the old cell is left before the next one reports Got. Column 2
    // is the last, so Tab goes on to 1,0, and row 1 is the last, so Return opens nothing more.
    EXPECT_EQ(mProtokoll, QStringList({"Got 0,1", "Key 0,1 7", "Key 0,1 #", "Key 0,1 9",
                                       "Action 0,1", "Lost 0,1", "Got 0,2", "Key 0,2 9", "Lost 0,2",
                                       "Got 1,0", "Key 1,0 13", "Lost 1,0"}));
}

TEST_F(ListenfeldTest, ACellClickMayClaimTheClickAndCheckBoxesReportTheUsersMark) {
    Listenfeld* liste = NeueListe();
    liste->SetColumnType(2, Listenfeld::Spaltenart::Kontrollkaestchen);
    // Row 0 is marked by code so that the later click in row 2 can be seen to leave other marks
    // alone.
    liste->SetCellCheck(0, 2, true);
    bool beanspruchen = true;
    QStringList klicks;
    // The answer is read from beanspruchen at each click, so the same cell can be clicked once
    // claimed and once not.
    liste->CellClick = [&](int z, int s, int, int) {
        klicks << QStringLiteral("%1,%2").arg(z).arg(s);
        return beanspruchen;
    };
    QStringList aktionen;
    liste->CellAction = [&](int z, int s) { aktionen << QStringLiteral("%1,%2").arg(z).arg(s); };
    int changes = 0;
    liste->Change = [&] { ++changes; };
    Oeffnen();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, Zelle(liste, 1, 0));
    EXPECT_EQ(changes, 0) << "a claimed click selects nothing";
    beanspruchen = false;
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, Zelle(liste, 1, 0));
    EXPECT_EQ(changes, 1);
    // The check box sits at the left of its cell.
    const QRect zelle = liste->visualRect(liste->Modell()->index(2, 2));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                      QPoint(zelle.left() + 10, zelle.center().y()));
    // The hook hears of each click before anything else is done with it, including the claimed one
    // and the one on the check box.
    EXPECT_EQ(klicks, QStringList({"1,0", "1,0", "2,2"}));
    // The box began unmarked, and as the hook no longer claims clicks, this one turned it on and
    // raised CellAction.
    EXPECT_TRUE(liste->CellCheck(2, 2));
    EXPECT_TRUE(liste->CellCheck(0, 2));
    EXPECT_EQ(aktionen, QStringList({"2,2"})) << "marks set by code raise nothing";
}

TEST_F(ListenfeldTest, ARowDraggedWithinTheListMovesThereAndKeepsItsSelection) {
    // Row 0 dragged into the lower half of row 2 lands after it; row 3
    // dragged to the upper half of row 0 lands first; a drag that ends on its
    // own place, or a list that does not allow it, moves nothing. The host
    // hears of every move with the row it becomes, and a host that claims
    // the move leaves the list as it was.
    const struct {
        const char* Name;
        bool Umordnen;
        int Von;
        int Ueber;
        bool Unten;
        QStringList Reihenfolge;
        int Auswahl;
        QStringList Gemeldet;
        // Whether the host answers true and so takes the move over; the list then reports it but
        // leaves its rows alone.
        bool Beansprucht = false;
    } faelle[] = {
        {"down", true, 0, 2, true, {"1", "2", "0", "3"}, 2, {"0>2"}},
        {"up", true, 3, 0, false, {"3", "0", "1", "2"}, 0, {"3>0"}},
        {"onto itself", true, 1, 1, true, {"0", "1", "2", "3"}, 1, {}},
        {"not allowed", false, 0, 2, true, {"0", "1", "2", "3"}, 2, {}},
        {"claimed by the host", true, 0, 2, true, {"0", "1", "2", "3"}, 0, {"0>2"}, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        Listenfeld* liste = NeueListe(4);
        liste->SetEnableDragReorder(f.Umordnen);
        // The tag sits on the dragged row, so finding it at the new place shows that the row moved
        // with its data and not just its texts.
        liste->SetCellTag(f.Von, 1, QStringLiteral("Tag"));
        Oeffnen();
        int changes = 0;
        liste->Change = [&] { ++changes; };
        QStringList gemeldet;
        // The second number is the row's final place. Row 0 dropped behind row 2 becomes row 2 and
        // not 3, since its old place has closed up.
        liste->DragReorderRows = [&](int von, int nach) {
            gemeldet << QStringLiteral("%1>%2").arg(von).arg(nach);
            return f.Beansprucht;
        };
        const QRect ziel = liste->visualRect(liste->Modell()->index(f.Ueber, 0));
        const QPoint von = Zelle(liste, f.Von, 0);
        // Two pixels inside the upper or lower edge puts the point clearly in the half that
        // decides between before and after the row.
        const QPoint nach(ziel.center().x(), f.Unten ? ziel.bottom() - 2 : ziel.top() + 2);
        QTest::mousePress(liste->viewport(), Qt::LeftButton, {}, von);
        // The pointer travels in steps, with the button held by the press before, as the list has
        // to see a drag begin and pass over rows before the release.
        QTest::mouseMove(liste->viewport(), von + QPoint(0, 4));
        QTest::mouseMove(liste->viewport(), (von + nach) / 2);
        QTest::mouseMove(liste->viewport(), nach);
        QTest::mouseRelease(liste->viewport(), Qt::LeftButton, {}, nach);
        Abarbeiten();
        QStringList reihenfolge;
        // Column 1 was filled with the original row numbers, so reading it from top to bottom
        // gives the new order.
        for (int i = 0; i < liste->ListCount(); ++i) reihenfolge << liste->Cell(i, 1);
        EXPECT_EQ(reihenfolge, f.Reihenfolge);
        EXPECT_EQ(gemeldet, f.Gemeldet);
        // Without reordering, moving over rows with the button down is ordinary mouse handling, so
        // selection and events are compared only for lists that allow the move.
        if (f.Umordnen) {
            EXPECT_EQ(liste->ListIndex(), f.Auswahl);
            EXPECT_EQ(liste->CellTag(f.Auswahl, 1).toString(), QStringLiteral("Tag"));
            EXPECT_EQ(changes, 1) << "the press selects the row; the move raises nothing";
        }
        delete liste;
    }
}

TEST_F(ListenfeldTest, AFolderIsFilledWhenItOpensAndEmptiedWhenItCloses) {
    auto* liste = new Listenfeld(mFenster);
    liste->Platzieren(10, 10, 300, 200);
    liste->AddFolder("Papiere");
    liste->AddRow("Ende");
    // Rows added while this handler runs go beneath the folder being opened, not at the end of the
    // list, and one level deeper. The handler adds the same two rows for whichever folder opens.
    liste->ExpandRow = [liste](int zeile) {
        liste->AddRow(QStringLiteral("Bilderdruck"));
        liste->AddFolder(QStringLiteral("Offset"));
        // LastIndex is the row added last, here the folder at 2, and not the last row of the list,
        // which is "Ende" at 3.
        liste->SetRowTag(liste->LastIndex(), zeile);
    };
    QList<int> geschlossen;
    liste->CollapseRow = [&](int zeile) { geschlossen << zeile; };
    Oeffnen();
    // A click on the triangle opens the folder.
    const QRect erste = liste->visualRect(liste->Modell()->index(0, 0));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                      QPoint(erste.left() + 8, erste.center().y()));
    // The two rows at the start and the two from the handler. The test stops here if they are
    // missing, since the checks below address them by number.
    ASSERT_EQ(liste->ListCount(), 4);
    EXPECT_TRUE(liste->Expanded(0));
    EXPECT_EQ(liste->Cell(1, 0), "Bilderdruck");
    EXPECT_EQ(liste->Tiefe(1), 1);
    EXPECT_TRUE(liste->RowIsFolder(2));
    EXPECT_EQ(liste->RowTag(2), 0);
    EXPECT_EQ(liste->Cell(3, 0), "Ende");
    EXPECT_EQ(liste->Tiefe(3), 0);

    // Row 2 is the folder the handler has just added; opening it brings two more rows, at depth 2,
    // and makes six.
    liste->SetExpanded(2, true);  // a folder inside fills beneath itself
    EXPECT_EQ(liste->ListCount(), 6);
    EXPECT_EQ(liste->Tiefe(3), 2);
    // Closing the outer folder removes four rows, the two beneath it and the two in the inner
    // folder. CollapseRow is raised for row 0 alone, though the inner folder was open as well.
    liste->SetExpanded(0, false);
    EXPECT_EQ(liste->ListCount(), 2);
    EXPECT_EQ(liste->Cell(1, 0), "Ende");
    EXPECT_EQ(geschlossen, QList<int>({0}));
}

TEST_F(ListenfeldTest, PaintHooksMayTakeOverACellsBackgroundAndText) {
    Listenfeld* liste = NeueListe();
    // The drawing starts at the cell's own corner, so filling from 0,0 over its width and height
    // covers just this cell. True means that the background is done; for other cells the list
    // paints its own.
    liste->CellBackgroundPaint = [](Zeichnung& g, int zeile, int spalte) {
        if (zeile != 1 || spalte != 0) return false;
        g.ForeColor = Qt::red;
        g.FillRect(0, 0, g.Width(), g.Height());
        return true;
    };
    QStringList gemalt;
    // Claims the text of row 1 without drawing any, which leaves the plain red of the background
    // in the middle of cell 1,0.
    liste->CellTextPaint = [&](Zeichnung&, int zeile, int spalte, int, int) {
        gemalt << QStringLiteral("%1,%2").arg(zeile).arg(spalte);
        return zeile == 1;
    };
    Oeffnen();
    const QImage bild = liste->viewport()->grab().toImage();
    const QRect zelle = liste->visualRect(liste->Modell()->index(1, 0));
    EXPECT_EQ(bild.pixelColor(zelle.center()), QColor(Qt::red)) << "no text drawn over it";
    EXPECT_NE(bild.pixelColor(liste->visualRect(liste->Modell()->index(0, 0)).center()),
              QColor(Qt::red));
    // Cell 2,2 is empty and its text is not claimed, yet the hook is asked about it too.
    EXPECT_TRUE(gemalt.contains("2,2"));
}

TEST_F(ListenfeldTest, TheContextMenuHookFillsAMenuAndGetsTheChoice) {
    Listenfeld* liste = NeueListe();
    // Fills the root entry it is given; true lets the menu be shown.
    liste->ConstructContextualMenu = [](Menueeintrag& basis, int, int) {
        basis.Append(new Menueeintrag("Kopieren", "Kopieren"));
        basis.Append(new Menueeintrag("Loeschen", "Löschen"));
        return true;
    };
    QString gewaehlt;
    liste->ContextualMenuAction = [&](Menueeintrag& eintrag) {
        gewaehlt = eintrag.Name();
        return true;
    };
    // Stands in for the menu on the screen, which would wait for a user, and picks the second
    // entry, as Item counts from 0.
    Kontextmenue::Installieren([](Menueeintrag& wurzel, QPoint) { return wurzel.Item(1); });
    Oeffnen();
    // Sent straight to the viewport, with the same point in its own and in global coordinates.
    QContextMenuEvent ereignis(QContextMenuEvent::Mouse, Zelle(liste, 0, 0),
                               liste->viewport()->mapToGlobal(Zelle(liste, 0, 0)));
    QApplication::sendEvent(liste->viewport(), &ereignis);
    Kontextmenue::Installieren(nullptr);
    // The choice arrives as the entry's name, the first argument above, and not as the text with
    // the umlaut.
    EXPECT_EQ(gewaehlt, "Loeschen");
}

// Rows from a source: a hundred thousand, of which the list asks only those it
// shows, and keeps none of its own.
class Zaehlquelle : public Zeilenquelle {
  public:
    int Zeilenzahl() const override { return 100000; }
    QString Zelle(int zeile, int spalte) const override {
        gefragt.insert(zeile);
        return QStringLiteral("%1/%2").arg(zeile).arg(spalte);
    }
    QVariant RowTag(int zeile) const override { return zeile * 10; }
    // Filled by Zelle, which is const, hence mutable. The set is sorted, so its first and last
    // elements are the lowest and highest row asked for.
    mutable std::set<int> gefragt;
};

TEST_F(ListenfeldTest, RowsFromASourceAreAskedOnlyWhileTheyAreShown) {
    auto* liste = new Listenfeld(mFenster);
    liste->Platzieren(10, 10, 400, 300);
    liste->SetColumnCount(2);
    // Shared, so that the test can still look at the rows asked for while the list uses the
    // source.
    auto quelle = std::make_shared<Zaehlquelle>();
    liste->SetZeilenquelle(quelle);
    Oeffnen();
    liste->viewport()->grab();
    EXPECT_EQ(liste->ListCount(), 100000);
    EXPECT_EQ(liste->Zeilenobjekte(), 0);
    // Whole rows that fit, and two more for rows cut off at the edges: a viewport of 290 with rows
    // of 20 gives 14 + 2 = 16.
    const int sichtbar = liste->viewport()->height() / liste->sizeHintForRow(0) + 2;
    ASSERT_FALSE(quelle->gefragt.empty());
    // The highest row asked for bounds them all, so nothing below the visible part was read.
    EXPECT_LE(*quelle->gefragt.rbegin(), sichtbar);

    // Forgets the rows of the first view, so that the counts below belong to the end of the list.
    quelle->gefragt.clear();
    liste->scrollToBottom();
    liste->viewport()->grab();
    ASSERT_FALSE(quelle->gefragt.empty());
    EXPECT_GE(*quelle->gefragt.begin(), 100000 - sichtbar - 1);
    EXPECT_LE(int(quelle->gefragt.size()), sichtbar + 1);
    // Cells and tags of a source are passed through by row number, up to the last of the hundred
    // thousand.
    EXPECT_EQ(liste->Cell(99999, 1), "99999/1");
    EXPECT_EQ(liste->RowTag(99999), 999990);
}

// A source that finds a row itself is asked to, and none of its rows is read.
class Suchquelle : public Zaehlquelle {
  public:
    // Notes column, typed beginning, starting row and row count, and names a fixed row whatever is
    // sought, so the list can only have got 77777 from here.
    int Suchen(int spalte, const QString& anfang, int ab, int zeilen) const override {
        gesucht << QStringLiteral("%1:%2:%3:%4").arg(spalte).arg(anfang).arg(ab).arg(zeilen);
        return 77777;
    }
    mutable QStringList gesucht;
};

TEST_F(ListenfeldTest, ASourceFindsTheTypedRowWithoutReadingItsRows) {
    // The clock stands still, so the three letters count as typed together.
    qint64 jetzt = 0;
    Listenfeld::TastenuhrInstallieren([&jetzt] { return jetzt; });
    auto* liste = new Listenfeld(mFenster);
    liste->Platzieren(10, 10, 400, 300);
    liste->SetColumnCount(2);
    auto quelle = std::make_shared<Suchquelle>();
    liste->SetZeilenquelle(quelle);
    Oeffnen();
    // Painting first and clearing afterwards keeps the rows at the top out of what the search is
    // judged by.
    liste->viewport()->grab();
    quelle->gefragt.clear();
    QTest::keyClicks(liste, QStringLiteral("Fly"));
    // The first letter starts a search from row 1. The longer beginnings start from the row found,
    // 77777 itself, so a row that still fits would stay selected.
    EXPECT_EQ(quelle->gesucht,
              QStringList({QStringLiteral("0:F:1:100000"), QStringLiteral("0:Fl:77777:100000"),
                           QStringLiteral("0:Fly:77777:100000")}));
    EXPECT_EQ(liste->ListIndex(), 77777);
    liste->viewport()->grab();
    // The range leaves room for the view around row 77777; a search that read rows on its way
    // there would have left lower numbers.
    EXPECT_TRUE(std::all_of(quelle->gefragt.begin(), quelle->gefragt.end(), [](int zeile) {
        return zeile > 77700 && zeile < 77800;
    })) << "only the rows shown around the found one";
    Listenfeld::TastenuhrInstallieren(nullptr);
}

}  // namespace
}  // namespace merix
