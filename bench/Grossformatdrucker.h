#pragma once

#include <QLatin1String>
#include <memory>

#include "records/LFPklasse.h"

namespace merix::bench {

// The qualities and inks of a real roll printer: six quality levels and
// eight inks with their prices.
inline void StufenUndTintenEinsetzen(LFPklasse& drucker) {
    const char* stufen[] = {"Entwurf", "Standard", "Produktion", "Fein", "Foto", "Hochglanz"};
    double rate = 60;
    for (const char* stufe : stufen)
        drucker.Qualitaetsstufen.SetValue(QLatin1String(stufe), rate -= 8);
    const char* farben[] = {"Cyan",       "Magenta",       "Yellow",      "Black",
                            "Light Cyan", "Light Magenta", "Light Black", "Optimizer"};
    for (const char* farbe : farben) {
        auto tinte = std::make_shared<LFPfarbenklasse>();
        tinte->Farbname = QLatin1String(farbe);
        tinte->SetMilliliter(700);
        tinte->SetTintenpreis(120.5);
        tinte->SetDruckkopfpreis(600);
        tinte->SetHaltbarkeitDruckkopf(3000);
        drucker.Tinten.SetValue(tinte->Farbname, tinte);
    }
}

}  // namespace merix::bench
