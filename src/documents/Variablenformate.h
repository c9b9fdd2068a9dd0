#pragma once

#include <QString>
#include <QVariant>

#include "platform/Date.h"

namespace merix::Merixmodul {

// The text that a document variable prints for a value, by the kind and
// format that the catalogue gives its code: a date (Date, DateOrNone,
// QDateTime or QDate) by its date pattern, a number by its number format
// (Format), a text as it is. A date variable without a date gives the empty
// text; a code outside the catalogue gives the value's plain text. A number
// given as text is read in the regional notation ("3580,23"). A number shows
// up to `nachkommastellen` decimals where it has them, whatever fewer its
// format shows, unless the format shows none.
QString VariablenwertFormatieren(const QVariant& wert, const QString& kennung,
                                 int nachkommastellen = 0);

// The pattern with its tokens replaced by the fields of the date; letter case
// of a token counts, every other character is copied:
//   "ss" "s" second, "mm" "m" minute, "hh" "h" hour (0-23), "JJ" the year
//   modulo 100 without leading zero, "J" the full year, "MMMM" month name,
//   "MMM" its first three letters, "MM" "M" month number, "TT" "T" day,
//   "WW" first two letters of the weekday name, "W" weekday name;
// the doubled forms with a leading zero. Where a token letter stands, the
// longest token of that letter is taken.
QString DatumFormatieren(const Date& datum, const QString& muster);

}  // namespace merix::Merixmodul
