/*
 * Turns the value of a document variable into its printed text. VariablenwertFormatieren looks up
 * the kind of the code and branches on it: texts and unlisted codes go through Klartext, numbers
 * through Zahlwert and Format, and dates through DatumAus into DatumFormatieren. The latter walks
 * the pattern, with Tokenlaenge finding each token and Tokenwert giving its text. Apart from the
 * constant name lists no state is kept here.
 */
#include "documents/Variablenformate.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <optional>

#include "documents/Variablenkatalog.h"
#include "platform/Zahlentext.h"

namespace merix::Merixmodul {

namespace {

// Fixed German names, independent of the regional settings; the order matters because Tokenwert
// indexes the list with the month minus 1.
const QStringList& Monatsnamen() {
    static const QStringList namen = QStringLiteral(
                                         "Januar,Februar,März,April,Mai,Juni,Juli,August,"
                                         "September,Oktober,November,Dezember")
                                         .split(u',');
    return namen;
}

// Monday first.
const QStringList& Wochentagsnamen() {
    static const QStringList namen =
        QStringLiteral("Montag,Dienstag,Mittwoch,Donnerstag,Freitag,Samstag,Sonntag").split(u',');
    return namen;
}

// Pads to at least two digits and cuts nothing: 7 becomes "07".
QString Zweistellig(int wert) {
    return QStringLiteral("%1").arg(wert, 2, 10, QLatin1Char('0'));
}

// Whether the value is of a date type at all, and its date when it holds one.
struct Datumswert {
    // Two fields, because Klartext prints a date type without a date as empty text but treats any
    // other type as a number or text.
    bool istDatum = false;
    std::optional<Date> datum;
};

// Only the stored type counts. A string that looks like a date is not parsed, so a date variable
// holding one prints nothing.
Datumswert DatumAus(const QVariant& wert) {
    const QMetaType typ = wert.metaType();
    if (typ == QMetaType::fromType<Date>()) return {true, wert.value<Date>()};
    if (typ == QMetaType::fromType<DateOrNone>()) return {true, wert.value<DateOrNone>()};
    if (typ == QMetaType::fromType<QDateTime>()) {
        const QDateTime moment = wert.toDateTime();
        if (!moment.isValid()) return {true, std::nullopt};
        return {true, Date::FromQDateTime(moment)};
    }
    if (typ == QMetaType::fromType<QDate>()) {
        const QDate tag = wert.toDate();
        if (!tag.isValid()) return {true, std::nullopt};
        return {true, Date(tag.year(), tag.month(), tag.day())};
    }
    return {};
}

// Numbers in the locale-free form the system writes everywhere else, dates
// in the regional short form.
QString Klartext(const QVariant& wert) {
    if (!wert.isValid()) return QString();
    const Datumswert datum = DatumAus(wert);
    if (datum.istDatum) return datum.datum ? datum.datum->ShortDate() : QString();
    switch (wert.metaType().id()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return Str(wert.toDouble());
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::Char:
            return Str(wert.toLongLong());
        default:
            return wert.toString();
    }
}

double Zahlwert(const QVariant& wert) {
    // Text goes through CDbl because QVariant's own conversion expects a decimal point and would
    // turn "3580,23" into 0.
    if (wert.metaType() == QMetaType::fromType<QString>()) return CDbl(wert.toString());
    return wert.toDouble();
}

// The length of the longest token of the letter at `i`; 0 where no token begins.
int Tokenlaenge(const QString& muster, qsizetype i) {
    const QChar c = muster[i];
    int hoechstens = 0;
    switch (c.unicode()) {
        case u's':
        case u'm':
        case u'h':
        case u'J':
        case u'T':
        case u'W':
            hoechstens = 2;
            break;
        case u'M':
            hoechstens = 4;
            break;
        default:
            return 0;
    }
    // Takes equal letters up to the maximum, and the rest starts a new token: "MMMMM" in March is
    // read as "MMMM" and "M" and gives "März3".
    int laenge = 1;
    while (laenge < hoechstens && i + laenge < muster.size() && muster[i + laenge] == c) ++laenge;
    return laenge;
}

QString Tokenwert(const Date& datum, QChar buchstabe, int laenge) {
    const auto zahl = [laenge](int wert) {
        return laenge == 2 ? Zweistellig(wert) : QString::number(wert);
    };
    switch (buchstabe.unicode()) {
        case u's':
            return zahl(datum.Second());
        case u'm':
            return zahl(datum.Minute());
        case u'h':
            return zahl(datum.Hour());
        case u'T':
            return zahl(datum.Day());
        case u'J':
            return QString::number(laenge == 2 ? datum.Year() % 100 : datum.Year());
        // Sunday (1) gives 6 % 7 = 6, the last name, and Monday (2) gives 7 % 7 = 0, the first.
        case u'W': {
            // DayOfWeek counts from Sunday (1), the names from Monday.
            const QString& name = Wochentagsnamen()[(datum.DayOfWeek() + 5) % 7];
            return laenge == 2 ? name.left(2) : name;
        }
        case u'M': {
            const QString& name = Monatsnamen()[datum.Month() - 1];
            return laenge == 4 ? name : laenge == 3 ? name.left(3) : zahl(datum.Month());
        }
        default:
            return QString();
    }
}

}  // namespace

// Patterns have no escape, so token letters inside literal words are replaced too. "TT.MM.J" for 3
// October 2022 gives "03.10.2022".
QString DatumFormatieren(const Date& datum, const QString& muster) {
    QString text;
    text.reserve(muster.size() + 16);
    for (qsizetype i = 0; i < muster.size();) {
        const int laenge = Tokenlaenge(muster, i);
        if (laenge == 0) {
            text.append(muster[i++]);
            continue;
        }
        text.append(Tokenwert(datum, muster[i], laenge));
        i += laenge;
    }
    return text;
}

QString VariablenwertFormatieren(const QVariant& wert, const QString& kennung,
                                 int nachkommastellen) {
    // The local pointer keeps the table alive while sorte points into it, even if the cached
    // tables are dropped meanwhile.
    const auto sorten = VariablenSortenTabelle();
    const QString* sorte = sorten->Find(kennung);
    if (!sorte) return Klartext(wert);
    if (sorte->compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0) return Klartext(wert);
    if (sorte->compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0) {
        const Datumswert datum = DatumAus(wert);
        if (!datum.datum) return QString();
        return DatumFormatieren(*datum.datum, VariablenFormatTabelle()->Lookup(kennung));
    }
    if (sorte->compare(QLatin1String("Zahl"), Qt::CaseInsensitive) == 0)
        return Format(
            Zahlwert(wert),
            NachkommastellenErgaenzen(VariablenFormatTabelle()->Lookup(kennung), nachkommastellen));
    // A listed code of some other kind prints nothing, whereas an unlisted code prints its plain
    // text.
    return QString();
}

}  // namespace merix::Merixmodul
