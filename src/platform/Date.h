#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

namespace merix {

// A moment in local time, as the records and windows of the system use it:
// calendar fields that carry into their neighbours when set out of range
// (day 32 of January is 1 February), a count of total seconds since
// 1 January 1904 00:00 local time (the stored transfer files rely on that
// epoch), and the SQL and regional text forms.
//
// A value type: copies are independent, so no holder can change the date of
// another by accident.
class Date {
  public:
    // The current local date and time, as the clock gives it.
    Date();
    Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static Date FromQDateTime(const QDateTime& moment);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // 1 Sunday, 2 Monday … 7 Saturday.
    int DayOfWeek() const;

    // Out-of-range values carry as calendar arithmetic: month 13 is January of
    // the next year, month 0 December of the year before, 31 February is
    // 3 March (2 March in a leap year).
    void SetYear(int value);
    void SetMonth(int value);
    void SetDay(int value);
    void SetHour(int value);
    void SetMinute(int value);
    void SetSecond(int value);

    double TotalSeconds() const;
    void SetTotalSeconds(double value);

    // YYYY-MM-DD and YYYY-MM-DD HH:MM:SS.
    QString SQLDate() const;
    QString SQLDateTime() const;
    // Reading keeps the date unchanged and returns false when the text is no
    // valid SQL date (date-time). SetSQLDate sets the time to 00:00:00.
    bool SetSQLDate(const QString& text);
    bool SetSQLDateTime(const QString& text);

    // The forms of the user's regional settings (the default QLocale).
    QString ShortDate() const;
    QString AbbreviatedDate() const;
    QString LongDate() const;
    QString ShortTime() const;
    QString LongTime() const;

    QDateTime ToQDateTime() const;

    bool operator==(const Date& other) const { return mSeconds == other.mSeconds; }
    bool operator!=(const Date& other) const { return mSeconds != other.mSeconds; }
    bool operator<(const Date& other) const { return mSeconds < other.mSeconds; }

    // Reads a text in the user's regional short date form (with or without a
    // time); nothing when the text is no date.
    static std::optional<Date> ParseDate(const QString& text);
    // The year a two-digit year stands for: within the 80 years before and
    // the 19 after the current one, as ParseDate reads it.
    static int VollesJahr(int zweistellig);

    // The clock behind Date() and Now(); tests set a fixed moment. An empty
    // function restores the system clock.
    static void SetClock(std::function<QDateTime()> clock);
    static Date Now();

  private:
    void SetFields(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute,
                   qint64 second);
    // Whole seconds since 1904-01-01 00:00 on the naive local calendar.
    qint64 mSeconds = 0;
};

// A date property that may hold no date.
using DateOrNone = std::optional<Date>;

// No date, as the client database and the records' XML forms write it.
inline const QString kKeinDatum = QStringLiteral("0000-00-00 00:00:00");

// The date's SQL date-time text, or kKeinDatum.
inline QString SQLDatumZeitText(const DateOrNone& value) {
    return value ? value->SQLDateTime() : kKeinDatum;
}

}  // namespace merix
