#pragma once

#include <QColor>
#include <QString>

#include "platform/Date.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Xml.h"

namespace merix::Merixmodul {

// Money to the cent: x × 100 rounded half away from zero, then / 100. The
// product decides, so 1.005 gives 1.0 (its product lies just below 100.5).
double AufCentRunden(double amount);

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

// "&h00RRGGBB": eight hexadecimal digits, the first two always 00 (the
// system's colours are opaque).
QString FarbeAlsText(const QColor& colour);
// Reads "&h" with up to eight hexadecimal digits (letter case free; shorter
// forms such as "&h999999" too), the last six as red, green and blue; the
// colour is opaque. A text that is no colour text gives black.
QColor FarbeAusText(const QString& text);

}  // namespace merix::Merixmodul
