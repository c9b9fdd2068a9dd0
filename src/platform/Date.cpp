/*
 * Turns calendar fields into one signed count of seconds since 1 January 1904 and back, and reads
 * and writes the SQL and regional texts of such moments. Constructors, single-field setters and
 * parsers store through SetFields, which carries out-of-range values; the field getters decode the
 * count anew on each call. The parsers therefore check their fields with GueltigeFelder first, so
 * that a wrong date is refused before it could carry. The current moment comes from a replaceable
 * clock shared by the whole process behind a mutex; the default constructor and the two-digit year
 * rule depend on it too.
 */
#include "platform/Date.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <mutex>

namespace merix {

namespace {

constexpr qint64 kSekundenProTag = 86400;

// Rounds towards minus infinity, where the language's own division rounds towards zero. Moments
// before 1904 need this: second -1 belongs to day -1, not to day 0.
constexpr qint64 AbgerundetGeteilt(qint64 zaehler, qint64 nenner) {
    qint64 ergebnis = zaehler / nenner;
    if ((zaehler % nenner != 0) && ((zaehler < 0) != (nenner < 0))) --ergebnis;
    return ergebnis;
}

// Has the sign of the divisor, so with a positive one the result lies in 0 to nenner - 1: Rest(-1,
// 86400) is 86399, which is 23:59:59 of the day before.
constexpr qint64 Rest(qint64 zaehler, qint64 nenner) {
    return zaehler - AbgerundetGeteilt(zaehler, nenner) * nenner;
}

// Days since 1970-01-01 on the proleptic Gregorian calendar with a year 0, so
// that the carrying setters can pass any year without a gap before year 1.
constexpr qint64 TageAusKalender(qint64 jahr, qint64 monat, qint64 tag) {
    // The year is counted from March, so January and February belong to the year before and the
    // leap day falls at its end, where it shifts no later month.
    jahr -= monat <= 2 ? 1 : 0;
    const qint64 aera = AbgerundetGeteilt(jahr, 400);
    const qint64 jahrDerAera = jahr - aera * 400;
    // With March as month 0, (153 * m + 2) / 5 gives the days before the month: 0 for March, 31
    // for April, 61 for May.
    const qint64 tagDesJahres = (153 * (monat + (monat > 2 ? -3 : 9)) + 2) / 5 + tag - 1;
    const qint64 tagDerAera =
        jahrDerAera * 365 + jahrDerAera / 4 - jahrDerAera / 100 + tagDesJahres;
    // An era of 400 years has 146097 days. The last term moves day 0 from 1 March of year 0 to 1
    // January 1970.
    return aera * 146097 + tagDerAera - 719468;
}

struct Kalendertag {
    qint64 jahr;
    int monat;
    int tag;
};

// The inverse of TageAusKalender for a day of 1 to the month's length; both must keep the same
// shift and the same year starting in March.
Kalendertag KalenderAusTagen(qint64 tage) {
    tage += 719468;
    const qint64 aera = AbgerundetGeteilt(tage, 146097);
    const qint64 tagDerAera = tage - aera * 146097;
    // Leap days are taken out before dividing by 365. The last term matters only on the era's
    // final day: 146096 - 100 + 4 - 1 is 145999 and gives year 399, while without it 146000 would
    // give 400.
    const qint64 jahrDerAera =
        (tagDerAera - tagDerAera / 1460 + tagDerAera / 36524 - tagDerAera / 146096) / 365;
    const qint64 tagDesJahres =
        tagDerAera - (365 * jahrDerAera + jahrDerAera / 4 - jahrDerAera / 100);
    // The month counted from March, 0 to 11. Day 306 gives 1532 / 153 = 10, which is January, and
    // the day below becomes 306 - 306 + 1 = 1.
    const qint64 mp = (5 * tagDesJahres + 2) / 153;
    const int tag = int(tagDesJahres - (153 * mp + 2) / 5 + 1);
    const int monat = int(mp < 10 ? mp + 3 : mp - 9);
    return {jahrDerAera + aera * 400 + (monat <= 2 ? 1 : 0), monat, tag};
}

constexpr qint64 kEpochenTag = TageAusKalender(1904, 1, 1);

// The distance between the firsts of this month and the next, so leap years need no rule of their
// own; December takes January of the following year.
int TageImMonat(qint64 jahr, int monat) {
    return int(TageAusKalender(monat == 12 ? jahr + 1 : jahr, monat == 12 ? 1 : monat + 1, 1) -
               TageAusKalender(jahr, monat, 1));
}

// A static inside a function is set up on first use, so a Date made while other statics are being
// initialised already finds the mutex.
std::mutex& UhrSperre() {
    static std::mutex sperre;
    return sperre;
}

// Read or replace it only while holding UhrSperre. An empty function stands for the system clock.
std::function<QDateTime()>& Uhr() {
    static std::function<QDateTime()> uhr;
    return uhr;
}

// Validated fields of a stored text: stored and typed dates are read as they
// stand, never carried, so that a mistyped 31.02. is refused and not moved
// into March.
bool GueltigeFelder(qint64 jahr, int monat, int tag, int stunde, int minute, int sekunde) {
    // The month is tested first, so TageImMonat only gets 1 to 12. The day limit follows the year:
    // 29 February passes for 2024 and fails for 2023.
    return monat >= 1 && monat <= 12 && tag >= 1 && tag <= TageImMonat(jahr, monat) &&
           stunde >= 0 && stunde < 24 && minute >= 0 && minute < 60 && sekunde >= 0 && sekunde < 60;
}

// The locale's pattern of the given date format turned into a regular
// expression that captures day, month and year, with the field order of the
// pattern; years of two or four digits.
struct DatumsMuster {
    QRegularExpression ausdruck;
    // Numbers of the capture groups, which start at 1; 0 means the format lacks the field, and
    // ParseDate then refuses every text.
    int tagIndex = 0;
    int monatIndex = 0;
    int jahrIndex = 0;
};

DatumsMuster MusterAusFormat(const QString& format) {
    DatumsMuster muster;
    QString ausdruck = QStringLiteral("^");
    int gruppe = 0;
    for (qsizetype i = 0; i < format.size();) {
        const QChar zeichen = format[i];
        qsizetype ende = i;
        while (ende < format.size() && format[ende] == zeichen) ++ende;
        if (zeichen == u'd' || zeichen == u'M' || zeichen == u'y') {
            ++gruppe;
            if (zeichen == u'd') muster.tagIndex = gruppe;
            if (zeichen == u'M') muster.monatIndex = gruppe;
            if (zeichen == u'y') muster.jahrIndex = gruppe;
            ausdruck += zeichen == u'y' ? QStringLiteral("([0-9]{4}|[0-9]{2})")
                                        : QStringLiteral("([0-9]{1,2})");
        } else if (zeichen != u'\'') {
            ausdruck += QRegularExpression::escape(format.mid(i, ende - i));
        }
        i = ende;
    }
    ausdruck += u'$';
    muster.ausdruck.setPattern(ausdruck);
    return muster;
}

// The long time form without its time-zone name: the moments are naive local
// times, which know of no zone.
QString LangesZeitformat(const QLocale& locale) {
    QString format = locale.timeFormat(QLocale::LongFormat);
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    format.remove(zone);
    return format.trimmed();
}

// The long date form without the weekday and with the abbreviated month name
// ("5. März 2024", "Mar 5, 2024"); the locale has no abbreviated date form of
// its own (its narrow form is the short one).
QString AbgekuerztesDatumsformat(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::LongFormat);
    // The first alternative takes a weekday with the separators after it, the second one at the
    // end with those before it: "dddd, d. MMMM yyyy" becomes "d. MMMM yyyy". Letters and quotes
    // stop the match, so the neighbouring field or quoted text stays.
    static const QRegularExpression wochentag(QStringLiteral("d{4}[^A-Za-z']*|[^A-Za-z']*d{4}$"));
    format.remove(wochentag);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format.trimmed();
}

}  // namespace

Date::Date() : Date(Now()) {}

Date::Date(int year, int month, int day, int hour, int minute, int second) {
    SetFields(year, month, day, hour, minute, second);
}

Date Date::FromQDateTime(const QDateTime& moment) {
    // Must name its fields: the default constructor calls Now(), which calls this method, and
    // would recurse without end. The value is also the answer for an invalid moment.
    Date datum(1904, 1, 1);
    if (!moment.isValid()) return datum;
    const QDateTime lokal = moment.timeSpec() == Qt::LocalTime ? moment : moment.toLocalTime();
    const QDate tag = lokal.date();
    const QTime zeit = lokal.time();
    datum.SetFields(tag.year(), tag.month(), tag.day(), zeit.hour(), zeit.minute(), zeit.second());
    return datum;
}

// Time carries into days and months into years, then the days are added to the first of the month.
// 31 February 2023 is thus 1 February plus 30 days, 3 March; month 0 gives Rest(-1, 12) + 1 = 12
// of the year before.
void Date::SetFields(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute,
                     qint64 second) {
    const qint64 sekunden = hour * 3600 + minute * 60 + second;
    const qint64 monatNull = month - 1;
    year += AbgerundetGeteilt(monatNull, 12);
    month = Rest(monatNull, 12) + 1;
    const qint64 tage =
        TageAusKalender(year, month, 1) + (day - 1) + AbgerundetGeteilt(sekunden, kSekundenProTag);
    mSeconds = (tage - kEpochenTag) * kSekundenProTag + Rest(sekunden, kSekundenProTag);
}

int Date::Year() const {
    return int(KalenderAusTagen(AbgerundetGeteilt(mSeconds, kSekundenProTag) + kEpochenTag).jahr);
}

int Date::Month() const {
    return KalenderAusTagen(AbgerundetGeteilt(mSeconds, kSekundenProTag) + kEpochenTag).monat;
}

int Date::Day() const {
    return KalenderAusTagen(AbgerundetGeteilt(mSeconds, kSekundenProTag) + kEpochenTag).tag;
}

int Date::Hour() const {
    return int(Rest(mSeconds, kSekundenProTag) / 3600);
}

int Date::Minute() const {
    return int(Rest(mSeconds, 3600) / 60);
}

int Date::Second() const {
    return int(Rest(mSeconds, 60));
}

int Date::DayOfWeek() const {
    // 1 January 1904 was a Friday (6).
    return int(Rest(AbgerundetGeteilt(mSeconds, kSekundenProTag) + 5, 7)) + 1;
}

// This and the following setters re-encode all six fields, so the carry happens at each call and
// their order matters: on 31 January 2023, SetMonth(2) gives 3 March, and a later SetDay(10) gives
// 10 March. To change several fields at once, build a new Date.
void Date::SetYear(int value) {
    SetFields(value, Month(), Day(), Hour(), Minute(), Second());
}

void Date::SetMonth(int value) {
    SetFields(Year(), value, Day(), Hour(), Minute(), Second());
}

void Date::SetDay(int value) {
    SetFields(Year(), Month(), value, Hour(), Minute(), Second());
}

void Date::SetHour(int value) {
    SetFields(Year(), Month(), Day(), value, Minute(), Second());
}

void Date::SetMinute(int value) {
    SetFields(Year(), Month(), Day(), Hour(), value, Second());
}

void Date::SetSecond(int value) {
    SetFields(Year(), Month(), Day(), Hour(), Minute(), value);
}

double Date::TotalSeconds() const {
    return double(mSeconds);
}

// NaN and the infinities leave the date as it was.
void Date::SetTotalSeconds(double value) {
    // Whole seconds, rounded to the nearest: a count that went through
    // floating-point arithmetic (x.9999999) still lands on its second.
    if (!std::isfinite(value)) return;
    mSeconds = std::llround(value);
}

QString Date::SQLDate() const {
    return QStringLiteral("%1-%2-%3")
        .arg(Year(), 4, 10, QLatin1Char('0'))
        .arg(Month(), 2, 10, QLatin1Char('0'))
        .arg(Day(), 2, 10, QLatin1Char('0'));
}

QString Date::SQLDateTime() const {
    return SQLDate() + QStringLiteral(" %1:%2:%3")
                           .arg(Hour(), 2, 10, QLatin1Char('0'))
                           .arg(Minute(), 2, 10, QLatin1Char('0'))
                           .arg(Second(), 2, 10, QLatin1Char('0'));
}

bool Date::SetSQLDate(const QString& text) {
    static const QRegularExpression muster(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})$"));
    const auto treffer = muster.match(text);
    if (!treffer.hasMatch()) return false;
    const int jahr = treffer.captured(1).toInt();
    const int monat = treffer.captured(2).toInt();
    const int tag = treffer.captured(3).toInt();
    if (!GueltigeFelder(jahr, monat, tag, 0, 0, 0)) return false;
    SetFields(jahr, monat, tag, 0, 0, 0);
    return true;
}

bool Date::SetSQLDateTime(const QString& text) {
    // A bare SQL date is read as midnight: columns that once held dates only
    // are read through the same call.
    if (text.size() == 10) return SetSQLDate(text);
    static const QRegularExpression muster(
        QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2}) ([0-9]{2}):([0-9]{2}):([0-9]{2})$"));
    const auto treffer = muster.match(text);
    if (!treffer.hasMatch()) return false;
    int feld[6];
    for (int i = 0; i < 6; ++i) feld[i] = treffer.captured(i + 1).toInt();
    // The text for no date, kKeinDatum, fits the pattern but fails here on month 0, so the caller
    // gets false and an unchanged value.
    if (!GueltigeFelder(feld[0], feld[1], feld[2], feld[3], feld[4], feld[5])) return false;
    SetFields(feld[0], feld[1], feld[2], feld[3], feld[4], feld[5]);
    return true;
}

QString Date::ShortDate() const {
    return QLocale().toString(QDate(Year(), Month(), Day()), QLocale::ShortFormat);
}

QString Date::AbbreviatedDate() const {
    const QLocale locale;
    return locale.toString(QDate(Year(), Month(), Day()), AbgekuerztesDatumsformat(locale));
}

QString Date::LongDate() const {
    return QLocale().toString(QDate(Year(), Month(), Day()), QLocale::LongFormat);
}

QString Date::ShortTime() const {
    return QLocale().toString(QTime(Hour(), Minute(), Second()), QLocale::ShortFormat);
}

QString Date::LongTime() const {
    const QLocale locale;
    return locale.toString(QTime(Hour(), Minute(), Second()), LangesZeitformat(locale));
}

QDateTime Date::ToQDateTime() const {
    return QDateTime(QDate(Year(), Month(), Day()), QTime(Hour(), Minute(), Second()));
}

// So that birth dates and delivery dates both come out right.
int Date::VollesJahr(int zweistellig) {
    const int aktuell = Now().Year();
    // Starts in the current century and moves by 100 years where needed. In 2024, 43 stays 2043,
    // while 44 becomes 2044, lies beyond 2043 and turns into 1944. Late in a century the other
    // step applies: in 2090, 05 gives 2005 and turns into 2105.
    int jahr = aktuell - int(Rest(aktuell, 100)) + zweistellig;
    if (jahr > aktuell + 19) jahr -= 100;
    if (jahr <= aktuell - 81) jahr += 100;
    return jahr;
}

std::optional<Date> Date::ParseDate(const QString& text) {
    const QString bereinigt = text.simplified();
    const qsizetype leer = bereinigt.indexOf(u' ');
    const QString datumsteil = leer < 0 ? bereinigt : bereinigt.left(leer);
    const QString zeitteil = leer < 0 ? QString() : bereinigt.mid(leer + 1);

    // Built anew on each call, so a change of the default locale takes effect at once; the time
    // pattern below is fixed and can be static.
    const DatumsMuster muster = MusterAusFormat(QLocale().dateFormat(QLocale::ShortFormat));
    if (muster.tagIndex == 0 || muster.monatIndex == 0 || muster.jahrIndex == 0) return {};
    const auto datum = muster.ausdruck.match(datumsteil);
    if (!datum.hasMatch()) return {};
    const QString jahrText = datum.captured(muster.jahrIndex);
    // Only two digits are completed; a year typed as 0024 stays the year 24.
    const qint64 jahr = jahrText.size() == 2 ? VollesJahr(jahrText.toInt()) : jahrText.toInt();
    const int monat = datum.captured(muster.monatIndex).toInt();
    const int tag = datum.captured(muster.tagIndex).toInt();

    int stunde = 0;
    int minute = 0;
    int sekunde = 0;
    if (!zeitteil.isEmpty()) {
        static const QRegularExpression zeitmuster(
            QStringLiteral("^([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?$"));
        const auto zeit = zeitmuster.match(zeitteil);
        if (!zeit.hasMatch()) return {};
        stunde = zeit.captured(1).toInt();
        minute = zeit.captured(2).toInt();
        // Without seconds the group is empty and toInt() gives 0.
        sekunde = zeit.captured(3).toInt();
    }
    if (jahr < 1 || !GueltigeFelder(jahr, monat, tag, stunde, minute, sekunde)) return {};
    Date ergebnis(1904, 1, 1);
    ergebnis.SetFields(jahr, monat, tag, stunde, minute, sekunde);
    return ergebnis;
}

void Date::SetClock(std::function<QDateTime()> clock) {
    std::lock_guard<std::mutex> sperre(UhrSperre());
    Uhr() = std::move(clock);
}

Date Date::Now() {
    std::function<QDateTime()> uhr;
    {
        std::lock_guard<std::mutex> sperre(UhrSperre());
        // Copied under the lock but called after it is released: a clock that itself calls Now()
        // or SetClock() would otherwise wait for a mutex its own thread holds. The copy also stays
        // usable when another thread replaces the clock meanwhile.
        uhr = Uhr();
    }
    return FromQDateTime(uhr ? uhr() : QDateTime::currentDateTime());
}

}  // namespace merix
