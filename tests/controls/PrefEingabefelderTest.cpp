/*
 * Checks the check box and number fields that are bound to a preference, here on plain QWidget
 * windows and MDI children. A control loads its value when its window is shown and stores it when
 * a close is accepted, so the tests set Prefname, Glob, Default and the format before show(). In
 * between, a number field shows the bare number while it has the focus and the formatted one
 * otherwise. Results are read back through the Prefs functions.
 */
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "controls/PrefBooleanCB.h"
#include "controls/PrefDoubleEF.h"
#include "controls/PrefIntegerEF.h"
#include "preferences/Prefs.h"
#include "preferences/PrefsTestumgebung.h"

namespace merix {
namespace {

using namespace Prefs;

// Delivers the focus event directly and at once, so the tests do not depend on the window system
// activating the window. The application's real focus does not move.
void Fokus(QWidget* feld, QEvent::Type art) {
    QFocusEvent ereignis(art, Qt::TabFocusReason);
    QCoreApplication::sendEvent(feld, &ereignis);
}

// What the user does in a field: enter it, replace its text, and (unless the
// window is closed right away) leave it.
void Tippen(QLineEdit* feld, const QString& text) {
    Fokus(feld, QEvent::FocusIn);
    // FocusIn has just swapped the formatted text for the bare number, so the selection has to
    // come after it to cover the text now shown.
    feld->selectAll();
    feld->insert(text);
}

// A window whose close the user may refuse, as an editor with unsaved changes
// does.
class Fenster : public QWidget {
  public:
    bool verweigern = false;

  protected:
    void closeEvent(QCloseEvent* event) override {
        // A close event arrives accepted, so leaving it alone lets the window close; ignoring it
        // makes close() return false.
        if (verweigern) event->ignore();
    }
};

using PrefEingabefelderTest = test::PrefsTestumgebung;

TEST_F(PrefEingabefelderTest, IntegerFieldShowsFormattedEditsBareAndStoresOnClose) {
    Fenster fenster;
    auto* feld = new PrefIntegerEF(&fenster);
    feld->Prefname = "Startnummer";
    feld->Default = 1234;
    // The backslashes mark literal characters, and the comma asks for digit grouping, which
    // appears as a point: 1234 becomes "1.234 Stk".
    feld->MyFormat = "#,##0\\ \\S\\t\\k";
    EXPECT_TRUE(feld->Glob) << "global unless the layout says otherwise";

    fenster.show();
    EXPECT_EQ(feld->text(), "1.234 Stk");
    Fokus(feld, QEvent::FocusIn);
    EXPECT_EQ(feld->text(), "1234");
    Fokus(feld, QEvent::FocusOut);
    EXPECT_EQ(feld->text(), "1.234 Stk");

    fenster.close();
    EXPECT_EQ(PrefGetString("Startnummer", "", true, false), "1234")
        << "the default is stored at close";
}

// The comma is the decimal sign and the point groups digits, so "1.234" is 1234. Decimals are cut
// towards zero, giving -3 and not -4 for "-3,9", and text that is no number counts as 0.
TEST_F(PrefEingabefelderTest, TypedTextIsReadLocaleAwareAndCutToAWholeNumber) {
    const struct {
        const char* getippt;
        qint64 wert;
        const char* angezeigt;
    } faelle[] = {
        {"12,7", 12, "12"},
        {"-3,9", -3, "-3"},
        {"1.234", 1234, "1234"},
        {"abc", 0, "0"},
    };
    for (const auto& fall : faelle) {
        Fenster fenster;
        auto* feld = new PrefIntegerEF(&fenster);
        feld->Prefname = "Menge";
        feld->Glob = false;
        feld->MyFormat = "###0";
        fenster.show();
        Tippen(feld, fall.getippt);
        Fokus(feld, QEvent::FocusOut);
        EXPECT_EQ(feld->text(), fall.angezeigt) << fall.getippt;
        fenster.close();
        // The fallback 99 matches none of the expected values, so the 0 for "abc" must really have
        // been stored.
        EXPECT_EQ(PrefGetInteger("Menge", 99, false, false), fall.wert) << fall.getippt;
    }
}

TEST_F(PrefEingabefelderTest, ClosingWhileTypingStoresTheTypedValue) {
    PrefSetDouble("Vollsteuersatz", false, true, 19);
    Fenster fenster;
    auto* feld = new PrefDoubleEF(&fenster);
    feld->Prefname = "Vollsteuersatz";
    feld->Glob = false;
    feld->Priv = true;
    feld->MyFormat = "0.0\\ \\%";
    fenster.show();
    EXPECT_EQ(feld->text(), "19,0 %");
    Tippen(feld, "7,75");
    // No FocusOut was sent, so the close itself has to take over the typed text. The value keeps
    // both decimals although the format shows only one.
    fenster.close();
    NeuerLauf();
    EXPECT_EQ(PrefGetDouble("Vollsteuersatz", 0, false, true), 7.75);
}

TEST_F(PrefEingabefelderTest, FocusingAndLeavingKeepsADecimalValueExactly) {
    PrefSetDouble("Bruch", false, false, 2.345678);
    Fenster fenster;
    auto* feld = new PrefDoubleEF(&fenster);
    feld->Prefname = "Bruch";
    feld->Glob = false;
    feld->MyFormat = "0.00";
    fenster.show();
    EXPECT_EQ(feld->text(), "2,35");
    Fokus(feld, QEvent::FocusIn);
    EXPECT_EQ(feld->text(), "2,345678");
    // Leaving must not read the rounded "2,35" back as the value, or the close would store 2.35
    // and lose the remaining digits.
    Fokus(feld, QEvent::FocusOut);
    EXPECT_EQ(feld->text(), "2,35");
    fenster.close();
    EXPECT_EQ(PrefGetString("Bruch", "", false, false), "2.345678");
}

TEST_F(PrefEingabefelderTest, CheckBoxStoresItsFinalState) {
    PrefSetBoolean("Gedreht", false, false, true);
    Fenster fenster;
    auto* angefasst = new PrefBooleanCB(&fenster);
    angefasst->Prefname = "Gedreht";
    angefasst->Glob = false;
    auto* unberuehrt = new PrefBooleanCB(&fenster);
    unberuehrt->Prefname = "Unberuehrt";
    unberuehrt->Glob = false;
    unberuehrt->Default = true;
    fenster.show();
    EXPECT_TRUE(angefasst->isChecked());
    EXPECT_TRUE(unberuehrt->isChecked());
    // Starting from checked, three clicks give off, on, off; the value stored at close is the last
    // one.
    angefasst->click();
    angefasst->click();
    angefasst->click();
    fenster.close();
    NeuerLauf();
    EXPECT_FALSE(PrefGetBoolean("Gedreht", true, false, false));
    EXPECT_EQ(PrefGetString("Unberuehrt", "", false, false), "1");
}

TEST_F(PrefEingabefelderTest, RefusedCloseStoresNothingAndReopeningLoadsAgain) {
    Fenster fenster;
    auto* feld = new PrefIntegerEF(&fenster);
    feld->Prefname = "Kopien";
    feld->Glob = false;
    fenster.show();
    Tippen(feld, "5");
    fenster.verweigern = true;
    EXPECT_FALSE(fenster.close());
    // Getting the fallback "nichts" back shows that the refused close wrote no value.
    EXPECT_EQ(PrefReadFromDatabase("Kopien", false, false, "nichts"), "nichts");

    fenster.verweigern = false;
    EXPECT_TRUE(fenster.close());
    EXPECT_EQ(PrefReadFromDatabase("Kopien", false, false, "nichts"), "5");
    // Changed while the window is closed: showing it again must load 8 and not keep the 5 still in
    // the field.
    PrefSetInteger("Kopien", false, false, 8);
    fenster.show();
    EXPECT_EQ(feld->text(), "8");
    fenster.close();
    EXPECT_EQ(PrefGetInteger("Kopien", 0, false, false), 8);
}

TEST_F(PrefEingabefelderTest, ControlOnAHiddenPageLoadsAndStoresToo) {
    PrefSetInteger("Versteckt", false, false, 42);
    Fenster fenster;
    auto* seite = new QWidget(&fenster);
    // An explicitly hidden child gets no show event when its window is shown, so loading has to
    // follow the window and not the field's own visibility.
    seite->hide();
    auto* feld = new PrefIntegerEF(seite);
    feld->Prefname = "Versteckt";
    feld->Glob = false;
    fenster.show();
    EXPECT_EQ(feld->text(), "42");
    fenster.close();
    NeuerLauf();
    EXPECT_EQ(PrefGetInteger("Versteckt", 0, false, false), 42);
}

TEST_F(PrefEingabefelderTest, ControlsOfAnMdiChildFollowTheChildWindow) {
    PrefSetBoolean("ImKind", false, false, true);
    QMdiArea rahmen;
    rahmen.show();
    for (bool haken : {false, true}) {
        auto* kind = new QWidget;
        auto* box = new PrefBooleanCB(kind);
        box->Prefname = "ImKind";
        box->Glob = false;
        // Until here the child is its own top-level widget; now it moves into a subwindow, whose
        // showing and closing must drive the box while the outer frame stays open.
        QMdiSubWindow* fenster = rahmen.addSubWindow(kind);
        fenster->setAttribute(Qt::WA_DeleteOnClose);
        fenster->show();
        // Each pass finds the opposite of what it will set: the first loads true and stores "0",
        // the second loads that false and stores "1".
        EXPECT_EQ(box->isChecked(), !haken);
        box->setChecked(haken);
        fenster->close();
        EXPECT_EQ(PrefReadFromDatabase("ImKind", false, false, ""), haken ? "1" : "0");
    }
}

}  // namespace
}  // namespace merix
