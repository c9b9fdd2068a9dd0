/*
 * Drives the text, text area, double and integer fields inside a real editor with simulated keys
 * and focus changes, and checks which events they raise and in what order. The fixture opens one
 * editor with all four fields; callbacks on each field and the editor's change hook append to one
 * shared Protokoll. A test prepares a field, clears Protokoll, acts, and compares the whole list,
 * so a clear in the wrong place changes the result. An edit lasts from gaining the focus to losing
 * it, and many expectations depend on which side of that a value is set.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

#include "controls/efStrukturDouble.h"
#include "controls/efStrukturInteger.h"
#include "controls/efStrukturText.h"
#include "controls/efStrukturTextArea.h"
#include "editors/Testeditor.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Rahmenfenster.h"
#include "preferences/PrefsTestumgebung.h"
#include "testkit/Ereignisse.h"

namespace merix {
namespace {

using test::Abarbeiten;

// The editor that holds the fields: it writes down every event the fields
// raise and every re-check they asked for.
class Feldeditor : public test::Testeditor {
  public:
    Feldeditor() : Testeditor(std::make_shared<test::Stubdatensatz>(QStringLiteral("x"))) {}

    // The lambdas copy the name, so they stay valid after this call returns, and write it as a
    // prefix, which lets one list show events of several fields in their true order.
    template <class Feld>
    Feld* Neu(const QString& name, int top) {
        auto* feld = new Feld(this);
        feld->Platzieren(250, top, 200, 22);
        feld->GotFocus = [this, name] { Protokoll << name + ":GotFocus"; };
        feld->LostFocus = [this, name] { Protokoll << name + ":LostFocus"; };
        feld->TextChange = [this, name] { Protokoll << name + ":TextChange"; };
        return feld;
    }

  protected:
    // The flag is dropped and the base is not called: the tests care only that a re-check was
    // asked for, and where it falls between the field events.
    void SetChangeState(bool) override { Protokoll << QStringLiteral("CheckChanged"); }
};

class efStrukturFelderTest : public test::Editortestumgebung {
  protected:
    void SetUp() override {
        test::Editortestumgebung::SetUp();
        mEditor = new Feldeditor;
        ef = mEditor->Neu<efStrukturText>("ef", 100);
        ta = mEditor->Neu<efStrukturTextArea>("ta", 130);
        // Neu gives every field the height of one line, so the area is placed again; 80 high from
        // 130 it ends at 210, above the next field at 220.
        ta->Platzieren(250, 130, 200, 80);
        dbl = mEditor->Neu<efStrukturDouble>("dbl", 220);
        in = mEditor->Neu<efStrukturInteger>("in", 250);
        mEditor->Oeffnen();
        Abarbeiten();
        // Cleared last, so nothing that opening the editor wrote counts in a test.
        mEditor->Protokoll.clear();
    }
    // The target was not made by Neu, so its own focus change writes no GotFocus line that would
    // disturb the expected lists.
    void Verlassen() {
        // The title field of the editor takes the focus.
        Fokus(mEditor->efAnderes);
    }
    QStringList& Protokoll() { return mEditor->Protokoll; }

    Feldeditor* mEditor = nullptr;
    efStrukturText* ef = nullptr;
    efStrukturTextArea* ta = nullptr;
    efStrukturDouble* dbl = nullptr;
    efStrukturInteger* in = nullptr;
};

TEST_F(efStrukturFelderTest, TextFieldAndAreaTellOnlyTheUsersEdits) {
    // Text field and area are reached through closures, so one table of cases runs over both
    // without a common base class for these calls.
    struct Feld {
        const char* Name;
        QWidget* Widget;
        std::function<void(const QString&)> SetText;
        std::function<QString()> Text;
        std::function<QString()> AlteFassung;
    };
    const Feld felder[] = {
        {"ef", ef, [&](const QString& t) { ef->SetText(t); }, [&] { return ef->Text(); },
         [&] { return ef->AlteFassung(); }},
        {"ta", ta, [&](const QString& t) { ta->SetText(t); }, [&] { return ta->Text(); },
         [&] { return ta->AlteFassung(); }},
    };
    const struct {
        const char* Fall;
        const char* Vorher;  // set by code before the focus comes
        std::function<void(QWidget*)> Tun;
        QStringList Erwartet;  // after the field's own GotFocus
    } faelle[] = {
        {"enter and leave", "Notiz", [](QWidget*) {}, {}},
        {"type and delete again",
         "Notiz",
         [](QWidget* w) {
             // End drops any selection first, so the A is appended to Notiz instead of replacing
             // it; Backspace then restores the old text, and no LostFocus is expected.
             QTest::keyClick(w, Qt::Key_End);
             QTest::keyClick(w, Qt::Key_A);
             QTest::keyClick(w, Qt::Key_Backspace);
         },
         {"%1:TextChange", "CheckChanged", "%1:TextChange", "CheckChanged"}},
        {"letter case only",
         "notiz",
         [](QWidget* w) {
             // Turns notiz into Notiz with two changes, yet LostFocus stays out: the comparison
             // with the old text ignores letter case.
             QTest::keyClick(w, Qt::Key_Home);
             QTest::keyClick(w, Qt::Key_Delete);
             QTest::keyClicks(w, "N");
         },
         {"%1:TextChange", "CheckChanged", "%1:TextChange", "CheckChanged"}},
        {"real edit",
         "Notiz",
         [](QWidget* w) {
             QTest::keyClick(w, Qt::Key_End);
             QTest::keyClick(w, Qt::Key_X);
         },
         {"%1:TextChange", "CheckChanged", "%1:LostFocus"}},
        {"stored CR line ends left unedited", "Zeile 1\r\nZeile 2\rZeile 3", [](QWidget*) {}, {}},
    };
    for (const Feld& feld : felder) {
        for (const auto& fall : faelle) {
            SCOPED_TRACE(::testing::Message() << feld.Name << ": " << fall.Fall);
            // The focus has to be gone before SetText, since text set during an edit counts as an
            // edit, and the clear has to follow SetText so that only the visit itself is compared.
            Verlassen();
            feld.SetText(QString::fromUtf8(fall.Vorher));
            const QString gezeigt = feld.Text();
            Protokoll().clear();
            Fokus(feld.Widget);
            fall.Tun(feld.Widget);
            Verlassen();
            // For ta and the real edit this gives ta:GotFocus, ta:TextChange, CheckChanged,
            // ta:LostFocus. CheckChanged has no %1, so arg returns it unchanged.
            QStringList erwartet{QStringLiteral("%1:GotFocus").arg(feld.Name)};
            for (const QString& e : fall.Erwartet) erwartet << e.arg(feld.Name);
            EXPECT_EQ(Protokoll(), erwartet);
            if (QString::fromUtf8(fall.Fall) == "enter and leave") {
                EXPECT_EQ(feld.AlteFassung(), gezeigt) << "kept after the focus left";
            }
        }
    }

    // Text from code counts as an edit only while the field has the focus.
    Fokus(ef);
    Protokoll().clear();
    ef->SetText("Von Code");
    EXPECT_EQ(Protokoll(), QStringList({"ef:TextChange", "CheckChanged"}));
}

TEST_F(efStrukturFelderTest, DoubleFieldShowsPlainWhileEditedAndFormattedAfter) {
    // The backslashes make the blank and the euro sign literal characters. Comma and point in the
    // pattern stand for grouping and decimals and come out in German form, so 1234.5 shows as
    // 1.234,50 €.
    dbl->Formatierung = QStringLiteral("###,###,##0.00\\ \\€");
    Fokus(dbl);
    QTest::keyClicks(dbl, "1234,5");
    EXPECT_EQ(dbl->Wert(), 0) << "the value from before the edit";
    // Drops the events of typing. The one TextChange expected below comes from the reformatting,
    // as 1234,5 becomes 1.234,50 €.
    Protokoll().clear();
    Verlassen();
    EXPECT_EQ(dbl->Wert(), 1234.5);
    EXPECT_EQ(dbl->Text(), "1.234,50 €");
    EXPECT_EQ(Protokoll(), QStringList({"dbl:TextChange", "dbl:LostFocus", "dbl:LostFocus"}))
        << "the assignment at focus loss and the focus loss each tell the host";

    // Coming back swaps the formatted text for the plain number and selects all six characters, so
    // the next key typed replaces it.
    Fokus(dbl);
    EXPECT_EQ(dbl->Text(), "1234,5");
    EXPECT_EQ(dbl->SelStart(), 0);
    EXPECT_EQ(dbl->SelLength(), 6);
    Verlassen();

    // Keys: what a number needs passes, everything else is consumed.
    const struct {
        // Danach is the text after the key, so a plain 7 means it was consumed. The filter judges
        // the key and not the resulting text: 7- and 7+ pass although neither is a finished
        // number.
        Qt::Key Taste;
        const char* Danach;
    } tasten[] = {
        {Qt::Key_Period, "7"}, {Qt::Key_Space, "7"},  {Qt::Key_A, "7"},
        {Qt::Key_Down, "7"},   {Qt::Key_Comma, "7,"}, {Qt::Key_Minus, "7-"},
        {Qt::Key_3, "73"},     {Qt::Key_Plus, "7+"},  {Qt::Key_Backspace, ""},
    };
    dbl->Formatierung.clear();
    for (const auto& t : tasten) {
        SCOPED_TRACE(int(t.Taste));
        dbl->SetWert(7);
        Fokus(dbl);
        // Without End the 7 would still be selected, and a key that passes would replace it
        // instead of following it.
        QTest::keyClick(dbl, Qt::Key_End);
        QTest::keyClick(dbl, t.Taste);
        EXPECT_EQ(dbl->Text(), t.Danach);
        EXPECT_TRUE(dbl->hasFocus());
        Verlassen();
    }

    // Return and Escape end the edit and never reach the window.
    for (Qt::Key taste : {Qt::Key_Return, Qt::Key_Escape}) {
        // Reset in each pass, or the -2.25 left by Return could satisfy the checks for Escape.
        // Escape takes the typed value over just as Return does; it does not bring back the old
        // one.
        dbl->SetWert(0);
        Fokus(dbl);
        QTest::keyClicks(dbl, "-2,25");
        QTest::keyClick(dbl, taste);
        Abarbeiten();
        EXPECT_FALSE(dbl->hasFocus());
        EXPECT_EQ(dbl->Wert(), -2.25);
        EXPECT_EQ(dbl->Text(), "-2,25");
    }

    Protokoll().clear();
    dbl->SetWert(3);
    EXPECT_EQ(Protokoll(), QStringList({"dbl:TextChange"})) << "no edit, no LostFocus";
}

TEST_F(efStrukturFelderTest, IntegerFieldCutsTowardZeroAndTellsOnlyChanges) {
    // Each entry is typed over a 5. Cutting toward zero makes -3,9 a -3, where rounding down would
    // give -4, and a number beyond 64 bits stops at the largest qint64.
    const struct {
        const char* Getippt;
        qint64 Wert;
        const char* Angezeigt;
        bool LostFocus;
    } faelle[] = {
        {"12,9", 12, "12", true},
        {"-3,9", -3, "-3", true},
        {"05", 5, "5", false},  // the value it started with
        {"99999999999999999999", std::numeric_limits<qint64>::max(), "9223372036854775807", true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Getippt);
        in->SetWert(5);
        Fokus(in);
        Protokoll().clear();
        in->selectAll();
        QTest::keyClicks(in, fall.Getippt);
        EXPECT_EQ(in->Wert(), 5) << "the value from before the edit";
        const qsizetype getippt = Protokoll().size();
        EXPECT_EQ(getippt, 2 * qsizetype(strlen(fall.Getippt)))
            << "each change raises TextChange and the re-check";
        Verlassen();
        EXPECT_EQ(in->Wert(), fall.Wert);
        EXPECT_EQ(in->Text(), fall.Angezeigt);
        // The value decides and not the text: typing 05 over 5 changes the text twice but ends at
        // 5, so LostFocus is not raised.
        EXPECT_EQ(Protokoll().contains("in:LostFocus"), fall.LostFocus);
        EXPECT_EQ(in->AlteFassung(), 5);
    }

    Protokoll().clear();
    // Unlike the double field, which raises TextChange for SetWert outside an edit, this one stays
    // silent although its text changes.
    in->Formatierung = QStringLiteral("#,##0");
    in->SetWert(12345);
    EXPECT_EQ(in->Text(), "12.345");
    EXPECT_TRUE(Protokoll().isEmpty()) << "an assignment outside an edit tells nothing";
}

}  // namespace
}  // namespace merix
