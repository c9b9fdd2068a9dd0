/*
 * Checks a time control made of an hour field, a minute field and a menu button. SetBezug fills it
 * from a date, typing or choosing changes hour and minute, and getFromDate puts the two into a
 * given date while leaving day and seconds alone. The host handler logs hour and minute at each
 * Changed, so the tests see intermediate states as well as results.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "controls/ccUhrzeit.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Kontrollfenster.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Textfeld.h"

namespace merix {
namespace {

class ccUhrzeitTest : public test::Kontrolltest {
  protected:
    void TearDown() override {
        Kontextmenue::Installieren(nullptr);
        Kontrolltest::TearDown();
    }

    // A container whose host sets the date in open and writes every Changed
    // as "hour:minute" into the protocol.
    ccUhrzeit* Neu(const DateOrNone& datum, int top = 10) {
        auto* uhr = new ccUhrzeit(mFenster);
        uhr->Platzieren(10, top, 92, 22);
        // datum is copied into the handler, since the parameter is a reference that may be gone
        // when Open runs.
        uhr->Open = [uhr, datum] { uhr->SetBezug(datum); };
        uhr->Changed = [this, uhr] {
            mProtokoll << QStringLiteral("%1:%2").arg(uhr->AktStunde()).arg(uhr->Aktminute());
        };
        return uhr;
    }

    // Counts the entry itself and everything below it: 1 root, 24 hours and 24 times 12 minutes
    // make 313.
    static int Eintraege(const Menueeintrag& e) {
        int n = 1;
        for (int i = 0; i < e.Count(); ++i) n += Eintraege(*e.Item(i));
        return n;
    }
};

TEST_F(ccUhrzeitTest, TypingShowingAndTheMendedRange) {
    ccUhrzeit* uhr = Neu(Date(2023, 4, 5, 14, 5, 33));
    Oeffnen();
    EXPECT_EQ(uhr->tfStunde->Text(), "14");
    EXPECT_EQ(uhr->tfMinute->Text(), "05");
    EXPECT_TRUE(mProtokoll.isEmpty()) << mProtokoll.join(u' ').toStdString();

    // The hour field then gains the focus anew, and the 9 replaces the shown 14 instead of being
    // added to it.
    Steuerelement::FokusEntziehen(mFenster);
    uhr->tfStunde->SetFocus();
    QTest::keyClick(uhr->tfStunde, '9');
    EXPECT_EQ(mProtokoll, QStringList{"9:5"});
    // None of these keys may alter the text; the leading zero comes only when the field is left.
    for (auto taste : {Qt::Key_Down, Qt::Key_Minus, Qt::Key_Period, Qt::Key_Comma, Qt::Key_Colon,
                       Qt::Key_Space, Qt::Key_A})
        QTest::keyClick(uhr->tfStunde, taste);
    EXPECT_EQ(uhr->tfStunde->Text(), "9");
    QTest::keyClick(uhr->tfStunde, Qt::Key_Tab);
    EXPECT_EQ(uhr->tfStunde->Text(), "09");
    EXPECT_TRUE(uhr->tfMinute->hasFocus());

    // Minute 75 would carry the stored time into the next hour.
    mProtokoll.clear();
    // Each key is taken at once: 7 gives 9:7, then 75 is cut to 59 before Changed is raised, so
    // the host never sees minute 75.
    QTest::keyClicks(uhr->tfMinute, "75");
    EXPECT_EQ(mProtokoll, (QStringList{"9:7", "9:59"}));
    QTest::keyClick(uhr->tfMinute, Qt::Key_Return);
    EXPECT_FALSE(uhr->tfMinute->hasFocus());
    EXPECT_EQ(uhr->tfMinute->Text(), "59");
    const Date datum(2023, 4, 5, 14, 5, 33);
    const DateOrNone ergebnis = uhr->getFromDate(datum);
    EXPECT_EQ(*ergebnis, Date(2023, 4, 5, 9, 59, 33));
    EXPECT_EQ(datum, Date(2023, 4, 5, 14, 5, 33));
    EXPECT_FALSE(uhr->getFromDate(std::nullopt));

    // Values a host sets out of range reach no date either.
    uhr->SetAktStunde(30);
    uhr->SetAktminute(123);
    EXPECT_EQ(*uhr->getFromDate(datum), Date(2023, 4, 5, 23, 59, 33));

    // Without a date both fields are empty, disabled and 0.
    mProtokoll.clear();
    uhr->SetBezug(std::nullopt);
    // The hour is reset before the minute, so the first event still carries the 123 set above.
    EXPECT_EQ(mProtokoll, (QStringList{"0:123", "0:0"}));
    EXPECT_EQ(uhr->tfStunde->Text(), "");
    EXPECT_FALSE(uhr->tfMinute->Enabled());
}

// One menu of 313 items for every container; a choice sets hour, then
// minute, each raising Changed only when it differs.
TEST_F(ccUhrzeitTest, TheSharedMenu) {
    ccUhrzeit* erste = Neu(Date(2023, 4, 5, 14, 0));
    ccUhrzeit* zweite = Neu(Date(2023, 4, 5, 8, 35), 40);
    Oeffnen();
    std::vector<Menueeintrag*> gezeigt;
    QString wahl;
    Kontextmenue::Installieren([&](Menueeintrag& wurzel, QPoint) -> Menueeintrag* {
        gezeigt.push_back(&wurzel);
        // For "09" there is no second part: value(1) yields an empty string where at(1) would be
        // out of range, no minute matches, and the hour entry itself is returned.
        const QStringList teile = wahl.split(u':');
        Menueeintrag* stunde = nullptr;
        for (int i = 0; i < wurzel.Count(); ++i)
            if (wurzel.Item(i)->Text() == teile.at(0)) stunde = wurzel.Item(i);
        for (int i = 0; stunde && i < stunde->Count(); ++i)
            if (stunde->Item(i)->Text() == teile.value(1)) return stunde->Item(i);
        return stunde;
    });
    // The cases build on each other: from 14:35 the choice 15:40 passes through 15:35, since the
    // hour is set first.
    const struct {
        ccUhrzeit* Uhr;
        const char* Wahl;
        QStringList Aenderungen;
        const char* Zeit;
    } faelle[] = {
        {erste, "14:35", {"14:35"}, "14:35"},
        {erste, "15:40", {"15:35", "15:40"}, "15:40"},
        {zweite, "08:35", {}, "08:35"},
        {zweite, "09", {}, "08:35"},  // an hour item is no choice
    };
    for (const auto& f : faelle) {
        mProtokoll.clear();
        wahl = f.Wahl;
        QTest::mouseClick(f.Uhr->BevelButton1, Qt::LeftButton);
        EXPECT_EQ(mProtokoll, f.Aenderungen) << f.Wahl;
        EXPECT_EQ(f.Uhr->tfStunde->Text() + ':' + f.Uhr->tfMinute->Text(), f.Zeit);
    }
    ASSERT_EQ(gezeigt.size(), 4u);
    for (Menueeintrag* m : gezeigt) EXPECT_EQ(m, gezeigt.front());
    EXPECT_EQ(Eintraege(*gezeigt.front()), 313);
    // Hour 07 and the last of its twelve five-minute steps. The tag holds the hour, so a minute
    // entry alone is enough to set both.
    const Menueeintrag* minute = gezeigt.front()->Item(7)->Item(11);
    EXPECT_EQ(minute->Name(), "Minute");
    EXPECT_EQ(minute->Text(), "55");
    EXPECT_EQ(minute->Tag().toString(), "07");
}

TEST_F(ccUhrzeitTest, NotEditableNeverRaisesChanged) {
    ccUhrzeit* uhr = Neu(Date(2023, 4, 5, 7, 5));
    uhr->Editable = false;
    Oeffnen();
    EXPECT_EQ(uhr->tfStunde->Text() + ':' + uhr->tfMinute->Text(), "07:05");
    EXPECT_FALSE(uhr->tfStunde->Enabled());
    EXPECT_FALSE(uhr->BevelButton1->Enabled());
    // The host can still change the date; only the user's ways in, the fields and the button, are
    // disabled.
    uhr->SetBezug(Date(2023, 4, 5, 18, 45));
    EXPECT_EQ(uhr->tfStunde->Text() + ':' + uhr->tfMinute->Text(), "18:45");
    EXPECT_FALSE(uhr->tfMinute->Enabled());
    EXPECT_TRUE(mProtokoll.isEmpty());
}

}  // namespace
}  // namespace merix
