#pragma once

#include <QString>

#include "costing/Kalkulationsfenster.h"

namespace merix {
class Bogenkalkulation;
class SQLiteDatabase;
}  // namespace merix

namespace merix::test {

// The stock the costing tests price with, keys 1 each: a colour toner
// machine (A3 colour click 0.20, 30 per hour, set-up 15, 3000 prints per hour
// from 0 g/m²), an SRA3 paper of 135 g/m² named Bilderdruck at 50 per 250
// sheets sold in whole packs, the sheet format "DIN A4", a four-unit digital
// press and an ink at 100 per unit that yields 500 full-area impressions.
void Kalkulationsbestand(SQLiteDatabase& db);

// The large-format stock, on top of the stock above: printer 1 "Rollen 160"
// (set-up 20, 40 per hour, 2 per printed square metre, 10 ml a square metre
// at full coverage, margins 5 mm, lead-in 100 and lead-out 50 mm, widest
// roll 1600 mm, rates in running metres per hour: "Standard" 10 and "Fein"
// 4) with the inks "Cyan" and "Schwarz" at 0.1 a millilitre, and paper 2,
// "Plakatpapier", a roll 1000 mm wide and 30 m long at 90, 180 g/m².
void Grossformatbestand(SQLiteDatabase& db);

// The toner job the costing is checked on: 1000 copies of 2 pages, 4/4 on
// the paper above, 4 pages per sheet.
QString Tonerauftrag();

// Stands in for a costing window: counts the calls and, like the windows
// with their automatic box ticked, copies Autonutzen into the pages per sheet.
class Zaehlfenster : public Kalkulationsfenster {
  public:
    Bogenkalkulation* Modell = nullptr;
    int Basisanzeigen = 0;
    int Geometrieberechnungen = 0;
    int Aktualisierungen = 0;

    void Basisanzeige() override { ++Basisanzeigen; }
    void Geometrieberechnung() override;
    void Aktualisierung() override { ++Aktualisierungen; }
};

}  // namespace merix::test
