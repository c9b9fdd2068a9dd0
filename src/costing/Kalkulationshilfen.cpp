/*
 * Stateless arithmetic that the costing models build on: counts saturate instead of wrapping,
 * sheets and paper prices follow from them, and attribute texts become bounded values. A missing
 * speed travels as NaN: Laufzeit returns it, sums and products carry it on, and a model tests for
 * it to report the text from Leistungshindernis.
 */
#include "costing/Kalkulationshilfen.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Zahlentext.h"
#include "preferences/Ganzzahl.h"
#include "records/Papierklasse.h"

namespace merix {

qint64 Stueckzahlbegrenzt(qint64 wert) {
    return std::clamp(wert, -kGroessteStueckzahl, kGroessteStueckzahl);
}

qint64 BegrenztesProdukt(qint64 a, qint64 b) {
    qint64 ergebnis = 0;
    if (!__builtin_mul_overflow(a, b, &ergebnis)) return ergebnis;
    // A product that overflows has no zero factor, so the signs alone decide the end: unequal
    // signs give the minimum, equal ones the maximum.
    return (a < 0) != (b < 0) ? std::numeric_limits<qint64>::min()
                              : std::numeric_limits<qint64>::max();
}

qint64 BegrenzteSumme(qint64 a, qint64 b) {
    qint64 ergebnis = 0;
    if (!__builtin_add_overflow(a, b, &ergebnis)) return ergebnis;
    // Only summands of the same sign can overflow, so the sign of a is enough.
    return a < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

qint64 Aufgerundet(double wert) {
    return Prefs::Abgeschnitten<qint64>(std::ceil(wert));
}

qint64 Passend(double seite, double stueck) {
    const qint64 laenge = Prefs::Abgeschnitten<qint64>(seite);
    const qint64 teil = Prefs::Abgeschnitten<qint64>(stueck);
    return teil > 0 ? laenge / teil : 0;
}

// On a sheet of 450 × 320, a piece of 210 × 297 fits 2 × 1 times upright and 1 × 1 times turned,
// which gives 2.
qint64 Stueckzahl(double breite, double hoehe, double stueckbreite, double stueckhoehe) {
    const double aufrecht =
        double(Passend(breite, stueckbreite)) * double(Passend(hoehe, stueckhoehe));
    const double gedreht =
        double(Passend(breite, stueckhoehe)) * double(Passend(hoehe, stueckbreite));
    return Prefs::Abgeschnitten<qint64>(std::max(aufrecht, gedreht));
}

qint64 Blattbedarf(qint64 umfang, qint64 seitenProBlatt, qint64 auflage) {
    if (umfang <= 0) return 0;
    if (umfang < seitenProBlatt) {
        // Only whole copies share a sheet: 2 pages at 8 a sheet make 4 copies, so 1001 copies need
        // 250.25, hence 251 sheets.
        const qint64 exemplareProBlatt = seitenProBlatt / umfang;
        return Aufgerundet(double(auflage) / double(exemplareProBlatt));
    }
    // Rounded once for the whole run, not per copy: 10 pages at 4 a sheet for 100 copies take 250
    // sheets, not 300.
    return Aufgerundet(double(umfang) / double(seitenProBlatt) * double(auflage));
}

double Blattpreis(const Papierklasse& papier, double faktor) {
    const double preis = papier.Menge != 0 ? papier.Preis / double(papier.Menge) : papier.Preis;
    return preis * faktor;
}

double Bogenpapierkosten(const Papierklasse& papier, qint64 blaetter, double faktor) {
    double anzahl = double(blaetter);
    if (papier.Menge > 0 && papier.Vollpack) {
        const double menge = double(papier.Menge);
        // 120 sheets at 100 a pack are charged as 200.
        anzahl = menge * std::ceil(anzahl / menge);
    }
    return anzahl * Blattpreis(papier, faktor);
}

double Laufzeit(double menge, qint64 leistung) {
    // Tested before the speed, so that a count of 0 takes no time even on a machine without a
    // speed.
    if (menge == 0) return 0;
    if (leistung <= 0) return std::numeric_limits<double>::quiet_NaN();
    return menge / double(leistung);
}

QString Leistungshindernis(const QString& maschine, const QString& fehlt,
                           const QString& eintragen) {
    QString text =
        QStringLiteral("Kein Preis: Für „") + maschine + QStringLiteral("“ ist keine Leistung ");
    if (!fehlt.isEmpty()) text += fehlt + QLatin1Char(' ');
    return text + QStringLiteral("eingetragen. ") + eintragen;
}

double Zahlwert(const Dictionary<QString>& werte, const QString& name, double vorgabe) {
    const QString* text = werte.Find(name);
    if (!text) return vorgabe;
    const double zahl = Val(*text);
    if (!std::isfinite(zahl)) return vorgabe;
    return std::clamp(zahl, -kGroessterZahlwert, kGroessterZahlwert);
}

qint64 Ganzzahl(const Dictionary<QString>& werte, const QString& name, qint64 vorgabe) {
    const QString* text = werte.Find(name);
    if (!text) return vorgabe;
    // Held to the 64-bit range only, not to kGroessterZahlwert.
    const double zahl = Val(*text);
    return std::isfinite(zahl) ? Prefs::Abgeschnitten<qint64>(zahl) : vorgabe;
}

bool Jawert(const Dictionary<QString>& werte, const QString& name, bool vorgabe) {
    const QString* text = werte.Find(name);
    return text ? text->compare(QLatin1String("ja"), Qt::CaseInsensitive) == 0 : vorgabe;
}

}  // namespace merix
