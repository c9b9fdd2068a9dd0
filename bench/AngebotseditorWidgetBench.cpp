// Opening an offer for editing on a copy of the shop-data file: from the
// opener to the shown and painted window, with the offer loaded, the
// customer picker, the texts, the addresses and the group editor filled.
// Measured for the shop's offer with the most positions and for a stored
// copy of it padded to 40 positions; each must stay under 100 ms. Prints the
// absolute times.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>

#include "Shopkopie.h"
#include "Zeitnehmer.h"
#include "database/Anwendungswerte.h"
#include "database/Grunddaten.h"
#include "database/gui/Bearbeiten.h"
#include "editors/Angebotseditor.h"
#include "editors/Editoren.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Rahmenfenster.h"
#include "records/Angebotsklasse.h"
#include "records/Einheitenregistrierung.h"
#include "records/PositionsGruppenKlasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/PositionsKlasse.h"

namespace {

constexpr double kZielMs = 100.0;
constexpr int kPositionen = 40;

quint64 gGroesstes = 0;
quint64 gAufgefuellt = 0;

// The shop's offer with the most positions.
quint64 GroesstesAngebot() {
    const auto satz = merix::Merixmodul::Datenbank()->SQLSelect(
        QStringLiteral("select g.AngID from PosGruppen g join Positionen p on p.GrpID = g.GrpID "
                       "where g.AngID > 0 group by g.AngID order by count(*) desc limit 1"));
    return satz && !satz->AtEnd() ? quint64(satz->IdxField(1).Int64Value()) : 0;
}

// A stored copy of the offer with positions added to its last group until
// it has kPositionen.
quint64 Aufgefuellt(quint64 quelle) {
    const merix::Angebotsklasse original(nullptr, quelle);
    merix::Angebotsklasse kopie(nullptr, original);
    auto& liste = *kopie.Positionen;
    if (liste.Gruppen.empty())
        liste.Gruppen.push_back(std::make_shared<merix::PositionsGruppenKlasse>(liste));
    int anzahl = 0;
    for (const auto& gruppe : liste.Gruppen) anzahl += gruppe->Count();
    auto& gruppe = *liste.Gruppen.back();
    for (int i = anzahl; i < kPositionen; ++i) {
        auto p = std::make_shared<merix::PositionsKlasse>(gruppe);
        gruppe.Positionen.push_back(p);
        p->SetBezeichnung(QStringLiteral("Position %1").arg(i + 1));
        p->SetEinheit(1);
        p->SetMenge(250);
        p->SetEinzelpreis(0.12 * (i + 1));
    }
    liste.Summieren();
    kopie.SetGeaendert(true);
    return kopie.SaveToDatabase() ? kopie.IDNr : 0;
}

void Oeffnen(benchmark::State& state, quint64 id) {
    if (id == 0) return state.SkipWithError("no offer");
    for (auto _ : state) {
        merix::Merixmodul::AngebotBearbeiten(id, false);
        QApplication::processEvents();
        state.PauseTiming();
        for (merix::Fenster* f : merix::Fensterliste::Alle()) f->Schliessen();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void Groesstes_Angebot(benchmark::State& state) {
    Oeffnen(state, gGroesstes);
}
void Aufgefuelltes_Angebot(benchmark::State& state) {
    Oeffnen(state, gAufgefuellt);
}

BENCHMARK(Groesstes_Angebot)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Aufgefuelltes_Angebot)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The shop file as the start screen leaves it, with the program's indexes.
    if (!merix::bench::DerShop().Bereit()) {
        std::fprintf(stderr, "no shop data\n");
        return 1;
    }
    merix::EinheitenRegistrieren();
    merix::Merixmodul::EinheitenlisteLaden();
    merix::Merixmodul::StatistikgruppenLaden();
    merix::Merixmodul::EditorenRegistrieren();
    gGroesstes = GroesstesAngebot();
    gAufgefuellt = Aufgefuellt(gGroesstes);
    merix::Rahmenfenster rahmen;
    rahmen.resize(1200, 900);
    rahmen.show();
    merix::bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    bool erreicht = true;
    for (const char* name : {"Groesstes_Angebot", "Aufgefuelltes_Angebot"}) {
        const double us = zeitnehmer.Echtzeit(name);
        if (us < 0) return merix::bench::NichtGemessen(name);
        std::printf("%s: %.2f ms (goal %.0f ms)\n", name, us / 1000, kZielMs);
        erreicht = erreicht && us <= kZielMs * 1000;
    }
    return erreicht ? 0 : 2;
}
