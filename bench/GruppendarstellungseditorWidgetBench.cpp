// Opening the group format editor on a group display with a stored format
// for each of the five document kinds, on a shop copy: from the constructor
// to the shown and painted window, with the offer format loaded and shown,
// the sample values and the variable list filled. Beside it the raw work
// underneath: reading the five stored formats' texts with bare sqlite3 and
// parsing them with pugixml. The editor must open in under 100 ms; prints the
// absolute times and the ratio.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <pugixml.hpp>

#include "Angebotsformular.h"
#include "Rohverbindung.h"
#include "Shopkopie.h"
#include "Zeitnehmer.h"
#include "documents/gui/Gruppendarstellungseditor.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Rahmenfenster.h"

namespace {

constexpr double kZielMs = 100.0;

void Roh_Lesen_und_Parsen(benchmark::State& state) {
    sqlite3* roh = merix::bench::DerShop().roh;
    for (auto _ : state) {
        for (const char* kennung :
             {"StandardAG", "StandardAB", "StandardLS", "StandardRG", "StandardAZ"}) {
            sqlite3_stmt* stmt = nullptr;
            merix::bench::Geprueft(sqlite3_prepare_v2(
                roh,
                "Select BauInhalt from Bausteine where BauTyp like 'Gruppenformat' "
                "and BauKennung like ?",
                -1, &stmt, nullptr));
            merix::bench::Geprueft(sqlite3_bind_text(stmt, 1, kennung, -1, SQLITE_STATIC));
            merix::bench::RohXmlBausteinLesen(stmt, "the group format is not stored as XML");
        }
    }
}

void Gruppeneditor_oeffnen(benchmark::State& state) {
    for (auto _ : state) {
        merix::Fenster::Neu<merix::Gruppendarstellungseditor>(QStringLiteral("Standard"));
        QApplication::processEvents();
        state.PauseTiming();
        for (merix::Fenster* f : merix::Fensterliste::Alle()) f->Schliessen();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(Roh_Lesen_und_Parsen)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Gruppeneditor_oeffnen)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!merix::bench::DerShop().Bereit() ||
        !merix::bench::GruppenformateSpeichern({QStringLiteral("Standard")})) {
        std::fprintf(stderr, "no shop data\n");
        return 1;
    }
    merix::Rahmenfenster rahmen;
    rahmen.resize(1200, 900);
    rahmen.show();
    merix::bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    const double us = merix::bench::Zeitnehmer::Vergleich(
        zeitnehmer.echt, "Roh_Lesen_und_Parsen", "Gruppeneditor_oeffnen",
        "Opening the group format editor on \"Standard\"", "editor / raw read and parse", " real");
    if (us < 0) return 1;
    merix::bench::Ziele ziele;
    ziele.OhneLast("Opening the group format editor", us / 1000, zeitnehmer, "Roh_Lesen_und_Parsen",
                   1000, kZielMs, "ms");
    return ziele.Status();
}
