// The first paint of a list box of 100,000 rows in on-demand mode, against a
// bare QTreeView over a minimal table model asking the same source: the time
// from an empty list to its first painted picture (at most 50 ms, judged
// beside the bare view, run with it in alternating pairs so that the load of
// the machine cancels), and how many rows the list keeps as objects (none)
// and asks of its source (only those shown).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeView>
#include <cstdio>

#include "Wechselrunden.h"
#include "Zaehlquelle.h"
#include "Zeitnehmer.h"
#include "platform/gui/Listenfeld.h"

namespace {

using merix::Listenfeld;
using merix::Zeilenquelle;

constexpr int kZeilen = 100000;
constexpr int kSpalten = 6;
constexpr int kPaare = 5;
// Within 50 ms, where the bare view takes about 7 ms of CPU time.
constexpr double kZielMs = 50;
constexpr double kRohRuhigMs = 7;

using merix::bench::RohesModell;
using Quelle = merix::bench::Zaehlquelle;

int gZeilenobjekte = -1;
std::size_t gGefragt = 0;

void Listenfeld_ErsteAnzeige(benchmark::State& state) {
    auto quelle = std::make_shared<Quelle>(kZeilen);
    for (auto _ : state) {
        quelle->gefragt.clear();
        Listenfeld liste;
        liste.resize(800, 600);
        liste.SetColumnCount(kSpalten);
        liste.SetColumnWidths(QStringLiteral("80,20%,*,*,2*,60"));
        liste.SetZeilenquelle(quelle);
        liste.show();
        benchmark::DoNotOptimize(liste.viewport()->grab());
        gZeilenobjekte = liste.Zeilenobjekte();
    }
    gGefragt = quelle->gefragt.size();
}

void RoheBaumansicht_ErsteAnzeige(benchmark::State& state) {
    Quelle quelle(kZeilen);
    for (auto _ : state) {
        RohesModell modell(quelle, kSpalten);
        QTreeView ansicht;
        ansicht.resize(800, 600);
        ansicht.setUniformRowHeights(true);
        ansicht.setRootIsDecorated(false);
        ansicht.setModel(&modell);
        ansicht.show();
        benchmark::DoNotOptimize(ansicht.viewport()->grab());
    }
}

BENCHMARK(RoheBaumansicht_ErsteAnzeige)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Listenfeld_ErsteAnzeige)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    merix::bench::Ziele ziele;
    const bool gemessen = merix::bench::BeiseiteMessen(
        ziele, "list box, first paint of 100,000 rows, beside a bare QTreeView",
        "Listenfeld_ErsteAnzeige", "RoheBaumansicht_ErsteAnzeige", kPaare, 1, kZielMs, kRohRuhigMs,
        "ms");
    benchmark::Shutdown();
    if (!gemessen) return merix::bench::NichtGemessen();
    std::printf("rows asked of the source: %zu\n", gGefragt);
    ziele.Hoechstens("row objects kept", gZeilenobjekte, 0, "%.0f");
    return ziele.Status();
}
