#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QTabBar>
#include <QWindow>

#include "Kontrollfenster.h"
#include "platform/gui/Anfangsgroesse.h"
#include "platform/gui/Ausklappdreieck.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Farbwahl.h"
#include "platform/gui/Kombinationsfeld.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Optionsfeld.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Registerfeld.h"
#include "platform/gui/Seitenfeld.h"
#include "platform/gui/Steuerelementanlage.h"
#include "platform/gui/Steuerelementfeld.h"
#include "platform/gui/Tastatur.h"
#include "platform/gui/Textbereich.h"
#include "platform/gui/Textfeld.h"
#include "platform/gui/Werkzeugleiste.h"
#include "platform/gui/Zeitgeber.h"

namespace merix {
namespace {

using test::Abarbeiten;

// Adds a table runner to the shared fixture and works on inherited state. A key listed in
// mVerbrauchen is reported as consumed by the handlers that Mitschreiben binds, and mBeanspruchen
// makes them claim a mouse press.
class SteuerelementeTest : public test::Kontrolltest {
  protected:
    // One case of an event table: what is set up silently, what the user or
    // the code then does, and the events that follow, in order.
    struct Fall {
        const char* Name;
        // May be null, and Pruefen then skips it. Events raised here are wiped before the
        // comparison.
        std::function<void()> Vorher;
        // Called without a null check, so a case has to provide it.
        std::function<void()> Tun;
        // Compared as a whole list: an empty one demands that nothing was raised, and one event
        // too many fails the case.
        QStringList Erwartet;
    };

    // The window is replaced before aufbauen runs, so aufbauen must read mFenster afresh and store
    // the new controls in variables that the lambdas of the cases capture by reference. Controls
    // of an earlier case belong to a window already closed and must not be kept.
    void Pruefen(const std::vector<Fall>& faelle, const std::function<void()>& aufbauen) {
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(fall.Name);
            // The old window is closed and its remaining events are worked off before the new one
            // exists, so nothing of the last case can end up in the protocol of the next.
            mFenster->Schliessen();
            Abarbeiten();
            // Single cases set these two switches in their setup; without the reset a consumed key
            // or a claimed press would carry over into the following cases.
            mVerbrauchen.clear();
            mBeanspruchen = false;
            mFenster = new test::Kontrollfenster(mProtokoll);
            // The controls have to be in the window before it opens, because opening the window
            // opens them too.
            aufbauen();
            Oeffnen();
            if (fall.Vorher) fall.Vorher();
            // Events the setup left in the queue must arrive before the clear, or they would be
            // counted as results of Tun.
            Abarbeiten();
            mProtokoll.clear();
            fall.Tun();
            // The event loop is not run between Tun and this line, so an event counts only if it
            // was raised before Tun returned.
            EXPECT_EQ(mProtokoll, fall.Erwartet);
        }
    }

    // A handler that only notes the event.
    std::function<void()> Notiz(const QString& was) {
        // Holds its own copy of the text, so the handler stays valid after the argument is gone.
        // It appends on each call, which lets a table tell one event from two.
        return [this, was] { mProtokoll << was; };
    }

    // Runs the event loop so that the focus change and its events are over when it returns. The
    // assertion leaves only this helper: the calling case goes on, with the failure recorded.
    void Fokus(QWidget* w) {
        w->setFocus(Qt::OtherFocusReason);
        Abarbeiten();
        ASSERT_TRUE(w->hasFocus()) << "the test window could not give the focus";
    }
};

TEST_F(SteuerelementeTest, ControlsOpenBeforeTheirWindowAndCloseAfterIt) {
    // The expected order follows creation: ef opens before cb, and both before the window.
    auto* ef = new Textfeld(mFenster);
    Mitschreiben(*ef, QStringLiteral("ef"));
    auto* cb = new Kontrollkaestchen(mFenster);
    Mitschreiben(*cb, QStringLiteral("cb"));
    mFenster->Oeffnen();
    // Shown, the window gives the first control the focus.
    EXPECT_EQ(mProtokoll, QStringList({"ef:Open", "cb:Open", "Fenster:Open", "ef:GotFocus"}));
    // From here the protocol holds only what closing raises.
    mProtokoll.clear();
    mFenster->Schliessen();
    // The pointer is dropped before the event loop runs, because a closed window may be destroyed
    // while events are worked off.
    mFenster = nullptr;
    Abarbeiten();
    EXPECT_EQ(mProtokoll, QStringList({"ef:Close", "cb:Close"}))
        << "after its Close a control raises nothing, not even the LostFocus of its window going";
}

// Keys, focus and the mouse on a text field and a label, by real input.
TEST_F(SteuerelementeTest, KeyFocusAndMouseEventsComeInTheRuntimesOrder) {
    // Null at first, because the table is built before aufbauen has made anything. The lambdas
    // capture the variables themselves and so see the controls of the current case.
    Textfeld* ef = nullptr;
    Textfeld* ef2 = nullptr;
    Beschriftung* lbl = nullptr;
    const auto aufbauen = [&] {
        ef = new Textfeld(mFenster);
        ef->Platzieren(10, 10, 100, 22);
        ef2 = new Textfeld(mFenster);
        ef2->Platzieren(10, 40, 100, 22);
        lbl = new Beschriftung(mFenster);
        lbl->Platzieren(10, 70, 100, 22);
        lbl->SetText(QStringLiteral("Marge:"));
        // Fixes the tab order explicitly; the Tab case relies on ef2 coming after ef.
        Steuerelement::Tabreihenfolge({ef, ef2});
        Mitschreiben(*ef, QStringLiteral("ef"));
        Mitschreiben(*ef2, QStringLiteral("ef2"));
        Mitschreiben(*lbl, QStringLiteral("lbl"));
        ef->TextChange = Notiz(QStringLiteral("ef:TextChange"));
    };
    // The key is copied, since the parameter is gone by the time the case runs. The field is
    // captured by reference, since it does not exist yet when the table is built.
    const auto taste = [&](Qt::Key key) { return [&, key] { QTest::keyClick(ef, key); }; };
    // Keys without a printable character are noted by a number: Backspace as 8, Tab 9, Return 13,
    // Escape 27, the arrows 28 to 31 and Delete 127. KeyDown comes before whatever the key causes,
    // so a TextChange or LostFocus stands after it.
    const std::vector<Fall> faelle = {
        {"a typed character",
         [&] { Fokus(ef); },
         [&] { QTest::keyClick(ef, Qt::Key_A); },
         {"ef:KeyDown:a", "ef:TextChange"}},
        {"a consumed key changes nothing",
         [&] {
             // The entry is the string the handler receives, here "a", and not the Qt key code.
             Fokus(ef);
             mVerbrauchen << QStringLiteral("a");
         },
         [&] {
             // The handler still notes the key, but the character must not reach the field: the
             // text stays empty and TextChange is missing from the list.
             QTest::keyClick(ef, Qt::Key_A);
             EXPECT_EQ(ef->Text(), "");
         },
         {"ef:KeyDown:a"}},
        {"Backspace",
         [&] { ef->SetText("ab"), Fokus(ef); },
         taste(Qt::Key_Backspace),
         {"ef:KeyDown:8", "ef:TextChange"}},
        {"Return", [&] { Fokus(ef); }, taste(Qt::Key_Return), {"ef:KeyDown:13"}},
        {"Escape", [&] { Fokus(ef); }, taste(Qt::Key_Escape), {"ef:KeyDown:27"}},
        {"left", [&] { Fokus(ef); }, taste(Qt::Key_Left), {"ef:KeyDown:28"}},
        {"right", [&] { Fokus(ef); }, taste(Qt::Key_Right), {"ef:KeyDown:29"}},
        {"up", [&] { Fokus(ef); }, taste(Qt::Key_Up), {"ef:KeyDown:30"}},
        {"down", [&] { Fokus(ef); }, taste(Qt::Key_Down), {"ef:KeyDown:31"}},
        {"Delete",
         [&] { ef->SetText("ab"), Fokus(ef), ef->SetSelStart(0); },
         taste(Qt::Key_Delete),
         {"ef:KeyDown:127", "ef:TextChange"}},
        {"Tab moves on in the tab order",
         [&] { Fokus(ef); },
         taste(Qt::Key_Tab),
         {"ef:KeyDown:9", "ef:LostFocus", "ef2:GotFocus"}},
        {"a consumed Tab stays",
         [&] { Fokus(ef), mVerbrauchen << QString(QChar(9)); },
         taste(Qt::Key_Tab),
         {"ef:KeyDown:9"}},
        {"a click moves the focus before the press",
         [&] { Fokus(ef); },
         [&] { Klicken(ef2, QPoint(5, 6)); },
         {"ef:LostFocus", "ef2:GotFocus", "ef2:MouseDown:5,6"}},
        {"taking the focus away runs LostFocus at once",
         [&] { Fokus(ef); },
         [&] {
             // Nothing runs the event loop after this call, so the focus has to be gone and
             // LostFocus noted by the time it returns.
             Steuerelement::FokusEntziehen(mFenster);
             EXPECT_FALSE(ef->hasFocus());
         },
         {"ef:LostFocus"}},
        {"a press not claimed: no drag, no up",
         nullptr,
         [&] {
             // mBeanspruchen is false after the reset in Pruefen, so the press is noted but not
             // claimed, and the move and release at 20,8 must leave no entry.
             QTest::mousePress(lbl, Qt::LeftButton, {}, QPoint(3, 4));
             QTest::mouseMove(lbl, QPoint(20, 8));
             QTest::mouseRelease(lbl, Qt::LeftButton, {}, QPoint(20, 8));
         },
         {"lbl:MouseDown:3,4"}},
        {"a claimed press gets its drags and its up",
         [&] { mBeanspruchen = true; },
         [&] {
             // The same three inputs as in the case before; only the flag differs. The drag and
             // the release are noted with their own position, 20,8, not with that of the press.
             QTest::mousePress(lbl, Qt::LeftButton, {}, QPoint(3, 4));
             QTest::mouseMove(lbl, QPoint(20, 8));
             QTest::mouseRelease(lbl, Qt::LeftButton, {}, QPoint(20, 8));
         },
         {"lbl:MouseDown:3,4", "lbl:MouseDrag:20,8", "lbl:MouseUp:20,8"}},
    };
    Pruefen(faelle, aufbauen);
}

TEST_F(SteuerelementeTest, AHandlerReadsTheModifierKeysAtTheMomentItAsks) {
    auto* ef = new Textfeld(mFenster);
    // Both flags start at the opposite of what is expected, so the test also fails if the handler
    // is never called.
    bool shift = false;
    bool command = true;
    // Runs inside keyClick, while the Shift of the simulated key is in force, and stores what it
    // reads for the checks afterwards. Returning false leaves the key to the field.
    ef->KeyDown = [&](const QString&) {
        shift = Tastatur::ShiftKey();
        command = Tastatur::CommandKey();
        return false;
    };
    Oeffnen();
    ef->setFocus();
    QTest::keyClick(ef, Qt::Key_A, Qt::ShiftModifier);
    EXPECT_TRUE(shift);
    EXPECT_FALSE(command);
}

// Which change of which control raises its Change, TextChange or Action: the
// user's, the code's, and the code's that sets the value a control has.
TEST_F(SteuerelementeTest, ValueEventsFireForTheUserAndForCodeButNotForTheSameValue) {
    Textfeld* ef;
    Textbereich* ta;
    Popupmenue* pm;
    Kombinationsfeld* cb;
    Kontrollkaestchen* kk;
    Optionsfeld* op1;
    Optionsfeld* op2;
    Registerfeld* tp;
    Ausklappdreieck* dt;
    Druckknopf* pb;
    const auto aufbauen = [&] {
        ef = new Textfeld(mFenster);
        ef->Platzieren(10, 10, 100, 22);
        ta = new Textbereich(mFenster);
        ta->Platzieren(120, 10, 100, 60);
        pm = new Popupmenue(mFenster);
        pm->Platzieren(10, 80, 100, 22);
        // Each row carries its text in lower case as its tag, "A5" with "a5", so a case can check
        // that row and tag belong together.
        for (const char* zeile : {"A4", "A5", "A6"}) pm->AddRow(zeile, QString(zeile).toLower());
        cb = new Kombinationsfeld(mFenster);
        cb->Platzieren(120, 80, 100, 22);
        cb->AddRow("Basel");
        cb->AddRow("Bern");
        kk = new Kontrollkaestchen(mFenster);
        kk->Platzieren(10, 110, 100, 22);
        // When one of the two radio buttons is chosen, the cases expect only that button's Action;
        // the one given up must stay silent.
        op1 = new Optionsfeld(mFenster);
        op1->Platzieren(10, 140, 100, 22);
        op2 = new Optionsfeld(mFenster);
        op2->Platzieren(120, 140, 100, 22);
        tp = new Registerfeld(mFenster);
        tp->Platzieren(10, 170, 300, 100);
        // The first page is shown from the start, which is why SetValue(0) is expected to raise
        // nothing and SetValue(1) to raise Change.
        tp->SetTabs({"Eins", "Zwei"});
        dt = new Ausklappdreieck(mFenster);
        dt->Platzieren(10, 280, 20, 20);
        pb = new Druckknopf(mFenster);
        pb->Platzieren(40, 280, 80, 24);
        // Bound after the initial values, as the windows do: those raise nothing.
        ef->TextChange = Notiz("ef:TextChange");
        ta->TextChange = Notiz("ta:TextChange");
        pm->Change = Notiz("pm:Change");
        cb->Change = Notiz("cb:Change");
        cb->TextChange = Notiz("cb:TextChange");
        kk->Action = Notiz("kk:Action");
        op1->Action = Notiz("op1:Action");
        op2->Action = Notiz("op2:Action");
        tp->Change = Notiz("tp:Change");
        dt->Action = Notiz("dt:Action");
        pb->Action = Notiz("pb:Action");
    };
    // A case for an unchanged value usually sets it in Vorher, where its event is wiped, and sets
    // it again in Tun. Those without a Vorher count on the initial state, for example the triangle
    // being closed.
    const std::vector<Fall> faelle = {
        {"text field: code, new text", nullptr, [&] { ef->SetText("neu"); }, {"ef:TextChange"}},
        {"text field: code, same text",
         [&] { ef->SetText("alt"); },
         [&] { ef->SetText("alt"); },
         {}},
        {"text area: code, new text", nullptr, [&] { ta->SetText("a\nb"); }, {"ta:TextChange"}},
        {"text area: code, same text", [&] { ta->SetText("a"); }, [&] { ta->SetText("a"); }, {}},
        {"text area: typing",
         [&] { Fokus(ta); },
         [&] { QTest::keyClicks(ta, "ab"); },
         {"ta:TextChange", "ta:TextChange"}},
        {"text area: typing beyond the maximum length",
         [&] {
             // The order matters: six characters are in place before the limit of 3 is set, so
             // setting the limit itself has to cut the text to "abc".
             ta->SetText("abcdef");
             ta->SetMaximumCharacterCount(3);
             EXPECT_EQ(ta->Text(), "abc") << "a text too long is cut";
             Fokus(ta);
         },
         [&] {
             // The field is already full with three characters, so the key changes nothing and no
             // TextChange may follow.
             QTest::keyClick(ta, Qt::Key_D);
             EXPECT_EQ(ta->Text(), "abc");
         },
         {}},
        {"popup: code chooses a row", nullptr, [&] { pm->SetListIndex(1); }, {"pm:Change"}},
        {"popup: code chooses the chosen row",
         [&] { pm->SetListIndex(1); },
         [&] { pm->SetListIndex(1); },
         {}},
        {"popup: code chooses none",
         [&] { pm->SetListIndex(1); },
         [&] { pm->SetListIndex(-1); },
         {"pm:Change"}},
        {"popup: DeleteAllRows with a choice",
         [&] { pm->SetListIndex(2); },
         [&] {
             // Row 2 was chosen, so losing the rows moves the index from 2 to -1 and raises one
             // Change. Without a choice the index is -1 before and after, and the next case
             // expects silence.
             pm->DeleteAllRows();
             EXPECT_EQ(pm->ListIndex(), -1);
         },
         {"pm:Change"}},
        {"popup: DeleteAllRows without a choice", nullptr, [&] { pm->DeleteAllRows(); }, {}},
        {"popup: rows added choose none",
         [&] { pm->DeleteAllRows(); },
         [&] {
             // A QComboBox chooses the first row put into an empty list by itself. Here the index
             // must stay at -1 and no Change may be raised.
             pm->AddRow("A3", "a3");
             EXPECT_EQ(pm->ListIndex(), -1);
             EXPECT_EQ(pm->RowTag(pm->LastIndex()), "a3");
         },
         {}},
        {"popup: rows added in one go choose none",
         [&] { pm->DeleteAllRows(); },
         [&] {
             // The rows keep the order they are given in: with two rows LastIndex is 1, and that
             // row is "A1", not "A2".
             pm->AddRows({"A2", "A1"});
             EXPECT_EQ(pm->ListIndex(), -1);
             EXPECT_EQ(pm->ListCount(), 2);
             EXPECT_EQ(pm->List(pm->LastIndex()), "A1");
         },
         {}},
        {"popup: rows added in one go keep the chosen row",
         [&] { pm->SetListIndex(1); },
         [&] {
             // Three rows plus two make the last index 4, while the choice stays on row 1.
             pm->AddRows({"A2", "A1"});
             EXPECT_EQ(pm->ListIndex(), 1);
             EXPECT_EQ(pm->LastIndex(), 4);
         },
         {}},
        {"combo box: rows added in one go keep the typed text",
         [&] {
             // The list is emptied first, because filling an empty list is where a row could get
             // chosen and replace the typed "Zug".
             cb->DeleteAllRows();
             cb->SetText("Zug");
         },
         [&] {
             cb->AddRows({"Aarau", "Chur"});
             EXPECT_EQ(cb->ListIndex(), -1);
             EXPECT_EQ(cb->Text(), "Zug");
         },
         {}},
        {"popup: the user steps down",
         [&] {
             // A freshly built popup has no choice, so the step needs a starting row: from 0, one
             // Down leads to row 1 with the tag "a5".
             pm->SetListIndex(0);
             Fokus(pm);
         },
         [&] {
             QTest::keyClick(pm, Qt::Key_Down);
             EXPECT_EQ(pm->RowTag(pm->ListIndex()), "a5");
         },
         {"pm:Change"}},
        {"combo box: code sets a text", nullptr, [&] { cb->SetText("Zug"); }, {"cb:TextChange"}},
        {"combo box: code chooses a row",
         nullptr,
         [&] { cb->SetListIndex(1); },
         {"cb:TextChange", "cb:Change"}},
        {"combo box: typing completes from the rows",
         [&] { Fokus(cb); },
         [&] {
             // The keys go to the inner line edit, which holds the typed text. Both rows begin
             // with "B", and only the second letter settles on "Bern". Completion raises
             // TextChange alone: the expected list has no Change, even though the text now equals
             // a row.
             QTest::keyClicks(cb->lineEdit(), "Be");
             EXPECT_EQ(cb->Text(), "Bern");
         },
         // Each key: the typed text, then the completed one.
         {"cb:TextChange", "cb:TextChange", "cb:TextChange", "cb:TextChange"}},
        {"check box: code sets it", nullptr, [&] { kk->SetValue(true); }, {"kk:Action"}},
        {"check box: code sets its value",
         [&] { kk->SetValue(true); },
         [&] { kk->SetValue(true); },
         {}},
        {"check box: the user clicks", nullptr, [&] { Klicken(kk, QPoint(6, 11)); }, {"kk:Action"}},
        {"radio buttons: code chooses the other",
         [&] { op1->SetValue(true); },
         [&] { op2->SetValue(true); },
         {"op2:Action"}},
        {"radio buttons: the user clicks",
         [&] { op2->SetValue(true); },
         [&] { Klicken(op1, QPoint(6, 11)); },
         {"op1:Action"}},
        {"tab panel: code shows a page", nullptr, [&] { tp->SetValue(1); }, {"tp:Change"}},
        {"tab panel: code shows the page shown", nullptr, [&] { tp->SetValue(0); }, {}},
        {"tab panel: the user clicks a tab",
         nullptr,
         [&] { Klicken(tp->Reiter(), tp->Reiter()->tabRect(1).center()); },
         {"tp:Change"}},
        {"disclosure triangle: code opens it", nullptr, [&] { dt->SetValue(true); }, {"dt:Action"}},
        {"disclosure triangle: code, same value", nullptr, [&] { dt->SetValue(false); }, {}},
        {"disclosure triangle: the user clicks", nullptr, [&] { Klicken(dt); }, {"dt:Action"}},
        {"push button: a click", nullptr, [&] { Klicken(pb); }, {"pb:Action"}},
        {"push button: Push", nullptr, [&] { pb->Push(); }, {"pb:Action"}},
    };
    Pruefen(faelle, aufbauen);
}

TEST_F(SteuerelementeTest, BevelButtonsToggleStayDownAsRadiosAndOfferTheirMenu) {
    Bevelknopf* a = nullptr;
    Bevelknopf* b = nullptr;
    Bevelknopf* m = nullptr;
    Menueeintrag* gezeigt = nullptr;
    int wahl = -1;  // the row the stand-in chooses; -1 leaves the menu
    Kontextmenue::Installieren([&](Menueeintrag& wurzel, QPoint) {
        gezeigt = &wurzel;
        return wahl < 0 ? nullptr : wurzel.Item(wahl);
    });
    const auto aufbauen = [&] {
        a = new Bevelknopf(mFenster);
        a->Platzieren(10, 10, 60, 24);
        b = new Bevelknopf(mFenster);
        b->Platzieren(80, 10, 60, 24);
        m = new Bevelknopf(mFenster);
        m->Platzieren(150, 10, 60, 24);
        // Tags differ from row numbers, so a mix-up of MenuValue and MenuTag shows.
        m->AddMenuRow("Neu", 1);
        m->AddMenuRow("Kopie", 2);
        a->Action = Notiz("a:Action");
        b->Action = Notiz("b:Action");
        m->Action = Notiz("m:Action");
    };
    // Serves as the setup of the radio case. The button a starts pressed so that a click on b has
    // something to release.
    const auto radios = [&] {
        a->SetButtonType(Bevelknopf::Verhalten::Radio);
        b->SetButtonType(Bevelknopf::Verhalten::Radio);
        a->SetValue(true);
    };
    const std::vector<Fall> faelle = {
        {"a toggle flips with each click",
         [&] { a->SetButtonType(Bevelknopf::Verhalten::Umschalter); },
         [&] {
             // The value goes from false to true and back to false, with one Action for each
             // click.
             Klicken(a);
             EXPECT_TRUE(a->Value());
             Klicken(a);
             EXPECT_FALSE(a->Value());
         },
         {"a:Action", "a:Action"}},
        {"a toggle set by code raises nothing",
         [&] { a->SetButtonType(Bevelknopf::Verhalten::Umschalter); },
         [&] { a->SetValue(true); },
         {}},
        {"a radio stays down and releases the other",
         radios,
         [&] {
             // The second click hits a button that is already down: its value stays true, yet
             // Action is raised again, hence two entries.
             Klicken(b);
             Klicken(b);
             EXPECT_TRUE(b->Value());
             EXPECT_FALSE(a->Value());
         },
         {"b:Action", "b:Action"}},
        {"a menu row chosen",
         [&] { wahl = 1; },
         [&] {
             Klicken(m);
             EXPECT_EQ(m->MenuValue(), 1);
             EXPECT_EQ(m->MenuTag(m->MenuValue()), 2);
         },
         {"m:Action"}},
        {"a menu left without a choice",
         [&] { wahl = -1; },
         [&] {
             // The button is new in this case, so MenuValue starts at -1, and leaving the menu
             // must neither change it nor raise Action.
             Klicken(m);
             EXPECT_EQ(m->MenuValue(), -1);
             ASSERT_TRUE(gezeigt);
             EXPECT_EQ(gezeigt->Count(), 2);
         },
         {}},
    };
    Pruefen(faelle, aufbauen);
    // Pruefen leaves the window of the last case open, so a still points to a live button here.
    EXPECT_EQ(a->focusPolicy(), Qt::NoFocus) << "a bevel button never takes the focus";
    Kontextmenue::Installieren(nullptr);
}

// A control array: one handler for all, which learns the index; gaps stay
// gaps; an element made at run time is bound like the others.
TEST_F(SteuerelementeTest, AControlArrayHandsItsHandlerTheElement) {
    Steuerelementfeld<Textfeld> efDeckung(QStringLiteral("efDeckung"));
    // The indexes are chosen with gaps so that the checks below can tell an index from a position.
    for (int index : {1, 3, 7}) efDeckung.Hinzufuegen(index, new Textfeld(mFenster));
    // Neu needs this function to make an element at run time; the elements above were made by
    // hand.
    efDeckung.SetErzeugung([this] { return new Textfeld(mFenster); });
    // Has to reach the elements already present as well as those made later. The inner handler
    // refers to its own element, so Name and Index identify the sender: element 3 writes
    // "efDeckung3".
    efDeckung.Binden([this](Textfeld& ef) {
        ef.TextChange = [this, &ef] { mProtokoll << ef.Name() + QString::number(ef.Index()); };
    });
    Oeffnen();
    efDeckung(3)->SetText("10");
    // The element must be bound when Neu returns, because the text set right after it is expected
    // in the protocol.
    efDeckung.Neu(9)->SetText("20");
    EXPECT_EQ(mProtokoll, QStringList({"efDeckung3", "efDeckung9"}));
    // Asking for an index in a gap gives nullptr and adds no element: 2 is missing from the list
    // of indexes checked next.
    EXPECT_EQ(efDeckung(2), nullptr);
    EXPECT_EQ(efDeckung.Indizes(), (std::vector<int>{1, 3, 7, 9}));
}

// Design geometry in window coordinates, also on a page of a tab panel, and
// anchors that keep distances when the window grows.
TEST_F(SteuerelementeTest, ControlsSitAtTheirDesignPlaceAndFollowTheirAnchors) {
    auto* tp = new Registerfeld(mFenster);
    tp->Platzieren(20, 30, 400, 200);
    tp->SetTabs({"Eins", "Zwei"});
    // Page 1 is not the page shown when the window opens, so this control is placed before its
    // page has ever been visible.
    auto* aufSeite = new Textfeld(tp->Seite(1));
    // The place is given in window coordinates although the parent is the page: the check below
    // expects exactly 40,100 in the window, with the panel's own corner at 20,30 not added.
    aufSeite->Platzieren(40, 100, 80, 22);
    auto* gestreckt = new Textfeld(mFenster);
    gestreckt->Platzieren(10, 250, 580, 22);
    // The flags stand for left, top, right and bottom. Held on the left and the right, the field
    // grows with the window: 100 more in width turns 580 into 680, while x, y and height stay.
    gestreckt->SetAnker(true, true, true, false);
    auto* rechts = new Druckknopf(mFenster);
    rechts->Platzieren(500, 360, 90, 24);
    // Held only on the right and the bottom, the button moves and keeps its size: x goes from 500
    // to 600 and y from 360 to 410.
    rechts->SetAnker(false, false, true, true);
    Oeffnen();
    tp->SetValue(1);
    Abarbeiten();
    EXPECT_EQ(aufSeite->mapTo(mFenster, QPoint(0, 0)), QPoint(40, 100));

    mFenster->resize(700, 450);
    Abarbeiten();
    EXPECT_EQ(gestreckt->geometry(), QRect(10, 250, 680, 22));
    EXPECT_EQ(rechts->geometry(), QRect(600, 410, 90, 24));

    // The window is watched for its size only: a press and a key on it are
    // none of the anchored controls' events (the press used to be mapped
    // into the control, which is no ancestor of the window, and crashed).
    Mitschreiben(*gestreckt, QStringLiteral("gestreckt"));
    Mitschreiben(*rechts, QStringLiteral("rechts"));
    // With claiming switched on, a press that wrongly reached an anchored control would be
    // followed by its release as well.
    mBeanspruchen = true;
    // Whatever is in the protocol after this comes from the click or the key on the window itself.
    mProtokoll.clear();
    Klicken(mFenster, QPoint(300, 150));
    QTest::keyClick(mFenster, Qt::Key_X);
    EXPECT_TRUE(mProtokoll.isEmpty()) << mProtokoll.join(u'|').toStdString();
}

// A combo box shows the start of a text too long for it when code sets it
// and once the user leaves it: the field kept its cursor at the end and
// showed "… --> 10063", not the customer the text names. While the user is
// in the field it scrolls as it must.
TEST_F(SteuerelementeTest, AComboBoxShowsTheStartOfALongText) {
    // Shown at its size: the field scrolls its text as it paints it.
    Anfangsgroesse(*mFenster, {600, 400});
    auto* cb = new Kombinationsfeld(mFenster);
    cb->Platzieren(10, 10, 120, 22);
    auto* danach = new Textfeld(mFenster);
    danach->Platzieren(10, 40, 100, 22);
    Oeffnen();
    const QString text = QStringLiteral("Katholische Kirchengemeinde St. Martin --> 10063");
    // The character at the left edge of the field's text.
    const auto erstes = [cb] {
        // Asks which character lies just inside the left edge, at half the height. 0 means the
        // text is shown from its start; a larger number means it has scrolled by that many
        // characters.
        QLineEdit* feld = cb->lineEdit();
        return feld->cursorPositionAt(QPoint(feld->contentsRect().left() + 4, feld->height() / 2));
    };
    cb->SetText(text);
    Abarbeiten();
    EXPECT_EQ(erstes(), 0) << "set by code";

    cb->setFocus();
    Abarbeiten();
    // Makes the field scroll to the end. Without this step the last check would prove nothing, as
    // the text would never have left its start.
    QTest::keyClick(cb->lineEdit(), Qt::Key_End);
    Abarbeiten();
    EXPECT_GT(erstes(), 0) << "the user at the end of the text";
    danach->setFocus();
    Abarbeiten();
    EXPECT_EQ(erstes(), 0) << "after the user left the field";
}

// The list of a popup menu or combo box opens as wide as its widest row:
// the style's list, as wide as the box, cut a customer's name in its middle,
// so that two customers of one parish read alike.
TEST_F(SteuerelementeTest, APopupListShowsItsWidestRowWhole) {
    Anfangsgroesse(*mFenster, {600, 400});
    auto* pm = new Popupmenue(mFenster);
    pm->Platzieren(10, 10, 120, 22);
    auto* cb = new Kombinationsfeld(mFenster);
    cb->Platzieren(10, 40, 120, 22);
    Oeffnen();
    const QString lang =
        QStringLiteral("Katholische Kirchengemeinde St. Martin Freiburg im Breisgau --> Pfarrbüro");
    // The cast gives both entries the same type, which the braced list needs. The trace then names
    // the real class through its meta object.
    for (Popupmenue* box : {pm, static_cast<Popupmenue*>(cb)}) {
        SCOPED_TRACE(box->metaObject()->className());
        // The short row comes first, so a width taken from the first row instead of the widest
        // would fail.
        box->AddRow(QStringLiteral("kurz"));
        box->AddRow(lang);
        // The width is read only after opening, once the list is on the screen.
        box->showPopup();
        Abarbeiten();
        QAbstractItemView* liste = box->view();
        ASSERT_TRUE(liste->isVisible());
        // Measures the viewport and not the view, because a frame or scroll bar takes up width in
        // which no text can be read.
        EXPECT_GE(liste->viewport()->width(), QFontMetrics(liste->font()).horizontalAdvance(lang))
            << "the list is " << liste->viewport()->width() << " wide";
        box->hidePopup();
        Abarbeiten();
    }
}

// A list on a page of a tab or page panel draws its heading row on the
// screen when its page is first shown and when the user comes back to it.
// The list laid its columns out while the panel held back the page's
// painting, took that for the header's own and switched the header off for
// good: the screen kept whatever stood there before.
TEST_F(SteuerelementeTest, AListOnAPageDrawsItsHeadingsOnTheScreen) {
    // Reads the pixels that are really on the screen. The header's own grab() makes it paint
    // itself anew and so would hide a missing update. Both images are converted to RGB32 so that
    // they differ only in content.
    const auto bildschirm = [](QWidget* w) {
        QWidget* oben = w->window();
        const QPoint lage = w->mapTo(oben, QPoint(0, 0));
        return oben->windowHandle()
            ->screen()
            ->grabWindow(oben->winId(), lage.x(), lage.y(), w->width(), w->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    for (const bool reiter : {true, false}) {
        SCOPED_TRACE(reiter ? "tab panel" : "page panel");
        Anfangsgroesse(*mFenster, {600, 400});
        auto* tp = new Registerfeld(mFenster);
        tp->Platzieren(20, 20, 560, 360);
        tp->SetTabs({"Eins", "Zwei"});
        // Both panels are made at the same place in each pass and the one not under test is
        // hidden, so the rest of the test can be shared.
        auto* pp = new Seitenfeld(mFenster);
        pp->Platzieren(20, 20, 560, 360);
        pp->SetPanelCount(2);
        (reiter ? static_cast<QWidget*>(pp) : tp)->hide();
        QWidget* eins = reiter ? tp->Seite(0) : pp->Seite(0);
        QWidget* zwei = reiter ? tp->Seite(1) : pp->Seite(1);
        // What the user saw before on the place of the headings.
        auto* davor = new Beschriftung(eins);
        davor->Platzieren(40, 80, 400, 20);
        davor->SetText(QStringLiteral("Firma: Bäckerei Sonnenschein"));
        auto* liste = new Listenfeld(zwei);
        // Has the same corner and width as the label on the first page, so headings that were not
        // painted would leave the label's text in their place.
        liste->Platzieren(40, 80, 400, 120);
        liste->SetColumnCount(2);
        liste->SetColumnWidths(QStringLiteral("70%,*"));
        liste->SetHasHeading(true);
        liste->SetHeading(0, QStringLiteral("Bezeichnung"));
        liste->SetHeading(1, QStringLiteral("m/Stunde"));
        liste->AddRow({QStringLiteral("Standard"), QStringLiteral("12")});
        Oeffnen();
        const auto seite = [&](int nummer) {
            if (reiter)
                tp->SetValue(nummer);
            else
                pp->SetValue(nummer);
            Abarbeiten();
        };
        // Shows the list's page for the first time, goes back to the label and returns. The
        // comparison runs on both visits, since the first display and the return can fail
        // separately.
        for (const int nummer : {1, 0, 1}) {
            seite(nummer);
            if (nummer == 0) continue;
            QHeaderView* kopf = liste->header();
            ASSERT_TRUE(kopf->isVisible());
            EXPECT_EQ(bildschirm(kopf),
                      kopf->grab().toImage().convertToFormat(QImage::Format_RGB32))
                << "the heading row on the screen is not the one the header paints";
        }
        // The second pass starts with a new window. After the last pass the fixture is left with
        // an unopened window and not with the closed one.
        mFenster->Schliessen();
        Abarbeiten();
        mFenster = new test::Kontrollfenster(mProtokoll);
    }
}

// Controls anchored to the right or bottom edge of a page keep their design
// place at the window's design size and follow the window's edges, on the
// pages of a tab panel and of a page panel alike. The pages took their size
// only when first shown, so such a control measured its distances from a
// page of the wrong size: a text area came out with no height at all.
TEST_F(SteuerelementeTest, ControlsAnchoredOnAPageKeepTheirPlaceAndFollowTheWindow) {
    using Steuerelementanlage::Element;
    // A panel anchored on all sides; what it gives is its second page, shown.
    const struct Fall {
        const char* Name;
        std::function<QWidget*(QWidget* fenster)> Aufbauen;
    } faelle[] = {
        {"tab panel",
         [](QWidget* fenster) -> QWidget* {
             // At 20,20 with 560 by 360 the panel leaves 20 pixels on each side of a 600 by 400
             // window. Its second page is chosen here, before the window opens, so the elements
             // are placed on a page that has not been shown yet.
             auto* tp = Element<Registerfeld>(fenster, "tp", 20, 20, 560, 360, "LTRB");
             tp->SetTabs({"Eins", "Zwei"});
             tp->SetValue(1);
             return tp->Seite(1);
         }},
        {"page panel",
         [](QWidget* fenster) -> QWidget* {
             auto* pp = Element<Seitenfeld>(fenster, "pp", 20, 20, 560, 360, "LTRB");
             pp->SetPanelCount(2);
             pp->SetValue(1);
             return pp->Seite(1);
         }},
    };
    // Design place and anchors, and the place once the window is 100 wider
    // and 50 taller; in window coordinates.
    const struct Platz {
        const char* Name;
        QRect Entwurf;
        const char* Anker;
        // Worked out from the anchors: "stretched" grows to 500 + 100 by 240 + 50, "bottom right"
        // moves from 450,350 to 550,400, "tall" gains only the 50 in height, and "fixed" stays as
        // it is.
        QRect Gewachsen;
    } elemente[] = {
        {"stretched", {40, 100, 500, 240}, "LTRB", {40, 100, 600, 290}},
        {"bottom right", {450, 350, 90, 20}, "RB", {550, 400, 90, 20}},
        {"tall", {40, 60, 200, 290}, "LTB", {40, 60, 200, 340}},
        {"fixed", {300, 60, 100, 20}, "LT", {300, 60, 100, 20}},
    };
    // Fall is the local struct here, not the one of the fixture, so the loop replaces the window
    // itself instead of using Pruefen.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        mFenster->Schliessen();
        Abarbeiten();
        mFenster = new test::Kontrollfenster(mProtokoll);
        // The window opens at its design size, as the program's windows do.
        Anfangsgroesse(*mFenster, {600, 400});
        QWidget* seite = fall.Aufbauen(mFenster);
        // Filled in the order of elemente; the checks below pair the two by index.
        std::vector<QWidget*> widgets;
        for (const Platz& e : elemente) {
            const QRect& r = e.Entwurf;
            widgets.push_back(
                Element<Textbereich>(seite, e.Name, r.x(), r.y(), r.width(), r.height(), e.Anker));
        }
        Oeffnen();
        // An element's own position is relative to its page, so it is mapped to the window before
        // it is compared with the table.
        const auto lage = [this](QWidget* w) {
            return QRect(w->mapTo(mFenster, QPoint(0, 0)), w->size());
        };
        // Checked before the resize, so that a wrong place at the design size is not mistaken for
        // a wrong reaction to growth.
        for (size_t i = 0; i < widgets.size(); ++i)
            EXPECT_EQ(lage(widgets[i]), elemente[i].Entwurf) << elemente[i].Name;
        mFenster->resize(700, 450);
        Abarbeiten();
        for (size_t i = 0; i < widgets.size(); ++i)
            EXPECT_EQ(lage(widgets[i]), elemente[i].Gewachsen) << elemente[i].Name;
    }
}

TEST_F(SteuerelementeTest, ATimerFiresOnceOrRepeatsAtItsPeriod) {
    Zeitgeber einmal(mFenster);
    Zeitgeber wiederholt(mFenster);
    int einmalig = 0;
    int immer = 0;
    einmal.Action = [&] { ++einmalig; };
    wiederholt.Action = [&] { ++immer; };
    einmal.SetPeriod(5);
    wiederholt.SetPeriod(5);
    // Setting the mode starts the timer, so the handlers and periods are already in place.
    einmal.SetMode(Zeitgeber::Modus::Einmal);
    wiederholt.SetMode(Zeitgeber::Modus::Wiederholt);
    // After three ticks of the repeating timer, a single-shot timer of the same period that
    // wrongly repeated would have had time to count past 1. The 5000 milliseconds are an upper
    // limit; the wait ends as soon as the condition holds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return immer >= 3; }, 5000));
    EXPECT_EQ(einmalig, 1);
    // The single-shot timer puts its mode back to Aus by itself after firing.
    EXPECT_EQ(einmal.Mode(), Zeitgeber::Modus::Aus);
    EXPECT_FALSE(einmal.Laeuft());
    EXPECT_TRUE(wiederholt.Laeuft());
    wiederholt.SetMode(Zeitgeber::Modus::Aus);
    EXPECT_FALSE(wiederholt.Laeuft());
    // Read after the stop: a tick still delivered by the event loop would raise immer above this
    // value.
    const int bisher = immer;
    Abarbeiten();
    EXPECT_EQ(immer, bisher);
}

}  // namespace
}  // namespace merix

namespace merix {
namespace {

TEST_F(SteuerelementeTest, ToolbarItemsAreFoundByNameAndPositionAndCarryMenuTags) {
    auto* leiste = new Werkzeugleiste(mFenster);
    leiste->Append(new Werkzeugknopf("Sichern", "Sichern"));
    leiste->AppendSeparator();
    // Append hands back the button it was given, so the menu rows can be added afterwards.
    auto* drucken =
        leiste->Append(new Werkzeugknopf("Drucken", "Drucken", Werkzeugknopf::Art::Ausklappmenue));
    drucken->AddMenuRow("Angebot", "AN");
    drucken->AddMenuRow("Auftragsbestätigung", "AB");
    leiste->Action = [this](Werkzeugknopf& item) { mProtokoll << item.Name(); };
    leiste->DropDownMenuAction = [this](Werkzeugknopf& item, Menueeintrag& gewaehlt) {
        mProtokoll << item.Name() + u':' + gewaehlt.Tag().toString();
    };
    // Chooses row 1 whatever menu it is handed, here the row with the tag "AB".
    Kontextmenue::Installieren([](Menueeintrag& wurzel, QPoint) { return wurzel.Item(1); });
    Oeffnen();
    // Separators are not counted: the button behind the separator has position 1, and position 2
    // is already past the end and gives nullptr.
    EXPECT_EQ(leiste->Count(), 2);
    EXPECT_EQ(leiste->Item(1), drucken);
    // The search by name ignores case, as the button is called "Drucken".
    EXPECT_EQ(leiste->Item("drucken"), drucken);
    EXPECT_EQ(leiste->Item(2), nullptr);
    EXPECT_EQ(leiste->Item("Fehlt"), nullptr);
    Klicken(leiste->Item(0));
    // A button with a drop-down menu reports the chosen row through DropDownMenuAction and does
    // not raise Action, so the list below has one entry for this click.
    Klicken(drucken);
    Kontextmenue::Installieren(nullptr);
    EXPECT_EQ(mProtokoll, QStringList({"Sichern", "Drucken:AB"}));
}

TEST_F(SteuerelementeTest, TheColourChooserAnswersThroughItsSeam) {
    QString gefragt;
    // Answers according to the start colour, blue for red and nothing for any other, so the test
    // shows that both the prompt and the colour reach the chooser. It writes to a local variable
    // and must be removed before the test ends.
    Farbwahl::Installieren([&](const QString& prompt, const QColor& start) {
        gefragt = prompt;
        return start == Qt::red ? std::optional<QColor>(Qt::blue) : std::nullopt;
    });
    EXPECT_EQ(Farbwahl::Waehlen("Farbe der Linie", Qt::red), QColor(Qt::blue));
    EXPECT_EQ(gefragt, "Farbe der Linie");
    EXPECT_FALSE(Farbwahl::Waehlen("Farbe der Linie", Qt::black));
    Farbwahl::Installieren(nullptr);
}

}  // namespace
}  // namespace merix
