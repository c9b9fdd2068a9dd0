// Opening the form editor on the offer form "AG" of a shop copy: from the
// opener to the shown and painted window, with the form loaded, the sample
// values, the block list and the table page filled. Beside it the raw work
// underneath: reading the stored form's text with bare sqlite3 and parsing
// it with pugixml. The editor must open in under 100 ms; prints the absolute
// times and the ratio.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <pugixml.hpp>

#include "Angebotsformular.h"
#include "Rohverbindung.h"
#include "Shopkopie.h"
#include "Zeitnehmer.h"
#include "documents/gui/PDFXMLEditor.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Rahmenfenster.h"

namespace {

constexpr double kZielMs = 100.0;

void Roh_Lesen_und_Parsen(benchmark::State& state) {
    sqlite3* roh = merix::bench::DerShop().roh;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        merix::bench::Geprueft(sqlite3_prepare_v2(
            roh,
            "Select BauInhalt from Bausteine where BauTyp like 'PDFFormularformat' "
            "and BauKennung like 'AG'",
            -1, &stmt, nullptr));
        merix::bench::RohXmlBausteinLesen(stmt, "the form is not stored as XML");
    }
}

void Formulareditor_oeffnen(benchmark::State& state) {
    for (auto _ : state) {
        merix::FormulareditorOeffnen(QStringLiteral("AG"));
        QApplication::processEvents();
        state.PauseTiming();
        for (merix::Fenster* f : merix::Fensterliste::Alle()) f->Schliessen();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(Roh_Lesen_und_Parsen)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Formulareditor_oeffnen)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!merix::bench::DerShop().Bereit() || !merix::bench::AngebotsformularSpeichern()) {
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
        zeitnehmer.echt, "Roh_Lesen_und_Parsen", "Formulareditor_oeffnen",
        "Opening the form editor on \"AG\"", "editor / raw read and parse", " real");
    if (us < 0) return 1;
    merix::bench::Ziele ziele;
    ziele.OhneLast("Opening the form editor", us / 1000, zeitnehmer, "Roh_Lesen_und_Parsen", 1000,
                   kZielMs, "ms");
    return ziele.Status();
}
