#pragma once

#include <QString>
#include <QtGlobal>

#include "platform/Dictionary.h"

// The counting, rounding and reading rules that the costing models share, so
// that a sheet, a pack or an attribute is taken the same way by every model.
namespace merix {

class Papierklasse;

// Run lengths and page counts no press reaches. A larger count read from a
// costing or typed is held at this bound, so that sheets, prints, plates and
// impressions derived from it stay far inside 64 bits.
inline constexpr qint64 kGroessteStueckzahl = 1'000'000'000;
// The same for every other figure a costing reads (sizes, margins, lengths):
// whatever a number text holds, the prices stay finite.
inline constexpr double kGroessterZahlwert = 1e9;

// The count held within ±kGroessteStueckzahl.
qint64 Stueckzahlbegrenzt(qint64 wert);
// Products and sums of counts that stay at the ends of the range instead of
// overflowing.
qint64 BegrenztesProdukt(qint64 a, qint64 b);
qint64 BegrenzteSumme(qint64 a, qint64 b);

// The whole number at or above wert; infinite or undefined values stay at
// the ends of the range or give 0.
qint64 Aufgerundet(double wert);

// How often a piece fits along a side, both cut to whole millimetres. A
// piece without a whole millimetre fits nowhere, so the count stays defined.
qint64 Passend(double seite, double stueck);

// Pieces on a sheet, upright or turned, whichever gives more; 0 when none
// fits. In floating point, so that absurd sizes cannot overflow the product.
qint64 Stueckzahl(double breite, double hoehe, double stueckbreite, double stueckhoehe);

// Sheets for a run of copies of umfang pages at seitenProBlatt pages a
// sheet. Without pages a copy needs no sheet; this also keeps the copies per
// sheet from dividing by 0.
qint64 Blattbedarf(qint64 umfang, qint64 seitenProBlatt, qint64 auflage);

// The price of one sheet of the paper, times faktor.
double Blattpreis(const Papierklasse& papier, double faktor);
// Sheets of the paper, whole packs for a paper sold only so, times faktor.
double Bogenpapierkosten(const Papierklasse& papier, qint64 blaetter, double faktor);

// Machine hours for a count at a speed per hour; no number when there is a
// count and the speed is 0 or less: a time that cannot be known must not be
// priced as if it were one.
double Laufzeit(double menge, qint64 leistung);

// The text of a costing whose machine has no speed for the job: no price,
// the machine, what it lacks (fehlt, e.g. "für Papier von 90 g/m²") and the
// sentence that says where the speed is entered.
QString Leistungshindernis(const QString& maschine, const QString& fehlt, const QString& eintragen);

// An attribute read from a costing's XML form; vorgabe when it is missing or
// holds no finite number (1e999, NaN, Infinity). A number is the text's
// leading decimal number, 0 without one, held within ±kGroessterZahlwert; a
// whole number is its whole part; a flag is true exactly for "ja" in any case.
double Zahlwert(const Dictionary<QString>& werte, const QString& name, double vorgabe);
qint64 Ganzzahl(const Dictionary<QString>& werte, const QString& name, qint64 vorgabe = 0);
bool Jawert(const Dictionary<QString>& werte, const QString& name, bool vorgabe);

}  // namespace merix
