#pragma once

#include <QColor>
#include <QString>

#include "platform/Date.h"
#include "platform/Farbtext.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Xml.h"

namespace merix::Merixmodul {

// Money to the cent, rounded half away from zero on the amount's shortest
// decimal form, as Format shows it: 1.005 gives 1.01 and 19 % of 1.50
// (0.285) gives 0.29, so a stored amount never disagrees with its printed
// figure. Every money rule rounds through this one function.
double AufCentRunden(double amount);
// Money raised to the next whole cent (toward +infinity) on the same decimal
// form: the hourly rates of the machine-hour calculation are never lowered.
double AufCentAufrunden(double amount);
// A line's total: quantity times unit price, multiplied in decimals as the
// two are written and rounded to the cent from that exact product, so that
// the customer who multiplies the printed line gets the printed total
// (10 × 1,7065 € = 17,07 €, where the double product gives 17,06 €).
double Zeilenbetrag(double menge, double einzelpreis);
// The decimals a unit price is shown or printed with: the fewest, from
// `mindestens` (those of the price format) on, with which the quantity times
// the shown price gives the total to the cent, so that a customer who checks
// the line finds it right (5000 × 0,039332 € = 196,66 €, where 0,0393 € would
// give 196,50 €). A price that no count of its decimals multiplies out to the
// total (the VAT of a line whose net and gross both do) shows `mindestens`:
// a long row of digits would not make that line right either. The stored
// price and the totals stay as they are.
int Stueckpreisstellen(double preis, double menge, double gesamt, int mindestens);
// The price format with the decimals Stueckpreisstellen gives.
QString Stueckpreisformat(const QString& format, double preis, double menge, double gesamt);

// "true" or "false": truth values in the records' XML forms, the list
// settings and the filter definitions.
QString BoolText(bool flag);

// A record key as the XML forms and settings carry it: the digits of the
// text, or the leading number of a text such as "12.0"; 0 for a text that
// holds no key of 1 or more, the largest key for one beyond the range.
quint64 SchluesselAusText(const QString& text);

// A whole number as the XML forms and stored lists carry it: the leading
// number of the text cut toward zero ("80.9" gives 80, "-2.5" gives -2), 0
// for a text without one, the nearest end of the range for one beyond it.
qint64 GanzzahlAusText(const QString& text);
// A number as the XML forms carry it: the leading number of the text, 0 for
// one beyond a double ("1e999"), so that no figure read from a file from
// elsewhere becomes infinite.
double ZahlAusText(const QString& text);

int BoolAlsZahl(bool flag);
// "ja" or "nein".
QString JaNein(bool flag);

// A date to keep: the copy and its source change independently.
DateOrNone DatumKopie(const DateOrNone& value);

// The field's date; none when its text is empty or begins with "0000".
DateOrNone FeldDatum(const DatabaseField& field);
// No date is written as "0000-00-00 00:00:00".
void FeldDatumSetzen(DatabaseField field, const DateOrNone& value);

// None when the text begins with "0"; a text longer than 10 characters is an
// SQL date-time, a shorter one an SQL date at midnight. A text that is empty
// or no SQL date (time) also gives none: a missing attribute reads as no date.
DateOrNone DatumAusSQLText(const QString& text);
// Sets the attribute to the date's SQL date-time text or to "0000-00-00 00:00:00".
void SQLDatumZeit(XmlNode element, const QString& name, const DateOrNone& value);

// True when the second is a date of the same moment (to the second).
bool DatumGleich(const Date& first, const DateOrNone& second);

// "dd.mm.yy hh:mm" whatever the regional settings, e.g. "05.03.24 09:07".
QString DatumUhrzeitText(const Date& value);
// The short date and short time of the regional settings, joined by one
// blank; empty for no date.
QString DatumUndZeitText(const DateOrNone& value);

// Character for character, upper and lower case distinct.
bool TextGleich(const QString& a, const QString& b);
// Every tab becomes "|".
QString TabsErsetzen(const QString& text);
// Lower case with umlauts and ß spelled out ("Größe Ärger" → "groesse aerger"),
// so that rows compare like their spelled-out forms.
QString UmlauteErsetzen(const QString& text);

}  // namespace merix::Merixmodul
