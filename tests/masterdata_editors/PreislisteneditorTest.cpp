/*
 * Plays the price list dialog on a Preistabelle owned by the test and checks after each step both
 * the rows shown and the table's own text. The dialog works on the caller's table, so edits show
 * up in ToString() while it is still open, and the table has to live until the dialog is closed.
 * Oeffnen() starts a dialog, Klicken() and Eingeben() act on its cells, and Gezeigt() condenses
 * the visible rows into one string. In the text form a tab parts the fields, a carriage return
 * parts the rows, and a bound of 0 stands for the open end shown as "∞".
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include "database/Anwendungswerte.h"
#include "masterdata_editors/Preislisteneditor.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Listenfeld.h"
#include "records/Preistabelle.h"
#include "testkit/Ereignisse.h"

namespace merix {
namespace {

using test::Abarbeiten;

// The dialog on a table, played with the mouse and the keyboard.
class PreislisteneditorTest : public ::testing::Test {
  protected:
    // The setting is shared by the whole module; putting the default back keeps the decimals
    // expected for prices, as in "1,2346 €", independent of tests run before.
    void SetUp() override { Merixmodul::SetBruchwaehrung(Merixmodul::kBruchwaehrungVorgabe); }
    void TearDown() override {
        // Most tests end with the dialog closed, so it is closed here just when a test left it
        // open.
        if (Fenster::IstOffen(mDialog)) mDialog->Schliessen();
        Abarbeiten();
    }

    Preislisteneditor* Oeffnen(Preistabelle& tabelle) {
        mDialog = Fenster::Neu<Preislisteneditor>(tabelle);
        QApplication::setActiveWindow(mDialog);
        Abarbeiten();
        return mDialog;
    }

    Listenfeld* Liste() const { return mDialog->lbPreisliste; }

    // The click goes to the viewport, because that is the widget of an item view that receives the
    // mouse and whose coordinates visualRect() uses.
    void Klicken(int zeile, int spalte) {
        const QRect zelle = Liste()->visualRect(Liste()->Modell()->index(zeile, spalte));
        QTest::mouseClick(Liste()->viewport(), Qt::LeftButton, Qt::NoModifier, zelle.center());
    }

    // Clicks the cell, types over its text and leaves it with Return.
    void Eingeben(int zeile, int spalte, const QString& text) {
        Klicken(zeile, spalte);
        // The cell's input field need not exist yet when the click returns, so its appearance is
        // awaited before keys are sent to it.
        ASSERT_TRUE(QTest::qWaitFor([this] { return Liste()->ActiveCell() != nullptr; }));
        QWidget* feld = Liste()->ActiveCell();
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        // Typing an empty string sends no key at all and would leave the selected old text
        // standing, so emptying a cell takes Delete.
        if (text.isEmpty())
            QTest::keyClick(feld, Qt::Key_Delete);
        else
            QTest::keyClicks(feld, text);
        QTest::keyClick(feld, Qt::Key_Return);
        // The edit counts as finished once the field is gone; the checks that follow read the list
        // and the table.
        ASSERT_TRUE(QTest::qWaitFor([this] { return Liste()->ActiveCell() == nullptr; }));
        Abarbeiten();
    }

    // The rows as shown, "von|bis|price" joined by "/".
    QString Gezeigt() const {
        QStringList zeilen;
        for (int z = 0; z < Liste()->ListCount(); ++z)
            zeilen << Liste()->Cell(z, 0) + u'|' + Liste()->Cell(z, 1) + u'|' + Liste()->Cell(z, 2);
        return zeilen.join(u'/');
    }

    // Becomes null when the dialog is destroyed, so TearDown can still ask whether it is open.
    QPointer<Preislisteneditor> mDialog;
};

// Four rows without gaps: 1 to 10 at 5, 11 to 20 at 4, 21 to 50 at 3, and from 51 without end at
// 2.
const QString kVierZeilen = QStringLiteral("1\t10\t5\r11\t20\t4\r21\t50\t3\r51\t0\t2");

TEST_F(PreislisteneditorTest, EditsOfBoundsAndPricesReachTheCallersTable) {
    // A row of -1 means opening without an edit. A changed bound is carried down the table: 60 in
    // the first row makes the second start at 61, and as its bound 20 is now too low it is raised
    // to 61; the third becomes 62 to 62 and the last starts at 63, still open. Bounds and prices
    // read numbers differently: "1.000" as a bound is 1, while "1.234,5678" as a price is
    // 1234.5678. An edit also rounds the prices of other rows to what is shown, 1.234567 to
    // 1.2346.
    struct Fall {
        const char* Name;
        QString Tabelle;
        int Zeile;
        int Spalte;
        QString Eingabe;
        QString Gezeigt;
        QString Gespeichert;
    } faelle[] = {
        {"an article without a table", "", -1, 0, "", u"1|∞|0,00 €"_qs, "1\t0\t0"},
        {"a bound for the open row", "1\t0\t5", 0, 1, "100", u"1|100|5,00 €/101|∞|0,00 €"_qs,
         "1\t100\t5\r101\t0\t0"},
        {"0 cuts after the row", kVierZeilen, 1, 1, "0", u"1|10|5,00 €/11|∞|4,00 €"_qs,
         "1\t10\t5\r11\t0\t4"},
        {"an empty bound cuts as well", kVierZeilen, 1, 1, "", u"1|10|5,00 €/11|∞|4,00 €"_qs,
         "1\t10\t5\r11\t0\t4"},
        {"so does text", kVierZeilen, 1, 1, "viele", u"1|10|5,00 €/11|∞|4,00 €"_qs,
         "1\t10\t5\r11\t0\t4"},
        {"a bound below its von", kVierZeilen, 1, 1, "5",
         u"1|10|5,00 €/11|11|4,00 €/12|50|3,00 €/51|∞|2,00 €"_qs,
         "1\t10\t5\r11\t11\t4\r12\t50\t3\r51\t0\t2"},
        {"a middle bound moves the rows after it", kVierZeilen, 0, 1, "60",
         u"1|60|5,00 €/61|61|4,00 €/62|62|3,00 €/63|∞|2,00 €"_qs,
         "1\t60\t5\r61\t61\t4\r62\t62\t3\r63\t0\t2"},
        {"a fraction is cut", "1\t0\t5", 0, 1, "100.9", u"1|100|5,00 €/101|∞|0,00 €"_qs,
         "1\t100\t5\r101\t0\t0"},
        {"the point is a decimal point", "1\t0\t5", 0, 1, "1.000", u"1|1|5,00 €/2|∞|0,00 €"_qs,
         "1\t1\t5\r2\t0\t0"},
        {"a regional price", "1\t0\t5", 0, 2, "12,5", u"1|∞|12,50 €"_qs, "1\t0\t12.5"},
        {"a price with grouping", "1\t0\t5", 0, 2, "1.234,5678", u"1|∞|1.234,5678 €"_qs,
         "1\t0\t1234.5678"},
        {"prices are read back as shown", "1\t10\t1.234567\r11\t0\t2", 1, 2, "3",
         u"1|10|1,2346 €/11|∞|3,00 €"_qs, "1\t10\t1.2346\r11\t0\t3"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        Preistabelle tabelle(f.Tabelle);
        Oeffnen(tabelle);
        if (f.Zeile >= 0) Eingeben(f.Zeile, f.Spalte, f.Eingabe);
        EXPECT_EQ(Gezeigt(), f.Gezeigt);
        EXPECT_EQ(tabelle.ToString(), f.Gespeichert);
        // Closed inside the loop, since the table it works on ends with this pass.
        mDialog->Schliessen();
        Abarbeiten();
    }
}

TEST_F(PreislisteneditorTest, AZeroPriceLeftUnchangedStaysZero) {
    // A click on a 0 price used to put the row's bound + 1 into the cell, so
    // that merely leaving it stored the quantity 251 as the price.
    for (const QString& text : {u"1\t250\t0\r251\t0\t3"_qs, u"1\t0\t0"_qs}) {
        // The first text has a bounded row before the open one, the second is a single open row,
        // so a zero price is tried with both kinds of bound.
        Preistabelle tabelle(text);
        Oeffnen(tabelle);
        Klicken(0, 2);
        ASSERT_TRUE(QTest::qWaitFor([this] { return Liste()->ActiveCell() != nullptr; }));
        EXPECT_EQ(Liste()->Cell(0, 2), u"0,00 €"_qs) << "the cell opens with its own price";
        // Return without typing: the cell reads its own text back, and the whole table must come
        // out unchanged.
        QTest::keyClick(Liste()->ActiveCell(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([this] { return Liste()->ActiveCell() == nullptr; }));
        EXPECT_EQ(tabelle.Preise.front().Preis, 0.0);
        EXPECT_EQ(tabelle.ToString(), text);
        mDialog->Schliessen();
        Abarbeiten();
    }
}

TEST_F(PreislisteneditorTest, DeletingNeedsASelectedRowOfTwoAndNormalises) {
    Preistabelle einzeln(QStringLiteral("1\t0\t5"));
    Oeffnen(einzeln);
    // A click in the first column selects the row, so the button stays disabled here because of
    // the single row, not for lack of a selection.
    Klicken(0, 0);
    EXPECT_EQ(Liste()->ListIndex(), 0);
    EXPECT_FALSE(mDialog->bbDelFilter->Enabled()) << "a table of one row";
    mDialog->Schliessen();
    Abarbeiten();

    Preistabelle tabelle(kVierZeilen);
    Oeffnen(tabelle);
    EXPECT_FALSE(mDialog->bbDelFilter->Enabled()) << "nothing selected";
    // Clicks in the second and third columns open the cell for input instead of selecting the row.
    Klicken(2, 1);
    Klicken(2, 2);
    EXPECT_EQ(Liste()->ListIndex(), -1) << "bound and price clicks select nothing";
    // Escape drops the input still open, so that the deletion below starts from unedited rows.
    QTest::keyClick(Liste()->ActiveCell(), Qt::Key_Escape);
    Abarbeiten();

    Klicken(0, 0);
    ASSERT_TRUE(mDialog->bbDelFilter->Enabled());
    QTest::mouseClick(mDialog->bbDelFilter, Qt::LeftButton);
    EXPECT_EQ(Gezeigt(), u"11|20|4,00 €/21|50|3,00 €/51|∞|2,00 €"_qs)
        << "the next row keeps its von";
    EXPECT_FALSE(mDialog->bbDelFilter->Enabled()) << "the rebuilt list has no selection";

    // After the first deletion row 2 is the last one, from 51. Once it is gone, the row from 21
    // loses its bound of 50 and becomes open.
    Klicken(2, 0);
    QTest::mouseClick(mDialog->bbDelFilter, Qt::LeftButton);
    EXPECT_EQ(Gezeigt(), u"11|20|4,00 €/21|∞|3,00 €"_qs) << "the row before becomes the open one";
    EXPECT_EQ(tabelle.ToString(), "11\t20\t4\r21\t0\t3");
}

TEST_F(PreislisteneditorTest, FertigStoresTheOpenBoundAndTheCloseBoxKeepsWhatWasApplied) {
    // Deliberately irregular: 11 to 14 are missing and the last row has the bound 99 instead of an
    // open end.
    Preistabelle tabelle(QStringLiteral("1\t10\t5\r15\t99\t4"));
    Oeffnen(tabelle);
    EXPECT_EQ(Gezeigt(), u"1|10|5,00 €/15|∞|4,00 €"_qs) << "shown as stored, gap included";
    QTest::mouseClick(mDialog->pbAnwenden, Qt::LeftButton);
    Abarbeiten();
    EXPECT_FALSE(Fenster::IstOffen(mDialog));
    // Finishing turns the 99 into the 0 of an open end, but does not close the gap.
    EXPECT_EQ(tabelle.ToString(), "1\t10\t5\r15\t0\t4");

    Preistabelle zweite(QStringLiteral("1\t0\t5"));
    Oeffnen(zweite);
    Eingeben(0, 1, QStringLiteral("9"));
    // Goes through the widget's own close, as the window's close box does. The bound 9 was already
    // applied when its cell was left, so it stays, along with the new row from 10.
    mDialog->close();
    Abarbeiten();
    EXPECT_EQ(zweite.ToString(), "1\t9\t5\r10\t0\t0");
}

}  // namespace
}  // namespace merix
