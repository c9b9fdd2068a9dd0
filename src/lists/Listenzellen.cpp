/*
 * Turns one database field into the text a list cell shows, and for a Boolean column also into the
 * bare value. Zelltext picks the branch by type name, and the date types go on through Datumstext,
 * which can also be called with a date alone. Names are compared without case, and an unknown type
 * or format name falls back to a default text instead of failing.
 */
#include "lists/Listenzellen.h"

#include "database/Wertehilfen.h"
#include "platform/Zahlentext.h"

namespace merix::Listenzellen {

namespace {

bool Ist(const QString& text, const char* name) {
    return text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Empty, "0…" (the database's no-date "0000-00-00 00:00:00") and texts that
// read as no date all give an empty cell.
DateOrNone Datum(const DatabaseField& feld) {
    const QString text = feld.StringValue();
    if (text.isEmpty() || text.front() == u'0') return std::nullopt;
    return feld.DateValue();
}

// Without a format the number goes through Str; otherwise the format is handed on as the pattern.
QString Zahl(double wert, const QString& format) {
    return format.isEmpty() ? Str(wert) : Format(wert, format);
}

QString Datumsform(const Date& datum, const QString& format) {
    if (Ist(format, "AbbreviatedDate")) return datum.AbbreviatedDate();
    if (Ist(format, "LongDate")) return datum.LongDate();
    if (Ist(format, "SQLDate")) return datum.SQLDate();
    return datum.ShortDate();
}

// Any other format, the empty one included, gives two-digit hour and minute, so five past nine
// reads "09:05".
QString Zeitform(const Date& datum, const QString& format) {
    if (Ist(format, "LongTime")) return datum.LongTime();
    if (Ist(format, "ShortTime")) return datum.ShortTime();
    return Format(datum.Hour(), QStringLiteral("00")) + u':' +
           Format(datum.Minute(), QStringLiteral("00"));
}

QString DatumZeitform(const Date& datum, const QString& format) {
    // The date names are tested here first because Datumsform answers an unknown name with the
    // short date, which would drop the time.
    for (const char* name : {"ShortDate", "AbbreviatedDate", "LongDate", "SQLDate"})
        if (Ist(format, name)) return Datumsform(datum, format);
    if (Ist(format, "LongTime") || Ist(format, "ShortTime")) return Zeitform(datum, format);
    if (Ist(format, "SQLDateTime")) return datum.SQLDateTime();
    return Merixmodul::DatumUhrzeitText(datum);
}

}  // namespace

QString Datumstext(const Date& datum, const QString& typ, const QString& format) {
    if (Ist(typ, "Date")) return Datumsform(datum, format);
    if (Ist(typ, "Time")) return Zeitform(datum, format);
    return DatumZeitform(datum, format);
}

QString Zelltext(const DatabaseField& feld, const QString& typ, const QString& format) {
    if (feld.IsNull()) return {};
    // Without a format the integer never passes through a double, so large values keep all their
    // digits.
    if (Ist(typ, "Integer"))
        return format.isEmpty() ? Str(feld.IntegerValue())
                                : Format(double(feld.IntegerValue()), format);
    if (Ist(typ, "Double")) return Zahl(feld.DoubleValue(), format);
    if (Ist(typ, "Currency")) return Zahl(feld.CurrencyValue(), format);
    if (Ist(typ, "Date") || Ist(typ, "Time") || Ist(typ, "Datetime")) {
        const DateOrNone datum = Datum(feld);
        if (!datum) return {};
        return Datumstext(*datum, typ, format);
    }
    if (Ist(typ, "Boolean")) {
        const bool wahr = feld.BooleanValue();
        // Under "OK" a false value looks the same as NULL: both cells are empty.
        if (Ist(format, "OK")) return wahr ? QStringLiteral("OK") : QString();
        return wahr ? QStringLiteral("Ja") : QStringLiteral("Nein");
    }
    return feld.StringValue();
}

QVariant Zelltag(const DatabaseField& feld, const QString& typ) {
    if (!Ist(typ, "Boolean") || feld.IsNull()) return {};
    return feld.BooleanValue();
}

}  // namespace merix::Listenzellen
