// The first paint of a list box of 100,000 rows in on-demand mode, against a
// bare QTreeView over a minimal table model asking the same source: the time
// from an empty list to its first painted picture (at most 50 ms), the ratio
// to the bare view, and how many rows the list keeps as objects (none) and
// asks of its source (only those shown).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeView>
#include <cstdio>
#include <map>
#include <string>

#include "Zaehlquelle.h"
#include "Zeitnehmer.h"
#include "platform/gui/Listenfeld.h"

namespace {

using merix::Listenfeld;
using merix::Zeilenquelle;

constexpr int kZeilen = 100000;
constexpr int kSpalten = 6;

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
    merix::bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    const auto roh = zeitnehmer.cpu.find("RoheBaumansicht_ErsteAnzeige");
    const auto liste = zeitnehmer.cpu.find("Listenfeld_ErsteAnzeige");
    if (roh == zeitnehmer.cpu.end() || liste == zeitnehmer.cpu.end() || roh->second <= 0)
        return merix::bench::NichtGemessen();
    std::printf("list box, first paint of %d rows: %.1f ms (limit 50 ms)\n", kZeilen,
                liste->second);
    std::printf("list box / bare QTreeView: %.3f\n", liste->second / roh->second);
    std::printf("row objects kept: %d; rows asked of the source: %zu\n", gZeilenobjekte, gGefragt);
    return liste->second <= 50 && gZeilenobjekte == 0 ? 0 : 2;
}
