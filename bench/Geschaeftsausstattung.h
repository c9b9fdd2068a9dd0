#pragma once

#include <QString>
#include <initializer_list>
#include <memory>

#include "records/PositionsGruppenKlasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/PositionsKlasse.h"

namespace merix::bench {

// The document the loading benchmarks open: three groups of 7, 7 and 6
// letterhead positions (or as many as given) at the full and the reduced
// rate in turn, printed in the standard format, appended to the list and
// summed.
inline void GeschaeftsausstattungFuellen(PositionsGruppenListenKlasse& liste,
                                         std::initializer_list<int> groessen = {7, 7, 6}) {
    int g = 0;
    for (const int anzahl : groessen) {
        auto gruppe = std::make_shared<PositionsGruppenKlasse>(liste);
        liste.Gruppen.push_back(gruppe);
        gruppe->SetName(QStringLiteral("Gruppe %1").arg(++g));
        gruppe->SetAnzeige(QStringLiteral("Standard"));
        for (int k = 0; k < anzahl; ++k) {
            auto p = std::make_shared<PositionsKlasse>(*gruppe);
            gruppe->Positionen.push_back(p);
            p->SetBezeichnung(QStringLiteral("Briefbogen 4/0-farbig, Sorte %1").arg(k));
            p->SetEinzelpreis(0.08 + k * 0.01);
            p->SetMenge(1000);
            p->SetSteuerklasse(quint8(k % 2));
            p->SetZeigen(true);
        }
    }
    liste.Summieren();
}

}  // namespace merix::bench
