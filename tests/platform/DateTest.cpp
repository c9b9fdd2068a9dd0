/*
 * Checks Date as a calendar value without a time zone: setters carry out-of-range fields, while
 * the text readers refuse them. Most cases compare the SQL text of a result, which shows all six
 * fields at once. Date reads the current time through a clock shared by the whole class, which the
 * fixture replaces for single tests and restores afterwards. Conversions to and from QDateTime are
 * checked against local time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/Date.h"
#include "testkit/Ausgabe.h"

namespace merix {

namespace {

class DateTest : public ::testing::Test {
  protected:
    // Runs also after a failed assertion, so a fixed clock never leaks into the next test. An
    // empty function brings the system clock back.
    void TearDown() override { Date::SetClock({}); }
    static void UhrStellen(const QDateTime& moment) {
        // Captured by value, since the clock is called long after the parameter is gone.
        Date::SetClock([moment] { return moment; });
    }
};

TEST_F(DateTest, FieldSettersCarryAsCalendarArithmetic) {
    struct Fall {
        Date start;
        std::function<void(Date&)> setzen;
        const char* erwartet;
    };
    // Month 0 is December of the year before, so -13 from 2024 is November 2022. A day the new
    // month lacks runs on into the next: 31 February 2023 is three days past the 28th, hence 3
    // March, and 2 March in a leap year. SetSecond(3600) replaces the 15 seconds, giving 08:30:00
    // plus one hour.
    const Fall faelle[] = {
        {Date(2023, 1, 15), [](Date& d) { d.SetDay(32); }, "2023-02-01 00:00:00"},
        {Date(2024, 3, 10), [](Date& d) { d.SetDay(0); }, "2024-02-29 00:00:00"},
        {Date(2023, 5, 10), [](Date& d) { d.SetMonth(13); }, "2024-01-10 00:00:00"},
        {Date(2023, 5, 10), [](Date& d) { d.SetMonth(0); }, "2022-12-10 00:00:00"},
        {Date(2024, 6, 15), [](Date& d) { d.SetMonth(-13); }, "2022-11-15 00:00:00"},
        {Date(2023, 1, 31), [](Date& d) { d.SetMonth(2); }, "2023-03-03 00:00:00"},
        {Date(2024, 1, 31), [](Date& d) { d.SetMonth(2); }, "2024-03-02 00:00:00"},
        {Date(2024, 2, 29), [](Date& d) { d.SetYear(2023); }, "2023-03-01 00:00:00"},
        {Date(2023, 12, 31, 10), [](Date& d) { d.SetHour(24); }, "2024-01-01 00:00:00"},
        {Date(2024, 1, 1), [](Date& d) { d.SetMinute(-1); }, "2023-12-31 23:59:00"},
        {Date(2024, 1, 1, 8, 30, 15), [](Date& d) { d.SetSecond(3600); }, "2024-01-01 09:30:00"},
    };
    for (const Fall& fall : faelle) {
        // The setter works on a copy, so the failure message can still name the starting value.
        Date datum = fall.start;
        fall.setzen(datum);
        EXPECT_EQ(datum.SQLDateTime(), QString::fromLatin1(fall.erwartet))
            << "from " << fall.start.SQLDateTime().toStdString();
    }
    EXPECT_EQ(Date(2023, 2, 31).SQLDate(), QStringLiteral("2023-03-03"));
    // Month 14 is February 2025, hour 25 makes it the 2nd at 01:00, 61 minutes give 02:01 and 61
    // seconds 02:02:01.
    EXPECT_EQ(Date(2024, 14, 1, 25, 61, 61).SQLDateTime(), QStringLiteral("2025-02-02 02:02:01"));
}

TEST_F(DateTest, TotalSecondsCountFrom1904OnTheNaiveCalendar) {
    EXPECT_EQ(Date(1904, 1, 1).TotalSeconds(), 0.0);
    EXPECT_EQ(Date(1903, 12, 31, 23, 59, 59).TotalSeconds(), -1.0);

    // Both moments are in UTC, so no change of the local offset enters the expected difference.
    const QDateTime epoche(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime moment(QDate(2024, 3, 5), QTime(9, 7, 3), Qt::UTC);
    EXPECT_EQ(Date(2024, 3, 5, 9, 7, 3).TotalSeconds(), double(epoche.secsTo(moment)));

    // Two hours on the calendar are two hours, whatever the clocks did that
    // night (summer time began at 02:00 in Germany).
    EXPECT_EQ(Date(2024, 3, 31, 3).TotalSeconds() - Date(2024, 3, 31, 1).TotalSeconds(), 7200.0);

    Date datum(2000, 1, 1);
    datum.SetTotalSeconds(Date(2024, 3, 5, 9, 7, 3).TotalSeconds());
    EXPECT_EQ(datum, Date(2024, 3, 5, 9, 7, 3));
    // Neighbouring doubles of this size lie about 0.0000005 apart, so the sum already is the next
    // whole second. The carry has to run through every field up to the year.
    datum.SetTotalSeconds(Date(1999, 12, 31, 23, 59, 59).TotalSeconds() + 0.9999999);
    EXPECT_EQ(datum.SQLDateTime(), QStringLiteral("2000-01-01 00:00:00"));
}

TEST_F(DateTest, DayOfWeekRunsFromSundayToSaturday) {
    EXPECT_EQ(Date(1904, 1, 1).DayOfWeek(), 6);  // a Friday
    EXPECT_EQ(Date(2024, 3, 3).DayOfWeek(), 1);
    // A late hour must not push the day on to Wednesday.
    EXPECT_EQ(Date(2024, 3, 5, 23, 59).DayOfWeek(), 3);
    EXPECT_EQ(Date(2024, 3, 9).DayOfWeek(), 7);
    // Five days before the epoch the day count is negative, where a plain C++ remainder would be
    // negative too.
    EXPECT_EQ(Date(1903, 12, 27).DayOfWeek(), 1);
}

TEST_F(DateTest, SqlTextsAreWrittenAndReadStrictly) {
    const Date datum(987, 3, 5, 9, 7, 3);
    EXPECT_EQ(datum.SQLDate(), QStringLiteral("0987-03-05"));
    EXPECT_EQ(datum.SQLDateTime(), QStringLiteral("0987-03-05 09:07:03"));

    // Starts at noon so that a date without a time is seen to reset the hour to midnight.
    Date gelesen(2000, 1, 1, 12);
    EXPECT_TRUE(gelesen.SetSQLDateTime(QStringLiteral("2024-03-05 09:07:03")));
    EXPECT_EQ(gelesen, Date(2024, 3, 5, 9, 7, 3));
    EXPECT_TRUE(gelesen.SetSQLDate(QStringLiteral("2024-02-29")));
    EXPECT_EQ(gelesen, Date(2024, 2, 29));
    // The hour is put back to noon, because the previous read already left midnight and would hide
    // a missing reset.
    gelesen = Date(2000, 1, 1, 12);
    EXPECT_TRUE(gelesen.SetSQLDateTime(QStringLiteral("2024-02-29")));
    EXPECT_EQ(gelesen, Date(2024, 2, 29));

    // Nothing is carried or padded here: hour 24 is refused although SetHour accepts it, and so
    // are single digits, missing seconds, fractions and a leading blank.
    const char* ungueltig[] = {"",
                               "0000-00-00 00:00:00",
                               "2023-02-29",
                               "2024-13-01",
                               "2024-3-5",
                               "2024-03-05 24:00:00",
                               "2024-03-05 09:60:00",
                               "2024-03-05T09:07:03",
                               "2024-03-05 09:07",
                               "abcd-ef-gh",
                               " 2024-03-05",
                               "2024-03-05 09:07:03.5"};
    // Six different nonzero fields, so a refused text that changed even one of them would show.
    const Date vorher(2001, 2, 3, 4, 5, 6);
    for (const char* text : ungueltig) {
        Date datumZeit = vorher;
        EXPECT_FALSE(datumZeit.SetSQLDateTime(QString::fromLatin1(text))) << text;
        EXPECT_EQ(datumZeit, vorher) << text;
        Date nurDatum = vorher;
        EXPECT_FALSE(nurDatum.SetSQLDate(QString::fromLatin1(text))) << text;
        EXPECT_EQ(nurDatum, vorher) << text;
    }
}

TEST_F(DateTest, RegionalFormsFollowTheGermanSettings) {
    const Date datum(2024, 3, 5, 9, 7, 3);
    EXPECT_EQ(datum.ShortDate(), QStringLiteral("05.03.24"));
    EXPECT_EQ(datum.LongDate(), QStringLiteral("Dienstag, 5. März 2024"));
    EXPECT_EQ(datum.AbbreviatedDate(), QStringLiteral("5. März 2024"));
    EXPECT_EQ(datum.ShortTime(), QStringLiteral("09:07"));
    EXPECT_EQ(datum.LongTime(), QStringLiteral("09:07:03"));
}

TEST_F(DateTest, ParseDateReadsTheRegionalShortForm) {
    // Fixes the year against which two-digit years are judged, so the expected results do not age.
    // In 2025, 44 becomes 2044, 19 years ahead, while 45 becomes 1945.
    UhrStellen(QDateTime(QDate(2025, 6, 15), QTime(12, 0)));
    struct Fall {
        const char* text;
        const char* erwartet;  // SQL date-time, or nullptr for no date
    };
    // Blanks around and between the parts and missing leading zeros are accepted. The year needs
    // two or four digits, a time at least hours and minutes, and an impossible day such as 31.02.
    // is refused, not carried into March.
    const Fall faelle[] = {
        {"05.03.24", "2024-03-05 00:00:00"},
        {"5.3.2024", "2024-03-05 00:00:00"},
        {" 5.3.24  9:07 ", "2024-03-05 09:07:00"},
        {"05.03.2024 09:07:30", "2024-03-05 09:07:30"},
        {"29.02.24", "2024-02-29 00:00:00"},
        {"1.1.44", "2044-01-01 00:00:00"},
        {"1.1.45", "1945-01-01 00:00:00"},
        {"12.05.65", "1965-05-12 00:00:00"},
        {"", nullptr},
        {"abc", nullptr},
        {"31.02.24", nullptr},
        {"29.02.23", nullptr},
        {"5.3.", nullptr},
        {"5.3", nullptr},
        {"5/3/24", nullptr},
        {"5.3.024", nullptr},
        {"5.13.24", nullptr},
        {"5.3.24 25:00", nullptr},
        {"5.3.24 9", nullptr},
        {"5.3.24x", nullptr},
        {"1.1.0000", nullptr},
    };
    for (const Fall& fall : faelle) {
        const auto datum = Date::ParseDate(QString::fromLatin1(fall.text));
        if (fall.erwartet) {
            // Ends the test on a missing date, since the next line dereferences it.
            ASSERT_TRUE(datum.has_value()) << fall.text;
            EXPECT_EQ(datum->SQLDateTime(), QString::fromLatin1(fall.erwartet)) << fall.text;
        } else {
            EXPECT_FALSE(datum.has_value()) << fall.text;
        }
    }
}

TEST_F(DateTest, TheClockCanBeSetAndRestored) {
    // The 999 milliseconds are dropped; rounding would give second 4.
    UhrStellen(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3, 999)));
    EXPECT_EQ(Date(), Date(2024, 3, 5, 9, 7, 3));
    EXPECT_EQ(Date::Now(), Date(2024, 3, 5, 9, 7, 3));

    Date::SetClock({});
    const double jetzt = Date::FromQDateTime(QDateTime::currentDateTime()).TotalSeconds();
    // The clock is read twice, at slightly different moments, so a few seconds of difference are
    // allowed.
    EXPECT_NEAR(Date().TotalSeconds(), jetzt, 5.0);
}

TEST_F(DateTest, MomentsInOtherZonesAreTakenAsLocalTime) {
    const QDateTime lokal(QDate(2024, 7, 1), QTime(14, 30, 0));
    EXPECT_EQ(Date::FromQDateTime(lokal), Date(2024, 7, 1, 14, 30));
    // The same instant with another wall time: where local time is two hours ahead, 12:30 UTC must
    // come out as 14:30.
    EXPECT_EQ(Date::FromQDateTime(lokal.toUTC()), Date(2024, 7, 1, 14, 30));
    EXPECT_EQ(Date(2024, 7, 1, 14, 30).ToQDateTime(), lokal);
}

}  // namespace
}  // namespace merix
