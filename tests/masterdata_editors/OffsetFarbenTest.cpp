/*
 * Drives the offset ink editor and the ink list with simulated clicks and keys, then compares what
 * the widgets show with what the OffsetFarben table holds. The fixture switches the default locale
 * to German before the windows' environment is built, because the expected texts depend on it
 * ("0,00 €", "2500,5"). A typical test inserts rows by SQL, opens a window through Editor() or
 * Zeigen(), types, saves with a real click and reads the row back as text with Wert(). Values
 * therefore appear twice in different forms: "4,5" typed in a field is "4.5" in the table.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QTest>

#include "Eintippen.h"
#include "Stammdatenfensterumgebung.h"
#include "controls/Farbenlistenzeichner.h"
#include "controls/efStrukturDouble.h"
#include "controls/efStrukturInteger.h"
#include "controls/efStrukturText.h"
#include "masterdata_editors/OffsetFarbenEditor.h"
#include "masterdata_editors/OffsetFarbenliste.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Zeichnung.h"
#include "records/OffsetFarbenklasse.h"

namespace merix {
namespace {

using test::Abarbeiten;

// The offset ink editor and the ink list on a fresh client file, played with
// real keys under German settings.
class OffsetFarbenTest : public test::Stammdatenfensterumgebung {
  protected:
    // The default locale belongs to the whole process, so the old one is kept for TearDown. The
    // German one is set before the base class runs, so that whatever is built there already
    // formats by it.
    void SetUp() override {
        mLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Stammdatenfensterumgebung::SetUp();
    }
    void TearDown() override {
        // An editor with a changed ink asks before it closes. Clearing the flag on editors a test
        // left open keeps that question out of the teardown, where no answer is queued for it.
        // This has to come before the base class's teardown.
        for (Fenster* f : Fensterliste::Alle())
            if (auto* editor = qobject_cast<OffsetFarbenEditor*>(f);
                editor && editor->Farbe().Changed())
                editor->Farbe().SetGeaendert(false);
        Stammdatenfensterumgebung::TearDown();
        // Put back last, so that the windows are still taken down under the locale they were
        // opened with.
        QLocale::setDefault(mLocale);
    }

    // Key 0 opens a new ink that has no row until its first save; another key opens that stored
    // ink. The pointer is not owning: the window is destroyed after closing, so a test that looks
    // at it afterwards holds a QPointer.
    OffsetFarbenEditor* Editor(qint64 key) {
        auto* editor = new OffsetFarbenEditor(key);
        editor->Oeffnen();
        return Zeigen(editor);
    }
    // Saves by a real click, so the button's enabled state and its focus behaviour take part: a
    // disabled button would swallow the click and nothing would be stored.
    static void Sichern(OffsetFarbenEditor& editor) {
        QTest::mouseClick(editor.bbSichern1, Qt::LeftButton);
        Abarbeiten();
    }

    QLocale mLocale;
};

// A master-data editor commits its own saves only: a write another part of
// the program left pending stays pending when the editor closes.
TEST_F(OffsetFarbenTest, ClosingCommitsNoWriteTheEditorDidNotMake) {
    // Held weakly: the pointer turning null further down is the proof that the window was
    // destroyed.
    QPointer<OffsetFarbenEditor> editor = Editor(0);
    mPflicht.reset();
    // Written straight on the connection and not committed, so it leaves a transaction open that
    // is not the editor's.
    ASSERT_TRUE(mDb.Db().SQLExecute(
        QStringLiteral("insert into OffsetFarben (OFID, OFName) values (9, 'Fremd')")));
    EXPECT_TRUE(editor->Schliessen());
    Abarbeiten();
    EXPECT_FALSE(editor);
    // Still open after closing means the editor neither committed nor rolled back the foreign
    // write.
    EXPECT_TRUE(mDb.Db().InTransaction());
    // The rollback tells the two outcomes apart: an uncommitted row disappears and the count is 0,
    // while a row committed by the editor would survive and give 1.
    mDb.Db().Rollback();
    EXPECT_EQ(Wert("Select count(*) from OffsetFarben"), QStringLiteral("0"));
}

TEST_F(OffsetFarbenTest, ANewInkOpensWithItsDefaultsAndIsStoredOnce) {
    // The stored key 6 makes the new key predictable: the first save below must give 7.
    Ausfuehren("insert into OffsetFarben (OFID, OFName) values (6, 'Alt')");
    OffsetFarbenEditor* editor = Editor(0);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Offset-Druckfarben-Definition"));
    EXPECT_EQ(editor->size(), QSize(600, 170));
    EXPECT_EQ(editor->efName->Text(), QStringLiteral("NEU"));
    EXPECT_EQ(editor->pmFarbtyp->Text(), QStringLiteral("Sonderfarbe"));
    EXPECT_EQ(editor->efInhalt->Text(), QStringLiteral("0"));
    EXPECT_EQ(editor->efPreis->Text(), QStringLiteral("0,00 €"));
    EXPECT_EQ(editor->efVerbrauch->Text(), QStringLiteral("100"));
    EXPECT_FALSE(editor->bbSichern1->isEnabled());

    // The last argument is the field the focus moves to afterwards. Leaving the name is what
    // completes its input.
    test::Eintippen(*editor->efName, QStringLiteral("Pantone 286"), *editor->efInhalt);
    EXPECT_TRUE(editor->bbSichern1->isEnabled());
    Sichern(*editor);
    EXPECT_EQ(editor->Farbe().ID, 7);
    EXPECT_FALSE(editor->bbSichern1->isEnabled());
    // A second save from the same editor must update row 7. Were the key not taken over after the
    // first save, another row would be inserted and the count below would be 3 instead of 2.
    test::Eintippen(*editor->efVerbrauch, QStringLiteral("90"), *editor->efName);
    Sichern(*editor);
    EXPECT_EQ(Wert("Select count(*) from OffsetFarben"), QStringLiteral("2"));
    // "S" is the stored code for "Sonderfarbe", and the minimum of 1 is a default that was never
    // typed. 90 replaces the consumption of 100 the ink opened with.
    EXPECT_EQ(Wert("Select OFName || '/' || OFGrundfarbe || '/' || OFReichweite || '/' || "
                   "OFMinimum from OffsetFarben where OFID = 7"),
              QStringLiteral("Pantone 286/S/90/1"));
    EXPECT_TRUE(mDialoge->Calls().empty());
}

// A new ink opens in its name with "NEU" selected: typing replaces it.
TEST_F(OffsetFarbenTest, ANewInksNameIsReplacedByWhatIsTyped) {
    OffsetFarbenEditor* editor = Editor(0);
    ASSERT_TRUE(editor->efName->hasFocus());
    // No Ctrl+A first: without the selection the typed text would be joined to "NEU" instead of
    // replacing it.
    QTest::keyClicks(editor->efName, QStringLiteral("Skala Cyan"));
    EXPECT_EQ(editor->efName->Text(), QStringLiteral("Skala Cyan"));
    // Closing takes the name and asks; the new ink is discarded.
    mDialoge->QueueAnswer(QuestionAnswer::Alternate);
    EXPECT_TRUE(editor->Schliessen());
    Abarbeiten();
    EXPECT_EQ(Wert("Select count(*) from OffsetFarben"), QStringLiteral("0"));
}

// The save button takes no focus: the field still being edited hands its
// value over first, so that what the window shows is what is stored.
TEST_F(OffsetFarbenTest, SavingTakesTheValueStillBeingTyped) {
    Ausfuehren("insert into OffsetFarben (OFID, OFName, OFPreis) values (3, 'Cyan', 1)");
    OffsetFarbenEditor* editor = Editor(3);
    // Completes the name and leaves the focus in the price, which is the starting point this test
    // needs.
    test::Eintippen(*editor->efName, QStringLiteral("Cyan 2"), *editor->efPreis);
    ASSERT_TRUE(editor->efPreis->hasFocus());
    // Selects the old price so that "4,5" replaces it. No key or focus change follows before the
    // click on save, so the value is still unfinished input at that moment.
    QTest::keyClick(editor->efPreis, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor->efPreis, QStringLiteral("4,5"));
    Sichern(*editor);
    EXPECT_EQ(Wert("Select OFName || '/' || OFPreis from OffsetFarben where OFID = 3"),
              QStringLiteral("Cyan 2/4.5"));
    EXPECT_FALSE(editor->bbSichern1->isEnabled());
}

// What each input stores; the stored code is matched without letter case,
// the name is taken letter for letter.
TEST_F(OffsetFarbenTest, InputsStoreTheirReadings) {
    // The row is chosen for its awkward values: a lower-case colour code, a content with a
    // fraction, and a name that will later change in its first letter's case alone.
    Ausfuehren(
        "insert into OffsetFarben (OFID, OFName, OFGrundfarbe, OFMenge, OFPreis, OFReichweite, "
        "OFVorrat, OFMinimum) values (1, 'cyan', 'y', 2500.9, 12.5, 80, 4, 2)");
    OffsetFarbenEditor* editor = Editor(1);
    EXPECT_EQ(editor->pmFarbtyp->Text(), QStringLiteral("Gelb")) << "a stored y";
    // The fraction is cut for display, not rounded, which would give 2501.
    EXPECT_EQ(editor->efInhalt->Text(), QStringLiteral("2500"));
    EXPECT_FALSE(editor->bbSichern1->isEnabled());
    // Refers to the record inside the editor, so it may be used only until the editor is closed
    // below.
    OffsetFarbenklasse& farbe = editor->Farbe();

    // Left with the number it showed: the fractional content stays.
    editor->efInhalt->setFocus();
    Abarbeiten();
    editor->efName->setFocus();
    Abarbeiten();
    // Writing the shown 2500 back on leaving the field would lose the 0.9 and mark the ink as
    // changed, although the user typed nothing.
    EXPECT_EQ(farbe.Menge(), 2500.9);
    EXPECT_FALSE(farbe.Changed());

    // Each case names the field, the text typed, the text shown after leaving it, and the getter
    // with the value the record must then hold. Shown and held values can differ: "-5" stays
    // visible in the content field while the record takes 1, and "0" becomes 1 likewise. "2,7" is
    // cut to 2 in both places, whereas the price "3,456" is rounded to 3.46.
    const struct {
        Textfeld* Feld;
        const char* Getippt;
        const char* Gezeigt;
        double (*Gespeichert)(const OffsetFarbenklasse&);
        double Wert;
    } faelle[] = {
        {editor->efInhalt, "0", "0", [](const OffsetFarbenklasse& f) { return f.Menge(); }, 1},
        {editor->efInhalt, "2,7", "2", [](const OffsetFarbenklasse& f) { return f.Menge(); }, 2},
        {editor->efInhalt, "-5", "-5", [](const OffsetFarbenklasse& f) { return f.Menge(); }, 1},
        {editor->efPreis, "3,456", "3,46 €", [](const OffsetFarbenklasse& f) { return f.Preis(); },
         3.46},
        {editor->efPreis, "1234,5", "1.234,50 €",
         [](const OffsetFarbenklasse& f) { return f.Preis(); }, 1234.5},
        // Offset inks take 1 to 2 g/m²: the decimals count.
        {editor->efVerbrauch, "1,5", "1,5",
         [](const OffsetFarbenklasse& f) { return f.Vollquadratmeter(); }, 1.5},
        {editor->efVerbrauch, "2,9", "2,9",
         [](const OffsetFarbenklasse& f) { return f.Vollquadratmeter(); }, 2.9},
    };
    for (const auto& f : faelle) {
        // The cases run on one editor, so the last one for each field decides what is saved later:
        // content 1 from "-5", price 1234.5 and consumption 2.9.
        test::Eintippen(*f.Feld, QString::fromUtf8(f.Getippt), *editor->efName);
        EXPECT_EQ(f.Feld->Text(), QString::fromUtf8(f.Gezeigt)) << f.Getippt;
        EXPECT_EQ(f.Gespeichert(farbe), f.Wert) << f.Getippt;
    }
    editor->pmFarbtyp->SetListIndex(1);
    EXPECT_EQ(farbe.Grundfarbe(), QStringLiteral("C"));
    editor->pmFarbtyp->SetListIndex(3);
    EXPECT_EQ(farbe.Grundfarbe(), QStringLiteral("Y"));
    // From "cyan" to "Cyan": a comparison that ignored case would see no change and drop the
    // input.
    test::Eintippen(*editor->efName, QStringLiteral("Cyan"), *editor->efInhalt);
    EXPECT_EQ(farbe.Name(), QStringLiteral("Cyan"));
    Sichern(*editor);
    // The 4 and 2 at the end are the stock and minimum from the insert; saving must carry them
    // through untouched.
    EXPECT_EQ(Wert("Select OFName || '/' || OFGrundfarbe || '/' || OFMenge || '/' || OFPreis || "
                   "'/' || OFReichweite || '/' || OFVorrat || '/' || OFMinimum from OffsetFarben"),
              QStringLiteral("Cyan/Y/1.0/1234.5/2.9/4/2"));

    // The next opening shows what was stored.
    editor->Schliessen();
    Abarbeiten();
    // A fresh editor loads the row from the table, so these texts cannot come from the closed
    // window's state.
    OffsetFarbenEditor* wieder = Editor(1);
    EXPECT_EQ(wieder->efVerbrauch->Text(), QStringLiteral("2,9"));
    EXPECT_EQ(wieder->efName->Text(), QStringLiteral("Cyan"));
    EXPECT_TRUE(mDialoge->Calls().empty());
}

// The list: price as currency, content as a number, the base colour painted in
// its colour; the headings take no press; plus and a double click open the
// editor, minus deletes nothing.
TEST_F(OffsetFarbenTest, InkListShowsPaintsAndOpensTheEditor) {
    // The list sorts by name, not by key: Alt-Cyan, Cyan, Gelb, HKS 13, Magenta, Schwarz are rows
    // 0 to 5. The row numbers used below follow from that order.
    Ausfuehren(
        "insert into OffsetFarben (OFID, OFName, OFPreis, OFMenge, OFGrundfarbe) values "
        "(1, 'Cyan', 24.5, 1000, 'C'), (2, 'Magenta', 24.5, 1000, 'M'), "
        "(3, 'Gelb', 1234.5, 2500.5, 'Y'), (4, 'Schwarz', 19, 1000, 'K'), "
        "(5, 'HKS 13', 40, 1000, 'S'), (6, 'Alt-Cyan', NULL, NULL, 'c')");
    QPointer<OffsetFarbenliste> fenster = Zeigen(new OffsetFarbenliste());
    EXPECT_EQ(fenster->windowTitle(), QStringLiteral("Offset-Druckfarben"));
    Listenfeld& liste = *fenster->lbODFarben;
    ASSERT_EQ(liste.ListCount(), 6);
    EXPECT_EQ(QStringList({liste.Cell(2, 0), liste.Cell(2, 1), liste.Cell(2, 2), liste.Cell(2, 3)}),
              QStringList({"Gelb", "1.234,50 €", "2500,5", "Y"}));
    // The content as a German user reads it, not the stored double's text.
    const char* const mengen[] = {"", "1000", "2500,5"};
    for (int zeile = 0; zeile < 3; ++zeile)
        EXPECT_EQ(liste.Cell(zeile, 2), QString::fromUtf8(mengen[zeile])) << zeile;
    EXPECT_EQ(liste.Cell(0, 0), QStringLiteral("Alt-Cyan"));
    // A NULL price is shown as zero, while the NULL content in the same row stays empty.
    EXPECT_EQ(liste.Cell(0, 1), QStringLiteral("0,00 €"));
    // The tag of the first column carries the ink's key; row 2 is "Gelb" with key 3.
    EXPECT_EQ(liste.CellTag(2, 0).toLongLong(), 3);

    // Each letter is drawn in its colour: the image holds that colour.
    const auto gemalt = [&liste](int zeile) {
        QImage bild(30, 20, QImage::Format_RGB32);
        bild.fill(Qt::white);
        QPainter maler(&bild);
        Zeichnung g(maler, 30, 20);
        // A true result means the cell was painted here and the list need not draw its text;
        // column 3 holds the colour code.
        EXPECT_TRUE(liste.CellTextPaint(g, zeile, 3, 0, 14));
        maler.end();
        return bild;
    };
    // Compares exactly, so at least one pixel must have the full colour; edge pixels blended with
    // the white ground do not count.
    const auto enthaelt = [](const QImage& bild, QColor farbe) {
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (bild.pixelColor(x, y) == farbe) return true;
        return false;
    };
    // Pairs rows in sorted order with colours. Row 0 holds a lower-case "c" and must get the same
    // blue as the "C" in row 1.
    const struct {
        int Zeile;
        QColor Farbe;
    } farben[] = {{1, QColor(0, 128, 255)}, {4, QColor(255, 0, 128)},   {2, QColor(255, 216, 0)},
                  {5, QColor(0, 0, 0)},     {3, QColor(128, 128, 128)}, {0, QColor(0, 128, 255)}};
    for (const auto& f : farben) {
        EXPECT_EQ(Farbenlistenzeichner::Grundfarbe(liste.Cell(f.Zeile, 3)), f.Farbe)
            << liste.Cell(f.Zeile, 3).toStdString();
        EXPECT_TRUE(enthaelt(gemalt(f.Zeile), f.Farbe)) << liste.Cell(f.Zeile, 3).toStdString();
    }
    {
        QImage bild(30, 20, QImage::Format_RGB32);
        QPainter maler(&bild);
        Zeichnung g(maler, 30, 20);
        EXPECT_FALSE(liste.CellTextPaint(g, 0, 1, 0, 14)) << "the list draws the other columns";
    }

    ASSERT_TRUE(liste.MouseDown);
    // The heading reaches down to y = 15: a press there is taken and goes no further, one at 16 is
    // left to the list.
    EXPECT_TRUE(liste.MouseDown(5, 15));
    EXPECT_FALSE(liste.MouseDown(5, 16));
    EXPECT_FALSE(fenster->DelIndFarbe->Enabled());

    liste.SetListIndex(2);
    EXPECT_TRUE(fenster->DelIndFarbe->Enabled());
    // With a row selected the action is available, yet it ends in a message; list and table both
    // keep their six inks.
    fenster->DelIndFarbe->Action();
    Abarbeiten();
    EXPECT_EQ(mDialoge->Messages(),
              QStringList{QStringLiteral("Löschen von Einheiten ist noch nicht implementiert!")});
    EXPECT_EQ(liste.ListCount(), 6);
    EXPECT_EQ(Wert("Select count(*) from OffsetFarben"), QStringLiteral("6"));

    // Acts on the row selected above, row 2, whose key is 3.
    liste.DoubleClick();
    Abarbeiten();
    auto* gelb = Fensterliste::Erstes<OffsetFarbenEditor>();
    ASSERT_TRUE(gelb);
    EXPECT_EQ(gelb->Farbe().ID, 3);
    test::Eintippen(*gelb->efName, QStringLiteral("Gelb 2"), *gelb->efInhalt);
    Sichern(*gelb);
    // The editor for "Gelb" is still open, so the front editor must now be a different window,
    // with key 0 for an ink not stored yet.
    fenster->AddIndFarbe->Action();
    Abarbeiten();
    auto* neu = Fensterliste::Erstes<OffsetFarbenEditor>();
    ASSERT_TRUE(neu);
    EXPECT_NE(neu, gelb);
    EXPECT_EQ(neu->Farbe().ID, 0);
    test::Eintippen(*neu->efName, QStringLiteral("HKS 43"), *neu->efInhalt);
    Sichern(*neu);

    // The next activation reads the table again.
    QApplication::setActiveWindow(mRahmen.get());
    Abarbeiten();
    fenster->Aktivieren();
    Abarbeiten();
    EXPECT_EQ(liste.ListCount(), 7);
    // The new order is Alt-Cyan, Cyan, Gelb 2, HKS 13, HKS 43, Magenta, Schwarz, which puts the
    // two names at rows 2 and 4.
    EXPECT_EQ(Zeile(liste, QStringLiteral("Gelb 2")), 2);
    EXPECT_EQ(Zeile(liste, QStringLiteral("HKS 43")), 4);
}

}  // namespace
}  // namespace merix
