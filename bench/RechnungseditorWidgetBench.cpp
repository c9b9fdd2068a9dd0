// Opening a stored invoice for editing on a copy of the shop-data file: from
// the opener to the shown and painted window, with the invoice, its order as
// invoiced (three groups, forty positions) and its customer loaded and the
// picker, texts, address, dates and group editor filled. It must stay under
// 100 ms, after a first opening that is not timed. Beside it the bare sqlite3
// select of the invoice row with both snapshots parsed by pugixml (the rows
// the editor reads), for the ratio.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <cstdio>

#include "Rechnungsshop.h"
#include "Zeitnehmer.h"
#include "database/Grunddaten.h"
#include "database/gui/Bearbeiten.h"
#include "editors/Editoren.h"
#include "editors/Rechnungseditor.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Rahmenfenster.h"
#include "records/Auftragsklasse.h"
#include "records/Einheitenregistrierung.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/Rechnungsklasse.h"

namespace {

using namespace merix;

constexpr double kZielMs = 100;
const QString kAuftrag = QStringLiteral("BENCH-E1");
const QString kRechnung = QStringLiteral("BENCH-RE1");

// An order of 14, 13 and 13 positions.
bench::Rechnungsshop& Daten() {
    static bench::Rechnungsshop shop(kAuftrag, kRechnung, {14, 13, 13});
    return shop;
}

void Oeffnen(benchmark::State& state) {
    if (!Daten().Bereit(state)) return;
    for (auto _ : state) {
        Merixmodul::RechnungBearbeiten(kRechnung);
        QApplication::processEvents();
        state.PauseTiming();
        auto* editor = qobject_cast<Rechnungseditor*>(Fensterliste::Alle().front());
        if (!editor || !editor->Rechnung().Auftrag ||
            editor->Rechnung().Auftrag->Gruppen->Count() != 3)
            state.SkipWithError("invoice not shown");
        for (Fenster* f : Fensterliste::Alle()) f->Schliessen();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(Oeffnen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The row's select with both snapshots parsed into a tree.
void RohLaden(benchmark::State& state) {
    if (!Daten().Bereit(state)) return;
    sqlite3* db = Daten().Roh();
    const QByteArray nummer = kRechnung.toUtf8();
    for (auto _ : state) benchmark::DoNotOptimize(bench::RohRechnungLesen(db, nummer));
}
BENCHMARK(RohLaden)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The shop is copied and its invoice stored before the window's registers
    // read it.
    (void)Daten();
    EinheitenRegistrieren();
    Merixmodul::EinheitenlisteLaden();
    Merixmodul::StatistikgruppenLaden();
    Merixmodul::EditorenRegistrieren();
    Rahmenfenster rahmen;
    rahmen.resize(1200, 900);
    rahmen.show();
    // The program's first window pays once for what every later one finds
    // ready (the preferences file, fonts, pictures), so it is opened before
    // timing, as the other editors' benchmarks do.
    Merixmodul::RechnungBearbeiten(kRechnung);
    QApplication::processEvents();
    for (Fenster* f : Fensterliste::Alle()) f->Schliessen();
    QApplication::processEvents();
    if (!Fensterliste::Alle().empty()) {
        std::fprintf(stderr, "the first editor did not close\n");
        return 1;
    }
    bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    const double oeffnen = zeitnehmer.Echtzeit("Oeffnen");
    if (oeffnen < 0) return merix::bench::NichtGemessen();
    std::printf("Opening an invoice of 40 positions: %.3f ms; / raw sqlite3 + pugixml: %.2f\n",
                oeffnen, oeffnen / zeitnehmer.Echtzeit("RohLaden"));
    merix::bench::Ziele ziele;
    ziele.OhneLast("Opening the invoice", oeffnen, zeitnehmer, "RohLaden", 1, kZielMs, "ms");
    return ziele.Status();
}
