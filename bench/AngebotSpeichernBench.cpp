// Saving an offer of twenty positions as the offer editor does, on a copy of
// the client file of a shop with twenty years of history: its row replaced
// under its key, its groups and positions replaced. Every such save first
// checks, in its unit of work, that the row under the key is still the one
// the offer loaded or last saved; beside the save, that check alone. The
// save as it was before the check is the save less the check, and the
// check must keep the save within 1.1 times of it.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "Schreibshop.h"
#include "Zeitnehmer.h"
#include "Zwanzigpostenangebot.h"
#include "database/Zeilenstand.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "records/Angebotsklasse.h"

namespace {

using namespace merix;

constexpr double kZielVerhaeltnis = 1.1;

struct Shop : bench::Schreibshop {
    std::unique_ptr<Angebotsklasse> angebot;

    Shop() {
        if (!fehlt.isEmpty() || datei.isEmpty()) return;
        const quint64 id = bench::ZwanzigPostenAnlegen();
        if (id == 0) {
            fehlt = QStringLiteral("the offer could not be saved");
            return;
        }
        angebot = std::make_unique<Angebotsklasse>(nullptr, id);
    }
};

Shop& Daten() {
    static Shop shop;
    return shop;
}

void Speichern(benchmark::State& state) {
    if (!Daten().Bereit(state)) return;
    Angebotsklasse& angebot = *Daten().angebot;
    for (auto _ : state) {
        angebot.SetGeaendert(true);
        if (!angebot.SaveToDatabase()) state.SkipWithError("save failed");
    }
}
BENCHMARK(Speichern)->Unit(benchmark::kMicrosecond);

// The check as the save runs it: the unit of work opened for writing, the
// row's number and stamp read and compared; then taken back.
void Pruefen(benchmark::State& state) {
    if (!Daten().Bereit(state)) return;
    SQLiteDatabase& db = Merixmodul::OffeneDatenbank();
    const SqlWerte schluessel{qint64(Daten().angebot->IDNr)};
    const Merixmodul::Zeilenstand erwartet{true, Daten().angebot->Nummer(), QString()};
    for (auto _ : state) {
        if (!Merixmodul::ZeilenstandPruefen(
                db, QStringLiteral("Select AngNummer, AngLastChange from Angebote where AngID=?"),
                schluessel, erwartet))
            state.SkipWithError("check failed");
        db.Rollback();
    }
}
BENCHMARK(Pruefen)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    merix::bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    // The goal holds for the CPU time: the real time follows whatever else
    // the machine runs.
    const auto zeit = [&](const char* name) {
        const auto it = zeitnehmer.cpu.find(name);
        return it == zeitnehmer.cpu.end() ? -1.0 : it->second;
    };
    const double speichern = zeit("Speichern");
    const double pruefen = zeit("Pruefen");
    if (speichern < 0 || pruefen < 0) return merix::bench::NichtGemessen();
    const double ohne = speichern - pruefen;
    const double verhaeltnis = ohne > 0 ? speichern / ohne : 0;
    std::printf(
        "Saving an offer of 20 positions: %.1f us CPU with the check, %.1f us without "
        "it (the check alone: %.1f us); with / without: %.3f\n",
        speichern, ohne, pruefen, verhaeltnis);
    if (ohne <= 0 || verhaeltnis > kZielVerhaeltnis) {
        std::printf(
            "Goal missed: the check must keep the save within %.1f times of the save "
            "without it\n",
            kZielVerhaeltnis);
        return 2;
    }
    return 0;
}
