/*
 * Checks an edit field that selects its whole content when it receives the focus. Each test places
 * it next to a plain text field, moves the focus by key or mouse and reads the selection and caret
 * afterwards. The GotFocus handler of the host runs after the field has selected, so it can see
 * that selection or replace it.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "controls/ControlledSelectionEditField.h"
#include "platform/gui/Kontrollfenster.h"

namespace merix {
namespace {

class ControlledSelectionEditFieldTest : public test::Kontrolltest {};

TEST_F(ControlledSelectionEditFieldTest, TabbingInSelectsByCharactersAndLeavingDropsIt) {
    // Zeichen counts characters, not bytes: "Größe" has 5 characters but takes 7 bytes in UTF-8.
    // The empty text checks that there is nothing to select.
    struct Fall {
        const char* Text;
        int Zeichen;
    } faelle[] = {{"12,50", 5}, {"Größe", 5}, {"Maß ü", 5}, {"", 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Text);
        auto* vorher = new Textfeld(mFenster);
        vorher->Platzieren(10, 10, 100, 22);
        auto* feld = new ControlledSelectionEditField(mFenster);
        feld->Platzieren(10, 40, 100, 22);
        feld->SetText(QString::fromUtf8(f.Text));
        QString beimGotFocus;
        // Notes the selection at the moment the handler runs, for "12,50" as "0/5". Reading it
        // later would not show whether the host already sees it.
        feld->GotFocus = [&] {
            beimGotFocus = QStringLiteral("%1/%2").arg(feld->SelStart()).arg(feld->SelLength());
        };
        int verlassen = 0;
        feld->LostFocus = [&] { ++verlassen; };
        Steuerelement::Tabreihenfolge({vorher, feld});
        Oeffnen();
        vorher->SetFocus();
        // Focus arrives through the event loop, so the key is sent after the neighbour really has
        // it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return vorher->hasFocus(); }));

        QTest::keyClick(vorher, Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return feld->hasFocus(); }));
        EXPECT_EQ(beimGotFocus, QStringLiteral("0/%1").arg(f.Zeichen))
            << "the host sees the selection made";
        QTest::keyClick(feld, Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return vorher->hasFocus(); }));
        EXPECT_EQ(verlassen, 1);
        EXPECT_EQ(feld->SelLength(), 0);
        // With the selection untouched, the caret returns to the start.
        EXPECT_EQ(feld->SelStart(), 0);
        EXPECT_EQ(feld->Text(), QString::fromUtf8(f.Text));

        mFenster->Schliessen();
        test::Abarbeiten();
        // Every case needs a fresh window. The old one is closed and its pending events are
        // handled first, then mFenster is replaced so that the next case has a window to build in.
        mFenster = new test::Kontrollfenster(mProtokoll);
    }
}

TEST_F(ControlledSelectionEditFieldTest, TypingReplacesTheWholeValueAndTheCaretStaysOnLeaving) {
    auto* andere = new Textfeld(mFenster);
    andere->Platzieren(10, 10, 100, 22);
    auto* feld = new ControlledSelectionEditField(mFenster);
    feld->Platzieren(10, 40, 100, 22);
    feld->SetText(QStringLiteral("12,50"));
    Steuerelement::Tabreihenfolge({andere, feld});
    Oeffnen();
    andere->SetFocus();
    QTest::keyClick(andere, Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return feld->hasFocus(); }));
    // The tab selected the old value, so the first key replaces it.
    QTest::keyClicks(feld, "7");
    EXPECT_EQ(feld->Text(), "7");

    QTest::keyClicks(feld, "89");
    // After "789" the caret stands at 3, and the key moves it to 2. Leaving must keep that 2
    // instead of going back to 0.
    QTest::keyClick(feld, Qt::Key_Left);
    QTest::keyClick(feld, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return andere->hasFocus(); }));
    EXPECT_EQ(feld->SelStart(), 2) << "the caret the user moved stays";
    EXPECT_EQ(feld->SelLength(), 0);
}

TEST_F(ControlledSelectionEditFieldTest, AClickIntoTheFieldSelectsLikeTabAndTheHostHasTheLastWord) {
    auto* andere = new Textfeld(mFenster);
    andere->Platzieren(10, 10, 100, 22);
    auto* feld = new ControlledSelectionEditField(mFenster);
    feld->Platzieren(10, 40, 100, 22);
    feld->SetText(QStringLiteral("12,50"));
    auto* gewaehlt = new ControlledSelectionEditField(mFenster);
    gewaehlt->Platzieren(10, 70, 100, 22);
    gewaehlt->SetText(QStringLiteral("Maße"));
    // The host picks "aß" out of "Maße" in place of the full selection.
    gewaehlt->GotFocus = [gewaehlt] {
        gewaehlt->SetSelStart(1);
        gewaehlt->SetSelLength(2);
    };
    Oeffnen();
    andere->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return andere->hasFocus(); }));

    // The click falls near the left edge, where an ordinary press would put down a caret and leave
    // nothing selected.
    Klicken(feld, QPoint(5, 11));
    ASSERT_TRUE(feld->hasFocus());
    EXPECT_EQ(feld->SelStart(), 0);
    EXPECT_EQ(feld->SelLength(), 5) << "the press that gave the focus keeps the selection";
    Klicken(feld, QPoint(5, 11));
    EXPECT_EQ(feld->SelLength(), 0) << "a later click places the caret as usual";

    Klicken(gewaehlt);
    ASSERT_TRUE(gewaehlt->hasFocus());
    // The host's 1 and 2 win over the field's own 0 and 4, even though the mouse press gave the
    // focus.
    EXPECT_EQ(gewaehlt->SelStart(), 1);
    EXPECT_EQ(gewaehlt->SelLength(), 2);
}

}  // namespace
}  // namespace merix
