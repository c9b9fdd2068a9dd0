/*
 * Turns the chosen period into the SQL of the sales evaluations. AuswertungFilterwort yields the
 * where clause, to which AuswertungIndexbereich adds a range, and the three query functions put
 * the clause between their fixed beginning and end. All conditions compare the beginning of date
 * texts such as "2024-03", so year and month must keep their leading zeros. Numbers out of range
 * are clamped instead of refused.
 */
#include "exchange/Auswertungszeitraum.h"

#include <algorithm>

#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"

namespace merix::Merixmodul {

namespace {

// Always four digits: 987 becomes "0987", and anything above 9999 becomes "9999".
QString Jahrestext(const Auswertungszeitraum& zeitraum) {
    return QStringLiteral("%1").arg(std::clamp(zeitraum.Jahr, 0, 9999), 4, 10, QLatin1Char('0'));
}

// The month counts from 1 here, while Ziel counts from 0; the callers add the 1.
QString Monatstext(const QString& jahr, int monat) {
    return QStringLiteral("%1-%2").arg(jahr).arg(monat, 2, 10, QLatin1Char('0'));
}

QString Monatsbedingung(const QString& jahr, int monat) {
    return QStringLiteral("RngDatum like '%1%'").arg(Monatstext(jahr, monat));
}

}  // namespace

QString AuswertungFilterwort(const Auswertungszeitraum& zeitraum) {
    const QString jahr = Jahrestext(zeitraum);
    QString filter;
    switch (zeitraum.Zeitraum) {
        case Auswertungszeitraum::Monatlich: {
            const int ziel = std::clamp(zeitraum.Ziel, 0, 11);
            filter = Monatsbedingung(jahr, ziel + 1);
            // For January there is nothing to accumulate, so the single condition stays as it is.
            if (zeitraum.Kumulativ && ziel >= 1) {
                // Adds the months before the chosen one, which already stands first: a Ziel of 2
                // gives March or January or February.
                for (int monat = 1; monat <= ziel; ++monat)
                    filter += QStringLiteral(" or ") + Monatsbedingung(jahr, monat);
                // The parentheses are needed because the condition on RngStornodatum is joined
                // with "and", which binds tighter than "or".
                filter = QLatin1Char('(') + filter + QLatin1Char(')');
            }
            filter = QStringLiteral("where ") + filter;
            break;
        }
        case Auswertungszeitraum::Quartalsweise: {
            const int q = std::clamp(zeitraum.Ziel, 0, 3);
            // No blank before the third "or": the statement reads the same.
            filter = QStringLiteral("where (") + Monatsbedingung(jahr, 3 * q + 1) +
                     QStringLiteral(" or ") + Monatsbedingung(jahr, 3 * q + 2) +
                     QStringLiteral("or ") + Monatsbedingung(jahr, 3 * q + 3) + QLatin1Char(')');
            break;
        }
        default:
            filter = QStringLiteral("where RngDatum like '%1%'").arg(jahr);
            break;
    }
    return filter + QStringLiteral(" and (RngStornodatum like '0%' or RngStornodatum like '')");
}

QString AuswertungIndexbereich(const Auswertungszeitraum& zeitraum) {
    const QString jahr = Jahrestext(zeitraum);
    // From the first month's text up to "~", which sorts after every digit and
    // blank. No bound may read as a number: the column's numeric affinity
    // would turn it into one, and numbers sort before every text.
    QString von = jahr + QLatin1Char('-');
    QString bis = von;
    switch (zeitraum.Zeitraum) {
        case Auswertungszeitraum::Monatlich: {
            const int ziel = std::clamp(zeitraum.Ziel, 0, 11);
            // Both bounds are the same month unless the run is cumulative. For June they are
            // '2024-06' and '2024-06~', and '2024-06-30' lies between them.
            von = Monatstext(jahr, zeitraum.Kumulativ ? 1 : ziel + 1);
            bis = Monatstext(jahr, ziel + 1);
            break;
        }
        case Auswertungszeitraum::Quartalsweise: {
            const int q = std::clamp(zeitraum.Ziel, 0, 3);
            // The second quarter, q = 1, runs from month 4 to month 6.
            von = Monatstext(jahr, 3 * q + 1);
            bis = Monatstext(jahr, 3 * q + 3);
            break;
        }
        default:
            break;
    }
    // Begins with " and", so it can only follow a where clause.
    return QStringLiteral(" and RngDatum >= '%1' and RngDatum < '%2~'").arg(von, bis);
}

QString AuswertungVollquery(const QString& filterwort) {
    return QStringLiteral(
               "Select RngNummer,RngTitel,Rechnungen.KnNummer,RngDatum,RngNetto,RngSteuer,"
               "RngBrutto,KnAnzeige from Rechnungen left join Kunden "
               "on(Rechnungen.KnNummer=Kunden.KnNummer) ") +
           filterwort + QStringLiteral(" order by RngDatum");
}

QString AuswertungSummenquery(const QString& filterwort) {
    return QStringLiteral(
               "Select Count(RngNummer),Sum(RngNetto),Sum(RngSteuer),Sum(RngBrutto) from "
               "Rechnungen ") +
           filterwort;
}

// "order by 4" means the fourth column of the result, the gross sum; inserting a column before it
// would change the order.
QString AuswertungKundenquery(const QString& filterwort) {
    return QStringLiteral(
               "Select Count(RngNummer),Sum(RngNetto),Sum(RngSteuer),Sum(RngBrutto),KnAnzeige,"
               "Rechnungen.KnNummer from Rechnungen left join Kunden "
               "on(Rechnungen.KnNummer=Kunden.KnNummer) ") +
           filterwort + QStringLiteral(" group by Rechnungen.KnNummer order by 4 desc");
}

int ErstesAuswertungsjahr(int jahr) {
    SQLiteDatabase* datenbank = Datenbank();
    if (!datenbank) return jahr - 1;
    // The column has numeric affinity, which would turn the '1' into a number
    // that every text passes, "" and "0000-…" among them; "+" compares texts.
    const QString erste = datenbank
                              ->SelectValue(QStringLiteral(
                                  "Select min(RngDatum) from Rechnungen where +RngDatum >= '1'"))
                              .toString();
    bool zahl = false;
    // "2019-05-03" gives 2019. An empty or unreadable text fails the conversion and leads to the
    // year before.
    const int erstesJahr = erste.left(4).toInt(&zahl);
    if (!zahl || erste.isEmpty()) return jahr - 1;
    return std::min(erstesJahr, jahr);
}

}  // namespace merix::Merixmodul
