#pragma once

#include <QLocale>
#include <QString>

namespace merix {

// The one number-text engine of the system. Every screen, list, PDF and export
// formats numbers through these functions, never through QString::number or
// QLocale directly, so that all of them agree.

// Formats a number by a pattern, with the separators of the user's regional
// settings (the default QLocale):
//   "#" a digit where one is present, "0" a digit or a zero,
//   "," groups the integer part in threes, "." the decimal separator
//   (left out when only optional "#" places follow it and none of them
//   shows a digit; a pattern ending in "." keeps it),
//   "%" multiplies by 100 and shows "%", "+" the sign of the number,
//   "-" a minus for negative numbers only, "\x" the character x literally,
//   any other character literally;
//   up to three sections separated by ";": positive and zero; negative
//   (formatted without its sign); zero.
// A section without a sign character still shows the minus of a negative
// number. The value is rounded half away from zero to the pattern's decimals.
// An empty pattern gives Str(value).
QString Format(double value, const QString& pattern);
QString Format(double value, const QString& pattern, const QLocale& locale);

// The most decimal places the pattern's first section shows.
int Nachkommastellen(const QString& pattern);
// The pattern with optional places ("#") behind the last decimal place of
// each section, so that it shows up to `decimals` places where the number
// has them; a section without a decimal separator, or with as many places
// already, stays as it is.
QString NachkommastellenErgaenzen(const QString& pattern, int decimals);

// The value rounded half away from zero to `decimals` places, on the same
// shortest decimal form that Format rounds, so that a rounded amount and its
// formatted text always agree (1.005 gives 1.01, 0.285 gives 0.29). A value
// that is not finite is given back as it is.
double DezimalRunden(double value, int decimals);
// The value raised toward +infinity to `decimals` places on the same shortest
// decimal form: it goes up only when a digit beyond the last place is not
// zero, so 1100 / 1000 gives 1.10 where ceil(x * 100) / 100 on the binary
// double gives 1.11. A negative value keeps its sign (-5.555… gives -5.55).
double DezimalAufrunden(double value, int decimals);
// The decimal places the value has, read at 15 significant digits so that
// the noise of binary arithmetic does not count: 0.0393318 has 7, 0.1 + 0.2
// has 1, 1200 has 0. A value that is not finite has none.
int Dezimalstellen(double value);

// The leading number of a text, locale-free: leading blanks, a sign, digits
// with "." as decimal point and an exponent are read; reading stops at the
// first other character ("3,5" gives 3, "1e3" gives 1000, "&hFF" gives 255).
// A text without a leading number gives 0.
double Val(const QString& text);

// Typed text to a number in the user's regional settings: grouping separators
// are dropped and the regional decimal separator is the decimal point
// ("1.234,5" gives 1234.5 under German settings). Reads the leading number
// like Val, so trailing text such as " €" is ignored.
double CDbl(const QString& text);
double CDbl(const QString& text, const QLocale& locale);

// The plain, locale-independent decimal form of a number: a point as decimal
// separator, no grouping, no exponent, the shortest text that reads back to
// the same double. Used wherever numbers enter SQL text, settings or XML.
QString Str(double value);
QString Str(qint64 value);

// Str with the regional decimal separator and without grouping: the number as
// a field shows it for editing, which CDbl reads back to the same value.
QString StrRegional(double value);

}  // namespace merix
