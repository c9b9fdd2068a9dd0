/*
 * Drives the column chooser against a real list in a test window. Each test describes a list by
 * its field and layout strings, opens the chooser on it without a modal loop, works its rows and
 * editors with mouse, keys or direct calls, and closes it. A chooser row carries everything about
 * one column: column 0 the tick, column 1 the title with the format as its tag, column 2 the
 * alignment code with the width as its tag. Results are read from those cells while the chooser is
 * open, and from the list's configuration, headings and query once it has closed. The list's
 * window has to be open before the chooser is built on it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <memory>

#include "Listenfenstertest.h"
#include "controls/Helpbutton.h"
#include "controls/PrintableListbox.h"
#include "lists/Listenzeilenquelle.h"
#include "lists/gui/Listenverwaltungsregistrierung.h"
#include "lists/gui/Tabellenspaltenauswahl.h"
#include "lists/gui/ccFilterzeile.h"
#include "lists/gui/ccSQLMainliste.h"
#include "platform/Date.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Kontrollfenster.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Modalanzeige.h"
#include "platform/gui/Optionsfeld.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Seitenfeld.h"
#include "platform/gui/Textfeld.h"
#include "platform/gui/Zeichnung.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"
#include "testkit/UrlAufzeichner.h"

namespace merix {
namespace {

using test::Abarbeiten;

class SpaltenauswahlTest : public test::Listenfenstertest {
  protected:
    // The clock is shared by the whole process, so a frozen time left installed would reach the
    // tests that run later. It goes first, then the base class takes back its own hooks.
    void TearDown() override {
        Date::SetClock({});
        Listenfenstertest::TearDown();
    }

    // A list of customers with a column of every kind of format editor.
    ccSQLMainliste* Liste(const QString& belegung, bool oeffnen = true) {
        // The list sits in the fixture's current window, so after NeuesFenster a pointer from an
        // earlier call must not be used again.
        auto* liste = new ccSQLMainliste(mFenster);
        liste->Platzieren(0, 0, 600, 400);
        liste->Konfiguration.Feldliste =
            "KnNummer|Kunden|String|Kundennr.;KnRabatt|Kunden|Double|Rabatt;"
            "KnUmsatz|Kunden|Currency|Umsatz;KnFolge|Kunden|Integer|Folge;"
            "KnSeit|Kunden|Date|Seit;KnZeit|Kunden|Time|Zeit;"
            "KnLastChange|Kunden|Datetime|Geändert;KnAktiv|Kunden|Boolean|Aktiv;"
            "KnArt|Kunden|Enum|Art";
        liste->Konfiguration.Tabellenliste = "Kunden|KnNummer";
        liste->Konfiguration.FromClause = " from Kunden";
        // Entries are separated by semicolons and read key|width|format|alignment:
        // "KnRabatt|1*|0.0|1" is a column of width 1* with format 0.0 and alignment 1. An empty
        // part, as in "KnNummer|1*||1", means no format.
        liste->Konfiguration.Standardbelegung = belegung;
        // Lists made here share this key, so a layout stored when one window closes takes
        // precedence over the belegung given to the next list.
        liste->Konfiguration.mPrefskennung = "KundenStMainlist";
        // Passing false leaves the window unopened, so that the caller can still change the
        // configuration before the list reads it.
        if (oeffnen) Oeffnen();
        return liste;
    }

    // Returns at once because no modal loop runs; the test has to close the window itself, by key,
    // button or Schliessen.
    static Tabellenspaltenauswahl* Auswahl(ccSQLMainliste* liste) {
        return Geoeffnet(new Tabellenspaltenauswahl(liste));
    }

    // The centre in viewport coordinates, the system in which mouse events sent to the viewport
    // are read.
    static QPoint Zelle(Listenfeld* lb, int zeile, int spalte) {
        return lb->visualRect(lb->Modell()->index(zeile, spalte)).center();
    }
    // Goes to the viewport because an item view takes its mouse input there, not on its frame.
    // Which column is hit matters: 1 selects the row, 2 steps its alignment.
    static void Klicken(Listenfeld* lb, int zeile, int spalte) {
        QTest::mouseClick(lb->viewport(), Qt::LeftButton, {}, Zelle(lb, zeile, spalte));
        Abarbeiten();
    }
    // Rows move when dragged and unticked columns follow the shown ones, so tests look a row up by
    // title instead of fixing its number. The first match wins; -1 means no such title, and
    // callers pass that on unchecked.
    static int ZeileVon(Listenfeld* lb, const QString& titel) {
        for (int i = 0; i < lb->ListCount(); ++i)
            if (lb->Cell(i, 1) == titel) return i;
        return -1;
    }
    // Reads the visible list and not its configuration, so a match shows that the list was really
    // rebuilt.
    static QStringList Ueberschriften(ccSQLMainliste* liste) {
        QStringList titel;
        for (int k = 0; k < liste->lbListe->ColumnCount(); ++k) titel << liste->lbListe->Heading(k);
        return titel;
    }
};

TEST_F(SpaltenauswahlTest, OpeningListsTheShownColumnsFirstThenTheOthers) {
    auto* liste = new ccSQLMainliste(mFenster);
    liste->Konfiguration.Feldliste =
        "AngTitel|Angebote|String|Titel;AngNummer|Angebote|String|Angebotsnr.;"
        "AngAbgabe|Angebote|Datetime|Angebotsdatum";
    liste->Konfiguration.Tabellenliste = "Angebote|AngID";
    liste->Konfiguration.FromClause = " from Angebote";
    // "Weg" has no entry in Feldliste and gets no row. AngAbgabe is missing here, so it comes
    // last, unticked, with the width 1* and alignment 1 that a column without a stored layout
    // receives.
    liste->Konfiguration.Standardbelegung = "AngTitel|4*||1;Weg|1*||1;AngNummer|1*||1";
    liste->Konfiguration.mPrefskennung = "AngeboteStdMainlist";
    Oeffnen();
    Tabellenspaltenauswahl* auswahl = Auswahl(liste);

    EXPECT_EQ(auswahl->Title(), QString::fromUtf8("Anzeigespalten für Listen bearbeiten"));
    EXPECT_EQ(auswahl->size(), QSize(500, 300));
    // Equal minimum and maximum sizes mean that the user can't resize the window.
    EXPECT_EQ(auswahl->minimumSize(), auswahl->maximumSize());
    // Page 0 is the one shown while no row is selected; it belongs to no format editor.
    EXPECT_EQ(auswahl->ppFormate->Value(), 0);
    EXPECT_TRUE(auswahl->rbBoolean(0)->Value());
    Listenfeld* lb = auswahl->lbSpalten;
    EXPECT_EQ(lb->ListIndex(), -1);
    const struct {
        bool Haken;
        const char* Titel;
        const char* Breite;
        const char* Ausrichtung;
    } zeilen[] = {{true, "Titel", "4*", "1"},
                  {true, "Angebotsnr.", "1*", "1"},
                  {false, "Angebotsdatum", "1*", "1"}};
    ASSERT_EQ(lb->ListCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lb->CellCheck(i, 0), zeilen[i].Haken);
        EXPECT_EQ(lb->Cell(i, 1), QString::fromUtf8(zeilen[i].Titel));
        EXPECT_EQ(lb->CellTag(i, 2).toString(), zeilen[i].Breite);
        // The format part is empty in the layout ("4*||1"), and a column without a layout has no
        // format either.
        EXPECT_TRUE(lb->CellTag(i, 1).toString().isEmpty());
        EXPECT_EQ(lb->Cell(i, 2), zeilen[i].Ausrichtung);
    }

    // "Fertig" hands the ticked rows back: the unknown key is gone.
    QTest::keyClick(auswahl, Qt::Key_Return);
    Abarbeiten();
    EXPECT_EQ(liste->Konfiguration.SB, "AngTitel|4*||1;AngNummer|1*||1");
    EXPECT_EQ(Ueberschriften(liste), QStringList({"Titel", "Angebotsnr."}));
}

// A click adds one to the code and anything that was 3 or more becomes 1. So 1 runs through 2, 3
// and back to 1, 7 goes straight to 1, -1 passes through 0, and an empty code counts as 0 and
// becomes 1.
TEST_F(SpaltenauswahlTest, TheAlignmentCellStepsOnEachClickAndSelectsNothing) {
    ccSQLMainliste* liste = Liste(
        "KnNummer|1*||1;KnRabatt|1*||0;KnUmsatz|1*||;KnFolge|1*||7;KnSeit|1*||-1;KnZeit|1*||2");
    Tabellenspaltenauswahl* auswahl = Auswahl(liste);
    Listenfeld* lb = auswahl->lbSpalten;
    const struct {
        int Zeile;
        QStringList Folge;
    } faelle[] = {
        {0, {"2", "3", "1"}}, {1, {"1"}}, {2, {"1"}}, {3, {"1"}}, {4, {"0", "1"}}, {5, {"3"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Zeile);
        QStringList folge;
        // Each row gets as many clicks as it has expected codes, and the code is read after every
        // one.
        for (int i = 0; i < f.Folge.size(); ++i) {
            Klicken(lb, f.Zeile, 2);
            folge << lb->Cell(f.Zeile, 2);
        }
        EXPECT_EQ(folge, f.Folge);
    }
    // Clicks on the alignment column leave the selection, and with it the editor page, alone; the
    // tick of the row isn't touched either.
    EXPECT_EQ(lb->ListIndex(), -1);
    EXPECT_EQ(auswahl->ppFormate->Value(), 0);
    EXPECT_TRUE(lb->CellCheck(0, 0));

    // The picture stands for the code, which is never drawn as text.
    QImage bild(40, 18, QImage::Format_ARGB32);
    QPainter maler(&bild);
    Zeichnung g(maler, 40, 18);
    // True for the alignment column says that the cell has painted itself; false for the title
    // leaves it to the usual text drawing.
    EXPECT_TRUE(lb->CellTextPaint(g, 0, 2, 0, 0));
    EXPECT_FALSE(lb->CellTextPaint(g, 0, 1, 0, 0));
    maler.end();

    QTest::keyClick(auswahl, Qt::Key_Return);
    Abarbeiten();
    // The last code of each row: three clicks brought the first back to 1, and the last went from
    // 2 to 3.
    EXPECT_EQ(liste->Konfiguration.Ausrichtungen, QList<int>({1, 1, 1, 1, 1, 3}));
}

// The clock is set twice, before and after the window opens. The samples have to show the first
// time, so they are made once on opening and don't move on while the window is up.
TEST_F(SpaltenauswahlTest, TheDateSamplesShowTheMomentTheWindowOpened) {
    Date::SetClock([] { return QDateTime(QDate(2026, 12, 15), QTime(20, 9, 41)); });
    Tabellenspaltenauswahl* auswahl = Auswahl(Liste("KnNummer|1*||1"));
    Date::SetClock([] { return QDateTime(QDate(2027, 1, 1), QTime(9, 5)); });

    Popupmenue* datetime = auswahl->pmDatetimeformat;
    ASSERT_EQ(datetime->ListCount(), 8);
    // The visible text is the sample and the row tag is the format name: entry 6 reads "15.12.26
    // 20:09" and stands for ShortDateTime. Code that needs the format has to take the tag.
    EXPECT_EQ(datetime->List(6), "15.12.26 20:09");
    EXPECT_EQ(datetime->List(7), "2026-12-15 20:09:41");
    EXPECT_EQ(datetime->List(3), "2026-12-15");
    EXPECT_EQ(datetime->RowTag(6).toString(), "ShortDateTime");
    EXPECT_EQ(auswahl->pmZeitformat->ListCount(), 3);
    EXPECT_EQ(auswahl->pmZeitformat->List(2), "20:09");
    EXPECT_EQ(auswahl->pmDatumsformat->ListCount(), 4);
    EXPECT_EQ(auswahl->pmDatumsformat->RowTag(3).toString(), "SQLDate");
    for (Popupmenue* popup :
         {auswahl->pmDatumsformat, auswahl->pmZeitformat, auswahl->pmDatetimeformat})
        EXPECT_EQ(popup->ListIndex(), -1);
    auswahl->Schliessen();
}

// Page by type: String and Enum 0, Integer 1, Double and Currency together 2, Date 3, Time 4,
// Datetime 5, Boolean 6.
TEST_F(SpaltenauswahlTest, TheSelectedRowShowsTheEditorOfItsTypeAndTakesItsChanges) {
    ccSQLMainliste* liste = Liste(
        "KnNummer|1*||1;KnRabatt|1*|0.0|1;KnUmsatz|1*|#,##0.00|1;KnFolge|1*|###,###,###,##0|1;"
        "KnSeit|1*||1;KnZeit|1*|OwnShort|1;KnLastChange|1*|Shortdatetime|1;KnAktiv|1*|pict|1;"
        "KnArt|1*||1");
    Tabellenspaltenauswahl* auswahl = Auswahl(liste);
    Listenfeld* lb = auswahl->lbSpalten;
    const struct {
        const char* Titel;
        int Seite;
        // Called after the row has been clicked, so it reads the editor as that row has filled it.
        std::function<QString()> Gezeigt;
    } faelle[] = {
        {"Kundennr.", 0, [] { return QString(); }},
        {"Rabatt", 2, [&] { return auswahl->efDoubleformat->Text(); }},
        {"Umsatz", 2, [&] { return auswahl->efDoubleformat->Text(); }},
        {"Folge", 1, [&] { return auswahl->efIntegerformat->Text(); }},
        {"Seit", 3, [&] { return auswahl->pmDatumsformat->Text(); }},
        {"Zeit", 4,
         [&] {
             return auswahl->pmZeitformat->RowTag(auswahl->pmZeitformat->ListIndex()).toString();
         }},
        {"Geändert", 5,
         [&] {
             return auswahl->pmDatetimeformat->RowTag(auswahl->pmDatetimeformat->ListIndex())
                 .toString();
         }},
        {"Aktiv", 6, [&] { return QString::number(auswahl->rbBoolean(2)->Value()); }},
        {"Art", 0, [] { return QString(); }},
    };
    // "Shortdatetime" finds the popup entry ShortDateTime and "pict" turns on the third radio
    // button, hence the "1": stored names are matched without regard to case. "Seit" has no
    // format, so its popup shows no text.
    const QStringList gezeigt = {
        "", "0.0", "#,##0.00", "###,###,###,##0", "", "OwnShort", "ShortDateTime", "1", ""};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(faelle[i].Titel);
        // Column 1 is clicked because a click in column 2 would step the alignment instead of
        // selecting the row.
        Klicken(lb, ZeileVon(lb, QString::fromUtf8(faelle[i].Titel)), 1);
        EXPECT_EQ(auswahl->ppFormate->Value(), faelle[i].Seite);
        EXPECT_EQ(faelle[i].Gezeigt(), gezeigt[i]);
    }
    // Showing a row changed none: "Shortdatetime" and "pict" keep their case.
    EXPECT_EQ(lb->CellTag(ZeileVon(lb, QString::fromUtf8("Geändert")), 1).toString(),
              "Shortdatetime");
    EXPECT_EQ(lb->CellTag(ZeileVon(lb, "Aktiv"), 1).toString(), "pict");

    // The editors write into the selected row.
    Klicken(lb, ZeileVon(lb, "Seit"), 1);
    // The third date entry puts its format name, not its sample text, into the tag of the selected
    // row.
    auswahl->pmDatumsformat->SetListIndex(2);
    EXPECT_EQ(lb->CellTag(ZeileVon(lb, "Seit"), 1).toString(), "LongDate");
    Klicken(lb, ZeileVon(lb, QString::fromUtf8("Geändert")), 1);
    // Entry 6 is the one the row already shows. Choosing it again leaves the stored spelling as it
    // was instead of replacing it with "ShortDateTime".
    auswahl->pmDatetimeformat->SetListIndex(6);
    EXPECT_EQ(lb->CellTag(ZeileVon(lb, QString::fromUtf8("Geändert")), 1).toString(),
              "Shortdatetime");
    Klicken(lb, ZeileVon(lb, "Aktiv"), 1);
    QTest::mouseClick(auswahl->rbBoolean(1), Qt::LeftButton);
    EXPECT_EQ(lb->CellTag(ZeileVon(lb, "Aktiv"), 1).toString(), "OK");

    // A pattern typed for an Integer row lands in that row when the user
    // presses another; one typed for a Currency row with every key.
    Klicken(lb, ZeileVon(lb, "Folge"), 1);
    // The Integer pattern is handed over when its field is left, so the field needs the focus
    // before anything is typed.
    auswahl->efIntegerformat->setFocus();
    Abarbeiten();
    auswahl->efIntegerformat->selectAll();
    QTest::keyClicks(auswahl->efIntegerformat, "0000");
    EXPECT_EQ(lb->CellTag(ZeileVon(lb, "Folge"), 1).toString(), "###,###,###,##0");
    // This press both ends the edit and changes the selection. The text must reach "Folge", the
    // row being left, before "Umsatz" becomes the selected one.
    Klicken(lb, ZeileVon(lb, "Umsatz"), 1);
    EXPECT_EQ(lb->CellTag(ZeileVon(lb, "Folge"), 1).toString(), "0000");
    auswahl->efDoubleformat->setFocus();
    // One Backspace turns "#,##0.00" into "#,##0.0", and the row has it at once, without the field
    // being left.
    QTest::keyClick(auswahl->efDoubleformat, Qt::Key_Backspace);
    EXPECT_EQ(lb->CellTag(ZeileVon(lb, "Umsatz"), 1).toString(), "#,##0.0");

    // With no row selected nothing in a hidden editor reaches a row.
    lb->SetListIndex(-1);
    EXPECT_EQ(auswahl->ppFormate->Value(), 0);
    // The editors still react when changed from code. Without the check for a selected row, "x"
    // would end up in some row's format.
    auswahl->efDoubleformat->SetText("x");
    QTest::mouseClick(auswahl->rbBoolean(0), Qt::LeftButton);
    EXPECT_EQ(lb->CellTag(ZeileVon(lb, "Umsatz"), 1).toString(), "#,##0.0");
    EXPECT_EQ(lb->CellTag(ZeileVon(lb, "Aktiv"), 1).toString(), "OK");
    auswahl->Schliessen();
}

TEST_F(SpaltenauswahlTest, ClosingHandsTheTickedRowsToTheListInTheirOrder) {
    ccSQLMainliste* liste = Liste("KnNummer|2*||1;KnRabatt|1*||3;KnFolge|1*||1");
    Tabellenspaltenauswahl* auswahl = Auswahl(liste);
    Listenfeld* lb = auswahl->lbSpalten;
    // "Folge" dragged above "Kundennr.", "Rabatt" unticked, "Art" ticked.
    const QPoint von = Zelle(lb, 2, 1);
    // Two pixels below the top edge of the first row, so that the drop falls above that row and
    // not after it.
    const QPoint nach = lb->visualRect(lb->Modell()->index(0, 1)).topLeft() + QPoint(30, 2);
    QTest::mousePress(lb->viewport(), Qt::LeftButton, {}, von);
    // A short first move of 8 pixels comes before the jump to the target, as a drag by hand would
    // begin.
    QTest::mouseMove(lb->viewport(), von - QPoint(0, 8));
    QTest::mouseMove(lb->viewport(), nach);
    QTest::mouseRelease(lb->viewport(), Qt::LeftButton, {}, nach);
    Abarbeiten();
    // The remaining steps assume this order, so the test stops here if the drag didn't take.
    ASSERT_EQ(lb->Cell(0, 1), "Folge");
    lb->SetCellCheck(ZeileVon(lb, "Rabatt"), 0, false);
    lb->SetCellCheck(ZeileVon(lb, "Art"), 0, true);
    auswahl->PushButton1->Push();
    Abarbeiten();
    // The row order becomes the column order. "Kundennr." keeps its width 2* through the move, and
    // "Art", which had no layout, comes in with 1* and alignment 1.
    EXPECT_EQ(liste->Konfiguration.SB, "KnFolge|1*||1;KnNummer|2*||1;KnArt|1*||1");
    EXPECT_EQ(Ueberschriften(liste), QStringList({"Folge", "Kundennr.", "Art"}));
}

// The sort stays with the column it was set on when other columns go or
// move; when its own column goes, the list falls back to its default order
// (the first column, ascending) and its heading shows that. Unticking a
// column before the sorted one handed the sort to the neighbour.
TEST_F(SpaltenauswahlTest, TheSortFollowsItsColumnThroughTheChooser) {
    // A sort is a column index and a direction, 1 ascending and -1 descending. Every case starts
    // at {2, -1}, "Umsatz" descending; without "Rabatt" the same column has index 1, so the sort
    // has to become {1, -1}.
    const struct Fall {
        const char* Name;
        const char* Aus;  // the row unticked
        Listensortierung Danach;
        const char* Ordnung;
    } faelle[] = {
        {"a column before the sorted one", "Rabatt", {1, -1}, " order by Kunden.KnUmsatz desc"},
        {"a column after it", "Folge", {2, -1}, " order by Kunden.KnUmsatz desc"},
        {"the sorted column itself",
         "Umsatz",
         {0, 1},
         " order by merix_sortiertext(Kunden.KnNummer)"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        ccSQLMainliste* liste =
            Liste("KnNummer|2*||1;KnRabatt|1*||3;KnUmsatz|1*||3;KnFolge|1*||1", false);
        // Each case its own stored columns: the list stores them as it closes.
        liste->Konfiguration.mPrefskennung += QString::fromUtf8(fall.Aus);
        // Opened only after the key has its suffix. With a shared key the second case would start
        // from the columns the first one left behind, and index 2 would be another column.
        Oeffnen();
        liste->SetSortierung({2, -1});
        liste->BuildQuery();
        Tabellenspaltenauswahl* auswahl = Auswahl(liste);
        Listenfeld* lb = auswahl->lbSpalten;
        lb->SetCellCheck(ZeileVon(lb, QString::fromUtf8(fall.Aus)), 0, false);
        auswahl->PushButton1->Push();
        Abarbeiten();
        EXPECT_EQ(liste->Sortierung(), fall.Danach);
        const QHeaderView* kopf = liste->lbListe->header();
        EXPECT_TRUE(kopf->isSortIndicatorShown());
        // The arrow in the heading is kept apart from the query, so both are checked: one could be
        // right while the other still names the old column.
        EXPECT_EQ(kopf->sortIndicatorSection(), fall.Danach.Spalte);
        EXPECT_EQ(kopf->sortIndicatorOrder(),
                  fall.Danach.Richtung > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
        // Stops the test before the pointer is followed if the list has no rows object.
        ASSERT_TRUE(liste->Zeilen());
        EXPECT_TRUE(
            liste->Zeilen()->Abfrage().Anweisung().endsWith(QString::fromUtf8(fall.Ordnung)))
            << liste->Zeilen()->Abfrage().Anweisung().toStdString();
        // Closes this case's list, which stores its columns, and gives the next case an empty
        // window.
        NeuesFenster();
    }
}

// The format itself contains a semicolon, the character that also separates columns in a layout
// string. It has to survive being handed to the list, stored and read again without being split
// into two columns.
TEST_F(SpaltenauswahlTest, ASectionedFormatComesBackWhenTheListIsOpenedAgain) {
    ASSERT_TRUE(
        mDb.Db().SQLExecute("insert into Kunden (KnNummer, KnRabatt) values "
                            "('10', 1234.5), ('11', -7)"));
    ListenverwaltungRegistrieren();
    ccSQLMainliste* liste = Liste("KnNummer|1*||1;KnRabatt|1*||3");
    // Answers the context menu in place of the user by picking the entry with this text; nullptr
    // would dismiss the menu.
    Kontextmenue::Installieren([](Menueeintrag& wurzel, QPoint) -> Menueeintrag* {
        for (int i = 0; i < wurzel.Count(); ++i)
            if (wurzel.Item(i)->Text() == "Spalten verwalten...") return wurzel.Item(i);
        return nullptr;
    });
    const QString format = "#,##0.00;(#,##0.00)";
    int gezeigt = 0;
    // Runs where the modal window would wait for the user, so the whole dialogue has to be played
    // in here, up to the Return that closes it.
    Modalanzeige::Installieren([&](Fenster& f) {
        ++gezeigt;
        auto& auswahl = dynamic_cast<Tabellenspaltenauswahl&>(f);
        f.Show();
        // A field takes the keyboard focus only in the active window, so this comes before
        // setFocus.
        QApplication::setActiveWindow(&f);
        Abarbeiten();
        // Row 1 is "Rabatt", the second column of the layout; selecting it brings up the Double
        // editor.
        Klicken(auswahl.lbSpalten, 1, 1);
        auswahl.efDoubleformat->setFocus();
        QTest::keyClicks(auswahl.efDoubleformat, format);
        QTest::keyClick(auswahl.efDoubleformat, Qt::Key_Return);
    });
    QWidget* zeilen = liste->lbListe->viewport();
    QContextMenuEvent rechtsklick(QContextMenuEvent::Mouse, QPoint(20, 20),
                                  zeilen->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(zeilen, &rechtsklick);
    Abarbeiten();
    ASSERT_EQ(gezeigt, 1);
    EXPECT_EQ(liste->Konfiguration.Formateliste, QStringList({"", format}));

    NeuesFenster();
    // The default now names KnNummer alone. The second column, its format and its alignment 3 can
    // therefore come only from what the closed window stored.
    liste = Liste("KnNummer|1*||1");
    EXPECT_EQ(liste->Konfiguration.Formateliste, QStringList({"", format}));
    EXPECT_EQ(Ueberschriften(liste), QStringList({"Kundennr.", "Rabatt"}));
    EXPECT_EQ(liste->Konfiguration.Ausrichtungen, QList<int>({1, 3}));
    ASSERT_EQ(liste->lbListe->ListCount(), 2);
    EXPECT_EQ(liste->lbListe->Cell(0, 1), Format(1234.5, format));
    EXPECT_EQ(liste->lbListe->Cell(1, 1), Format(-7, format));
    // -7 uses the section after the semicolon, so its text begins with a bracket; a format cut at
    // the semicolon would fail here.
    EXPECT_TRUE(liste->lbListe->Cell(1, 1).startsWith(u'('));
}

TEST_F(SpaltenauswahlTest, HilfeOpensTheManualAndNothingElse) {
    auto aufzeichner = std::make_shared<test::UrlAufzeichner>();
    // The test keeps its own share of the recorder, to read the addresses and to switch it to
    // refusing later.
    UrlOeffner::Install(aufzeichner);
    Tabellenspaltenauswahl* auswahl = Auswahl(Liste("KnNummer|1*||1"));
    EXPECT_EQ(auswahl->HilfeButton->Caption(), "Hilfe");
    EXPECT_EQ(auswahl->HilfeButton->size(), QSize(70, 22));
    QTest::mouseClick(auswahl->HilfeButton, Qt::LeftButton);
    ASSERT_EQ(aufzeichner->Geoeffnet.size(), 1);
    // With no URL set, the button falls back to the manual page.
    EXPECT_EQ(aufzeichner->Geoeffnet[0], Hilfeseite("handbuch").toString());
    EXPECT_TRUE(aufzeichner->Geoeffnet[0].endsWith("index.php?page=handbuch"));
    EXPECT_FALSE(auswahl->IstGeschlossen());

    // A set address is opened as it is, at the next click; the window hears
    // nothing of it.
    bool gemeldet = false;
    auswahl->HilfeButton->Action = [&] { gemeldet = true; };
    auswahl->HilfeButton->URL = Hilfeseite("einstellungen").toString();
    QTest::mouseClick(auswahl->HilfeButton, Qt::LeftButton);
    // value(1) yields an empty string when no second address was recorded, so a missing click
    // fails the comparison instead of reading past the end.
    EXPECT_EQ(aufzeichner->Geoeffnet.value(1), Hilfeseite("einstellungen").toString());
    EXPECT_FALSE(gemeldet);
    EXPECT_TRUE(mDialoge->Messages().isEmpty());

    // A link that no browser takes names its address to the user.
    aufzeichner->Ablehnen = true;
    QTest::mouseClick(auswahl->HilfeButton, Qt::LeftButton);
    ASSERT_EQ(mDialoge->Messages().size(), 1);
    EXPECT_TRUE(mDialoge->Messages()[0].contains(Hilfeseite("einstellungen").toString()));
    auswahl->Schliessen();
}

}  // namespace
}  // namespace merix
