// The toner costing window on the shared shop data, for the bound every
// costing window keeps:
//  - one input with its recalculation and redisplay, nested shows included:
//    the back side switched between colour and none through its popup on
//    the worked job (1000 copies of 2 pages on an SRA3 paper, automatic pages
//    per sheet), within 16 ms; printed with the shows per input and beside
//    the same input on the model alone;
//  - opening the window for a machine (machine, formats, papers read;
//    controls filled), beside the bare sqlite3 queries it needs.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardPaths>
#include <cstdio>

#include "Rohverbindung.h"
#include "Shopkopie.h"
#include "Zeitnehmer.h"
#include "controls/caPapierwaehler.h"
#include "costing/Kalkulationsklasse.h"
#include "costing_windows/Maschinenkalkulation.h"
#include "platform/Datenbank.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Rahmenfenster.h"
#include "records/Formatverzeichnis.h"

namespace {

using namespace merix;

constexpr double kZielMs = 16.0;

// The shop's colour machine and a sheet paper of its SRA3 size.
constexpr qint64 kMaschine = 1;

double gAnzeigenProEingabe = 0;

void Abarbeiten() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Counts its shows.
class Zaehlfenster : public Maschinenkalkulation {
  public:
    using Maschinenkalkulation::Maschinenkalkulation;
    void Basisanzeige() override {
        ++Anzeigen;
        Maschinenkalkulation::Basisanzeige();
    }
    qint64 Anzeigen = 0;
};

// The first sheet paper at least 320 × 450 mm, the worked job's paper.
qint64 Papier() {
    auto zeilen = Merixmodul::Datenbank()->SQLSelect(QStringLiteral(
        "Select PapID from Papiere where PapRolle=0 and PapBreite>=320 and PapHoehe>=450 "
        "order by PapID limit 1"));
    return zeilen && !zeilen->AtEnd() ? zeilen->IdxField(0).Int64Value() : 0;
}

void Eingabe_Fenster(benchmark::State& state) {
    if (!bench::AlsDatenbankOeffnen(state)) return;
    Merixmodul::FormateLaden();
    auto* fenster = new Zaehlfenster(kMaschine);
    fenster->Oeffnen();
    fenster->caPapierselect()->SetWert(Papier());
    fenster->pmSchoen()->SetListIndex(0);
    fenster->DieKalkulation->SetAuflage(1000);
    fenster->DieKalkulation->SetUmfang(2);
    const qint64 vorher = fenster->Anzeigen;
    int zeile = 1;
    for (auto _ : state) {
        fenster->pmWider()->SetListIndex(zeile);  // "Farbe", then "Keine"
        zeile = 1 - zeile;
    }
    gAnzeigenProEingabe = double(fenster->Anzeigen - vorher) / double(state.iterations());
    fenster->Schliessen();
    Abarbeiten();
    Merixmodul::DatenbankSchliessen();
}

void Eingabe_Modell(benchmark::State& state) {
    if (!bench::AlsDatenbankOeffnen(state)) return;
    Merixmodul::FormateLaden();
    Kalkulationsklasse kalkulation;
    kalkulation.SetMaschinenID(quint32(kMaschine));
    kalkulation.SetPapierID(quint32(Papier()));
    kalkulation.SetSchoendruck(4);
    kalkulation.SetAuflage(1000);
    kalkulation.SetUmfang(2);
    qint64 wider = 4;
    for (auto _ : state) {
        kalkulation.SetWiderdruck(wider);
        kalkulation.SetSeitenProBlatt(kalkulation.Autonutzen());
        benchmark::DoNotOptimize(kalkulation.Gesamtpreis(false));
        wider = 4 - wider;
    }
    Merixmodul::DatenbankSchliessen();
}

void Oeffnen_Fenster(benchmark::State& state) {
    if (!bench::AlsDatenbankOeffnen(state)) return;
    Merixmodul::FormateLaden();
    for (auto _ : state) {
        auto* fenster = new Maschinenkalkulation(kMaschine);
        fenster->Oeffnen();
        if (!fenster->caPapierselect()->Papiermenue()) fenster->Aktivieren();
        state.PauseTiming();
        fenster->Schliessen();
        Abarbeiten();
        state.ResumeTiming();
    }
    Merixmodul::DatenbankSchliessen();
}

// The three reads the opening needs, straight through sqlite3.
void Oeffnen_Roh(benchmark::State& state) {
    sqlite3* roh = bench::RohOeffnen(bench::Shopkopie::Holen().pfad);
    if (!roh) return state.SkipWithError("no shop data");
    for (auto _ : state) {
        bench::RohLesen(roh, "Select * from maschinen where msid=1", 1);
        bench::RohLesen(roh, "Select * from Formate order by ForName", 1000000);
        bench::RohLesen(roh,
                        "Select PapID, PapGruppe, PapName, PapGrammatur, PapBreite, PapHoehe "
                        "from Papiere",
                        1000000);
    }
    sqlite3_close(roh);
}

BENCHMARK(Eingabe_Modell)->Unit(benchmark::kMicrosecond);
BENCHMARK(Eingabe_Fenster)->Unit(benchmark::kMicrosecond);
BENCHMARK(Oeffnen_Roh)->Unit(benchmark::kMicrosecond);
BENCHMARK(Oeffnen_Fenster)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    Rahmenfenster rahmen;
    rahmen.resize(1200, 900);
    rahmen.show();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::Shopkopie::Holen();
    bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    const double us = zeitnehmer.Vergleich(zeitnehmer.cpu, "Eingabe_Modell", "Eingabe_Fenster",
                                           "one input with redisplay", "window / model alone", "");
    zeitnehmer.VergleichDrucken("Oeffnen_Roh", "Oeffnen_Fenster", "opening the toner window",
                                "window / raw sqlite3 reads");
    if (us < 0) return 0;
    std::printf("shows per input: %.1f; goal %.0f ms per input\n", gAnzeigenProEingabe, kZielMs);
    return us <= kZielMs * 1000 ? 0 : 2;
}
