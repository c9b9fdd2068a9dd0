#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <map>
#include <vector>

namespace merix {

// One row of a sales evaluation: a label with the gross, net and tax sums of
// its group, the number of additions and the group's share of the total gross
// in percent. Every value exists in two sets chosen by the selector (false the
// first, true the second); the report fills and reads only the first. Nothing
// here rounds.
class Auswertungssummenklasse {
  public:
    explicit Auswertungssummenklasse(const QString& bezeichnung = {});

    QString Bezeichnung;

    // Note the order gross, net, tax: not the column order of the sheets.
    void AddValues(double brutto, double netto, double steuer, bool satz);
    double Bruttowert(bool satz) const { return mWerte[Stelle(0, satz)]; }
    double Nettowert(bool satz) const { return mWerte[Stelle(1, satz)]; }
    double Steuerwert(bool satz) const { return mWerte[Stelle(2, satz)]; }
    double Prozentwert(bool satz) const { return mWerte[Stelle(3, satz)]; }
    void SetProzentwert(bool satz, double wert) { mWerte[Stelle(3, satz)] = wert; }
    qint64 Count(bool satz) const { return mCount[satz ? 1 : 0]; }
    // The share of the given total gross in percent; 0 for a total of 0, so
    // that a sheet never gets a share that is no number.
    void CalculateProzentFromBruttowert(double gesamtbrutto, bool satz);

  private:
    static std::size_t Stelle(std::size_t wert, bool satz) { return wert * 2 + (satz ? 1 : 0); }

    std::array<qint64, 2> mCount{};
    std::array<double, 8> mWerte{};
};

// The rows of one evaluation by the numeric key of their group.
using Auswertungssummen = std::map<quint64, Auswertungssummenklasse>;

// The total row "Gesamtsumme" of the rows; sets every row's share of its
// gross. Its count is the number of rows, not of their additions. Without
// rows all its values are 0 and its share is 100; without a dictionary the
// share is 0 as well.
Auswertungssummenklasse AuswertungGesamtsumme(Auswertungssummen* summen);

// The keys, ascending by label for the code "A" and by the first set's gross
// for any other code; a sheet walks them from the last to the first. Equal
// values keep the order of their keys.
std::vector<quint64> AuswertungSortieren(const Auswertungssummen& summen, const QString& code);

}  // namespace merix
