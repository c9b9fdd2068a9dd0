/*
 * Adds up sales figures per group, turns them into shares of the total and puts the groups in
 * order. The total has to be complete before any share can be computed, so AuswertungGesamtsumme
 * goes through the map twice and changes its rows in the second pass. AuswertungSortieren leaves
 * the map as it is and returns only keys, with which the caller looks up the rows.
 */
#include "exchange/Auswertungssummenklasse.h"

#include <algorithm>

namespace merix {

Auswertungssummenklasse::Auswertungssummenklasse(const QString& bezeichnung)
    : Bezeichnung(bezeichnung) {}

void Auswertungssummenklasse::AddValues(double brutto, double netto, double steuer, bool satz) {
    mWerte[Stelle(0, satz)] += brutto;
    mWerte[Stelle(1, satz)] += netto;
    mWerte[Stelle(2, satz)] += steuer;
    ++mCount[satz ? 1 : 0];
}

void Auswertungssummenklasse::CalculateProzentFromBruttowert(double gesamtbrutto, bool satz) {
    // A gross of 50 in a total of 200 gives 25.
    SetProzentwert(satz, gesamtbrutto == 0 ? 0 : (Bruttowert(satz) * 100) / gesamtbrutto);
}

Auswertungssummenklasse AuswertungGesamtsumme(Auswertungssummen* summen) {
    Auswertungssummenklasse gesamt(QStringLiteral("Gesamtsumme"));
    if (!summen) return gesamt;
    for (const auto& [schluessel, zeile] : *summen) {
        // The whole row goes in as one addition, once per set.
        gesamt.AddValues(zeile.Bruttowert(false), zeile.Nettowert(false), zeile.Steuerwert(false),
                         false);
        gesamt.AddValues(zeile.Bruttowert(true), zeile.Nettowert(true), zeile.Steuerwert(true),
                         true);
    }
    gesamt.SetProzentwert(false, 100);
    gesamt.SetProzentwert(true, 100);
    for (auto& [schluessel, zeile] : *summen) {
        zeile.CalculateProzentFromBruttowert(gesamt.Bruttowert(false), false);
        zeile.CalculateProzentFromBruttowert(gesamt.Bruttowert(true), true);
    }
    return gesamt;
}

std::vector<quint64> AuswertungSortieren(const Auswertungssummen& summen, const QString& code) {
    std::vector<quint64> schluessel;
    schluessel.reserve(summen.size());
    for (const auto& eintrag : summen) schluessel.push_back(eintrag.first);
    const bool nachName = code == QLatin1String("A");
    // The keys leave the map in ascending order, and the stable sort keeps that order among equal
    // rows.
    std::stable_sort(schluessel.begin(), schluessel.end(), [&](quint64 a, quint64 b) {
        const Auswertungssummenklasse& x = summen.at(a);
        const Auswertungssummenklasse& y = summen.at(b);
        if (nachName) return x.Bezeichnung < y.Bezeichnung;
        return x.Bruttowert(false) < y.Bruttowert(false);
    });
    return schluessel;
}

}  // namespace merix
