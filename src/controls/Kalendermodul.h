#pragma once

#include <QString>
#include <QtGlobal>

// The German month names and the weekday count from Monday that the calendar
// chooser and the calendar canvas show.
namespace merix::Kalendermodul {

// The twelve month names, January first, joined by commas.
inline const QString c_Monatsnamen = QStringLiteral(
    "Januar,Februar,März,April,Mai,Juni,Juli,August,September,Oktober,November,Dezember");

// The name of month 1 to 12; empty for any other number.
QString Monatsname(qint64 monat);
// A weekday counted from Sunday (1) as counted from Monday: Sunday gives 7,
// every other number n gives n - 1, without a range check.
qint64 WochentagAbMontag(qint64 wochentag);

}  // namespace merix::Kalendermodul
