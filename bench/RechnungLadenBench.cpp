// Opening one invoice as the invoice editor does: its row, the order as
// invoiced (twenty positions in three groups, read from its XML snapshot)
// and the customer, on the client database of a shop with twenty years of
// history. It must take well under 100 ms: most of it is the search of the
// invoice row by its text key, which no index serves (its `like` ignores
// the letter case) and which reads every stored invoice with its snapshots.
// Beside it the same select through bare sqlite3 calls with both snapshots
// parsed by pugixml, for the ratio.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <cstdio>

#include "Rechnungsshop.h"
#include "Zeitnehmer.h"
#include "records/Auftragsklasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/Rechnungsklasse.h"

namespace {

using namespace merix;

constexpr double kZielMs = 100;
const QString kAuftrag = QStringLiteral("BENCH-A1");
const QString kRechnung = QStringLiteral("BENCH-R1");

// An order of 7, 7 and 6 positions.
bench::Rechnungsshop& Daten() {
    static bench::Rechnungsshop shop(kAuftrag, kRechnung, {7, 7, 6});
    return shop;
}

bool Bereit(benchmark::State& state) {
    return Daten().Bereit(state);
}

void Laden(benchmark::State& state) {
    if (!Bereit(state)) return;
    for (auto _ : state) {
        Rechnungsklasse geladen(kRechnung);
        if (!geladen.Auftrag || geladen.Auftrag->Gruppen->Count() != 3)
            state.SkipWithError("groups missing");
        benchmark::DoNotOptimize(geladen.Bruttosumme);
    }
}
BENCHMARK(Laden)->Unit(benchmark::kMillisecond);

// The row's select with both snapshots parsed into a tree.
void RohLaden(benchmark::State& state) {
    if (!Bereit(state)) return;
    sqlite3* db = Daten().Roh();
    const QByteArray nummer = kRechnung.toUtf8();
    for (auto _ : state) benchmark::DoNotOptimize(bench::RohRechnungLesen(db, nummer));
}
BENCHMARK(RohLaden)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    merix::bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    // The times are in milliseconds here.
    const auto zeit = [&zeitnehmer](const char* name) { return zeitnehmer.Echtzeit(name); };
    const double laden = zeit("Laden");
    if (laden < 0) return merix::bench::NichtGemessen();
    std::printf("Loading an invoice of 20 positions: %.3f ms; / raw sqlite3 + pugixml: %.2f\n",
                laden, laden / zeit("RohLaden"));
    merix::bench::Ziele ziele;
    ziele.OhneLast("Loading the invoice", laden, zeitnehmer, "RohLaden", 1, kZielMs, "ms");
    return ziele.Status();
}
