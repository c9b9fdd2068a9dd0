/*
 * Turns month and weekday numbers into what a calendar with weeks from Monday shows.
 */
#include "controls/Kalendermodul.h"

#include <QStringList>

namespace merix::Kalendermodul {

QString Monatsname(qint64 monat) {
    // Split once, on the first call.
    static const QStringList namen = c_Monatsnamen.split(QLatin1Char(','));
    if (monat < 1 || monat > namen.size()) return {};
    return namen.at(int(monat - 1));
}

qint64 WochentagAbMontag(qint64 wochentag) {
    return wochentag == 1 ? 7 : wochentag - 1;
}

}  // namespace merix::Kalendermodul
