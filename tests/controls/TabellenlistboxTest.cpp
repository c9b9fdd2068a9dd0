/*
 * Checks cell editing in a table list: which clicks open a cell, where Tab and Return lead, and
 * when the minimum rows appear. Neu builds a list whose callbacks write clicks and keys to
 * mProtokoll, so an empty journal means that the list handled the input itself. Offen and
 * Geschlossen wait for the state of the edited cell, and the tests go on only from there, because
 * the next key is sent to the active cell. The properties are set before Oeffnen shows the window.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "controls/Tabellenlistbox.h"
#include "platform/gui/Kontrollfenster.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

// With the list 2,5,7,8 used below, Format, Blatt, Voll? and Gruppe are closed to editing. The
// tests take only the number of columns from here; the names explain the jumps.
const QStringList kPapierspalten = {"Bezeichnung", "g/m²",  "Format", "Breite", "Höhe",
                                    "Blatt",       "Preis", "Voll?",  "Gruppe"};

class TabellenlistboxTest : public test::Kontrolltest {
  protected:
    // Places a list in mFenster and fills each cell with its row and column, so row 1, column 2
    // reads 1/2. The callbacks capture the fixture, whose journal they write to.
    Tabellenlistbox* Neu(int spalten, const QString& nichtEditierbar, qint64 letzte,
                         int zeilen = 2) {
        auto* liste = new Tabellenlistbox(mFenster);
        liste->Platzieren(10, 10, 580, 300);
        liste->SetColumnCount(spalten);
        liste->NotEditableCols = nichtEditierbar;
        liste->LastTableCol = letzte;
        for (int z = 0; z < zeilen; ++z) {
            QStringList texte;
            for (int s = 0; s < spalten; ++s) texte << QStringLiteral("%1/%2").arg(z).arg(s);
            liste->AddRow(texte);
        }
        liste->CellClick = [this](int z, int s, int, int) {
            mProtokoll << QStringLiteral("Klick %1,%2").arg(z).arg(s);
            return true;
        };
        liste->CellKeyDown = [this](int, int, const QString& key) {
            mProtokoll << QStringLiteral("Taste ") + Tastenname(key);
            return false;
        };
        return liste;
    }

    void Klicken(Tabellenlistbox* liste, int zeile, int spalte) {
        // visualRect counts in viewport coordinates, so the click has to go to the viewport and
        // not to the list.
        const QRect zelle = liste->visualRect(liste->Modell()->index(zeile, spalte));
        Kontrolltest::Klicken(liste->viewport(), zelle.center());
    }

    // Whether the cell of that row and column is being edited, with the focus.
    static bool Offen(Tabellenlistbox* liste, int zeile, int spalte) {
        // Runs the event loop until the condition holds or the wait times out, since the focus may
        // arrive only with later events. ActiveCell is tested first because it can be null.
        return QTest::qWaitFor([=] {
            return liste->ActiveCell() && liste->currentIndex().row() == zeile &&
                   liste->currentIndex().column() == spalte && liste->ActiveCell()->hasFocus();
        });
    }
    static bool Geschlossen(Tabellenlistbox* liste) {
        return QTest::qWaitFor([=] { return !liste->ActiveCell(); });
    }

    test::Testdatenbank mDatenbank;
};

TEST_F(TabellenlistboxTest, ClicksOpenEditableColumnsAndHandTheRestToTheHost) {
    // Per column: E opens the cell, H goes to the host's CellClick.
    struct Fall {
        int Spalten;
        const char* NichtEditierbar;
        // -1 sets no limit. 3 leaves columns 0 to 3 open, so nine columns read EEEEHHHHH. In the
        // first case the limit 8 bars nothing and the list alone decides.
        qint64 Letzte;
        const char* Erwartet;
    } faelle[] = {
        {9, "2,5,7,8", 8, "EEHEEHEHH"},  // the paper grid
        {9, "", -1, "EEEEEEEEE"},
        {3, "2,5,7,8", -1, "EEH"},    // entries beyond the list are ignored
        {9, "2.9", -1, "EEHEEEEEE"},  // a fraction is cut toward zero
        {3, "2.9", -1, "EEE"},        // but counts as beyond the last index
        {3, "1,", -1, "HHE"},         // the empty entry reads 0
        {3, "x", -1, "HEE"},          // so does one without a number
        {9, "", 3, "EEEEHHHHH"},
        {3, "", 8, "EEE"},       // beyond the last column counts as the last
        {3, "-1,1", -1, "EHE"},  // a negative entry names no column
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.NichtEditierbar) + " / " + std::to_string(f.Letzte));
        Tabellenlistbox* liste = Neu(f.Spalten, QString::fromUtf8(f.NichtEditierbar), f.Letzte);
        Oeffnen();
        QString ergebnis;
        for (int s = 0; s < f.Spalten; ++s) {
            // Each column is judged by its own click, so the previous one's entry has to go.
            mProtokoll.clear();
            Klicken(liste, 1, s);
            if (liste->ActiveCell()) {
                ergebnis += u'E';
                EXPECT_TRUE(Offen(liste, 1, s));
                EXPECT_TRUE(mProtokoll.isEmpty()) << mProtokoll.join(u'|').toStdString();
                // Ends the edit before the next column is clicked; otherwise ActiveCell could
                // still be this cell and count as an E for that column.
                QTest::keyClick(liste->ActiveCell(), Qt::Key_Escape);
                ASSERT_TRUE(Geschlossen(liste));
            } else {
                ergebnis += u'H';
                EXPECT_EQ(mProtokoll, QStringList{QStringLiteral("Klick 1,%1").arg(s)});
            }
        }
        EXPECT_EQ(ergebnis.toStdString(), f.Erwartet);
        mFenster->Schliessen();
        test::Abarbeiten();
        // Neu and Oeffnen work on mFenster, so each case gets a fresh window without the list of
        // the case before.
        mFenster = new test::Kontrollfenster(mProtokoll);
    }
}

TEST_F(TabellenlistboxTest, TabAndReturnMoveThroughThePaperGridWithoutAddingRows) {
    Tabellenlistbox* liste = Neu(9, QStringLiteral("2,5,7,8"), 8);
    ASSERT_EQ(liste->ColumnCount(), int(kPapierspalten.size()));
    Oeffnen();

    Klicken(liste, 0, 1);  // "g/m²"
    ASSERT_TRUE(Offen(liste, 0, 1));
    // The typed text replaces the old 0/1 instead of being added to it, as the check after the Tab
    // shows.
    QTest::keyClicks(liste->ActiveCell(), "135");
    QTest::keyClick(liste->ActiveCell(), Qt::Key_Tab);
    ASSERT_TRUE(Offen(liste, 0, 3)) << "past Format to Breite";
    EXPECT_EQ(liste->Cell(0, 1), "135") << "Tab keeps what was typed";
    QTest::keyClick(liste->ActiveCell(), Qt::Key_Tab);
    ASSERT_TRUE(Offen(liste, 0, 4));
    QTest::keyClick(liste->ActiveCell(), Qt::Key_Tab);
    ASSERT_TRUE(Offen(liste, 0, 6)) << "past Blatt to Preis";
    QTest::keyClick(liste->ActiveCell(), Qt::Key_Tab);
    ASSERT_TRUE(Offen(liste, 1, 0)) << "past Voll? and Gruppe to the next row";
    QTest::keyClick(liste->ActiveCell(), Qt::Key_Return);
    EXPECT_TRUE(Geschlossen(liste)) << "Return in the last row only ends the edit";

    Klicken(liste, 1, 6);
    ASSERT_TRUE(Offen(liste, 1, 6));
    // Shift-Tab can arrive as Key_Backtab or as Key_Tab with Shift, so both forms are tried. A
    // step back from column 6 would open column 4; the edit ends instead.
    QTest::keyClick(liste->ActiveCell(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(Geschlossen(liste)) << "Shift-Tab moves as Tab: the last row ends";
    Klicken(liste, 0, 4);
    ASSERT_TRUE(Offen(liste, 0, 4));
    QTest::keyClick(liste->ActiveCell(), Qt::Key_Tab, Qt::ShiftModifier);
    // Forward from 4 skips the closed 5 and lands on 6; a step back would have opened 3.
    EXPECT_TRUE(Offen(liste, 0, 6));
    QTest::keyClick(liste->ActiveCell(), Qt::Key_Return);
    EXPECT_TRUE(Offen(liste, 1, 0));
    QTest::keyClick(liste->ActiveCell(), Qt::Key_Escape);
    EXPECT_TRUE(Geschlossen(liste));

    // The moves past the end of the last row have added no row.
    EXPECT_EQ(liste->ListCount(), 2);
    EXPECT_TRUE(mProtokoll.isEmpty())
        << "the host never sees the keys of a cell: " << mProtokoll.join(u'|').toStdString();
}

// No column is listed as closed, yet columns 4 to 8 are passed over, because LastTableCol is 3:
// from row 0, column 3 the edit goes to row 1, column 0.
TEST_F(TabellenlistboxTest, TabAfterTheLastTableColumnGoesToTheNextRow) {
    Tabellenlistbox* liste = Neu(9, QString(), 3);
    Oeffnen();
    Klicken(liste, 0, 3);
    ASSERT_TRUE(Offen(liste, 0, 3));
    QTest::keyClick(liste->ActiveCell(), Qt::Key_Tab);
    EXPECT_TRUE(Offen(liste, 1, 0));
}

// With MinRows 3 the host's Open finds rows 0 to 2 empty and its own row becomes row 3, four in
// all. Zero and negative values add nothing, so the host's row is row 0.
TEST_F(TabellenlistboxTest, MinRowsComeBeforeTheHostsOpen) {
    for (const qint64 minRows : {qint64(3), qint64(0), qint64(-2)}) {
        auto* liste = new Tabellenlistbox(mFenster);
        liste->Platzieren(10, 10, 300, 200);
        liste->SetColumnCount(3);
        liste->MinRows = minRows;
        // Tells an Open that did not run from one that found no rows, which is the expected 0 of
        // two cases.
        int beimOpen = -1;
        liste->Open = [&beimOpen, liste] {
            beimOpen = liste->ListCount();
            liste->AddRow({QStringLiteral("Host")});
        };
        Oeffnen();
        const int erwartet = minRows > 0 ? int(minRows) : 0;
        EXPECT_EQ(beimOpen, erwartet) << minRows;
        ASSERT_EQ(liste->ListCount(), erwartet + 1);
        EXPECT_EQ(liste->Cell(erwartet, 0), "Host");
        for (int z = 0; z < erwartet; ++z) EXPECT_EQ(liste->Cell(z, 0), "");
        mFenster->Schliessen();
        test::Abarbeiten();
        mFenster = new test::Kontrollfenster(mProtokoll);
    }
}

}  // namespace
}  // namespace merix
