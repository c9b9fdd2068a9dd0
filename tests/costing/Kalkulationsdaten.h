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
