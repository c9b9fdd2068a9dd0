#pragma once

#include <memory>

#include "records/Angebotsklasse.h"
#include "records/PositionsGruppenKlasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/PositionsKlasse.h"

namespace merix::bench {

// Stores a new offer of three groups with 7, 7 and 6 printed positions in the
// client database and gives its key; 0 when it could not be saved.
inline quint64 ZwanzigPostenAnlegen() {
    Angebotsklasse neu(nullptr, quint64(0));
    neu.SetTitel(QStringLiteral("Geschäftsausstattung"));
    neu.SetNummer(QStringLiteral("A2024-0815"));
    const int groessen[] = {7, 7, 6};
    for (int g = 0; g < 3; ++g) {
        auto gruppe = std::make_shared<PositionsGruppenKlasse>(*neu.Positionen);
        neu.Positionen->Gruppen.push_back(gruppe);
        gruppe->SetName(QStringLiteral("Gruppe %1").arg(g + 1));
        gruppe->SetAnzeige(QStringLiteral("Standard"));
        for (int k = 0; k < groessen[g]; ++k) {
            auto p = std::make_shared<PositionsKlasse>(*gruppe);
            gruppe->Positionen.push_back(p);
            p->SetBezeichnung(QStringLiteral("Briefbogen 4/0-farbig, Sorte %1").arg(k));
            p->SetEinzelpreis(0.08 + k * 0.01);
            p->SetMenge(1000);
            p->SetSteuerklasse(quint8(k % 2));
            p->SetZeigen(true);
        }
    }
    neu.Positionen->Summieren();
    return neu.SaveToDatabase() ? neu.IDNr : 0;
}

}  // namespace merix::bench
