// The toner costing window on the shared shop data, for the bound every
// costing window keeps:
//  - one input with its recalculation and redisplay, nested shows included:
//    the back side switched between colour and none through its popup on
//    the worked job (1000 copies of 2 pages on an SRA3 paper, automatic pages
//    per sheet), within 16 ms; printed with the shows per input and beside
//    the same input on the model alone;
//  - opening the window for a machine (machine, formats, papers read;
//    controls filled), beside the bare sqlite3 queries it needs.
// The offset window the same way: an ink changed in the eighth back row with
// eight inks on each side, within the same bound and beside the model alone,
// and its opening for the shop's four-colour press (press, inks, formats,
// papers) beside the bare queries.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardPaths>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "Rohverbindung.h"
#include "Shopkopie.h"
#include "Zeitnehmer.h"
#include "controls/caPapierwaehler.h"
#include "costing/Kalkulationsklasse.h"
#include "costing/OffsetKalkulationsklasse.h"
#include "costing_windows/Maschinenkalkulation.h"
#include "costing_windows/OffsetKalkulation.h"
#include "platform/Datenbank.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Rahmenfenster.h"
#include "records/Formatverzeichnis.h"

namespace {

using namespace merix;

constexpr double kZielMs = 16.0;

// The shop's colour machine and a sheet paper of its SRA3 size.
constexpr qint64 kMaschine = 1;

// The shop's four-colour offset press.
constexpr qint64 kOffsetpresse = 2;

double gAnzeigenProEingabe = 0;
double gOffsetanzeigenProEingabe = 0;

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

class Offsetzaehlfenster : public OffsetKalkulation {
  public:
    using OffsetKalkulation::OffsetKalkulation;
    void Basisanzeige() override {
        ++Anzeigen;
        OffsetKalkulation::Basisanzeige();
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

// Opens windows made by `machen`, timing the opening alone.
void Oeffnungen(benchmark::State& state, const std::function<Kalkulationsfensterbasis*()>& machen) {
    if (!bench::AlsDatenbankOeffnen(state)) return;
    Merixmodul::FormateLaden();
    for (auto _ : state) {
        Kalkulationsfensterbasis* fenster = machen();
        fenster->Oeffnen();
        if (!fenster->caPapierselect()->Papiermenue()) fenster->Aktivieren();
        state.PauseTiming();
        fenster->Schliessen();
        Abarbeiten();
        state.ResumeTiming();
    }
    Merixmodul::DatenbankSchliessen();
}

// The reads of an opening straight through sqlite3, with the rows each may
// give at most.
void Rohlesungen(benchmark::State& state,
                 std::initializer_list<std::pair<const char*, int>> abfragen) {
    sqlite3* roh = bench::RohOeffnen(bench::Shopkopie::Holen().pfad);
    if (!roh) return state.SkipWithError("no shop data");
    for (auto _ : state)
        for (const auto& [abfrage, zeilen] : abfragen) bench::RohLesen(roh, abfrage, zeilen);
    sqlite3_close(roh);
}

constexpr const char* kFormate = "Select * from Formate order by ForName";
constexpr const char* kPapiere =
    "Select PapID, PapGruppe, PapName, PapGrammatur, PapBreite, PapHoehe from Papiere";

void Oeffnen_Fenster(benchmark::State& state) {
    Oeffnungen(state, [] { return new Maschinenkalkulation(kMaschine); });
}

// Eight inks on each side: the popup rows 0 to 7 (the shop has eleven inks),
// the back's last slot switched between rows 7 and 8.
void Offset_Eingabe_Fenster(benchmark::State& state) {
    if (!bench::AlsDatenbankOeffnen(state)) return;
    Merixmodul::FormateLaden();
    auto* fenster = new Offsetzaehlfenster(kOffsetpresse);
    fenster->Oeffnen();
    fenster->caPapierselect()->SetWert(Papier());
    for (int zeile = 0; zeile < OffsetKalkulation::kZeilen; ++zeile) {
        fenster->pmFarbeSchoen(zeile)->SetListIndex(zeile);
        fenster->pmFarbeWider(zeile)->SetListIndex(zeile);
    }
    fenster->DieKalkulation->SetAuflage(1000);
    fenster->DieKalkulation->SetUmfang(2);
    const qint64 vorher = fenster->Anzeigen;
    int zeile = 8;
    for (auto _ : state) {
        fenster->pmFarbeWider(7)->SetListIndex(zeile);
        zeile = 15 - zeile;
    }
    gOffsetanzeigenProEingabe = double(fenster->Anzeigen - vorher) / double(state.iterations());
    fenster->Schliessen();
    Abarbeiten();
    Merixmodul::DatenbankSchliessen();
}

// The same change on the model alone, with the figures the summary shows.
void Offset_Eingabe_Modell(benchmark::State& state) {
    if (!bench::AlsDatenbankOeffnen(state)) return;
    Merixmodul::FormateLaden();
    OffsetKalkulationsklasse k;
    k.SetMaschinenID(quint32(kOffsetpresse));
    k.SetPapierID(quint32(Papier()));
    std::vector<qint64> farben;
    if (auto zeilen = Merixmodul::Datenbank()->SQLSelect(
            QStringLiteral("Select OFID from OffsetFarben order by OFName"))) {
        for (; !zeilen->AtEnd(); zeilen->MoveNext())
            farben.push_back(zeilen->IdxField(1).Int64Value());
    }
    if (farben.size() < 9) return state.SkipWithError("fewer than nine inks");
    for (size_t slot = 0; slot < 8; ++slot)
        for (auto& seite : k.DruckfarbenIDs) seite[slot] = farben[slot];
    for (auto& seite : k.Druckfarbdeckung) seite.fill(10);
    k.SetAuflage(1000);
    k.SetUmfang(2);
    size_t farbe = 8;
    for (auto _ : state) {
        k.DruckfarbenIDs[1][7] = farben[farbe];
        k.Berechnungsaenderung();
        k.SetSeitenProBlatt(k.Autonutzen());
        benchmark::DoNotOptimize(k.Plattenkosten(false) + k.Farbkosten(false) +
                                 k.Papierkosten(false) + k.Zeitkosten(false) +
                                 k.Einzelpreis(false) + k.Gesamtpreis(false));
        benchmark::DoNotOptimize(k.Beschreibung());
        farbe = 15 - farbe;
    }
    Merixmodul::DatenbankSchliessen();
}

void Offset_Oeffnen_Fenster(benchmark::State& state) {
    Oeffnungen(state, [] { return new OffsetKalkulation(kOffsetpresse); });
}

// The four reads the offset window's opening needs: press, inks, formats,
// papers.
void Offset_Oeffnen_Roh(benchmark::State& state) {
    Rohlesungen(state,
                {{"Select * from OffsetMaschine where ODID=2", 1},
                 {"Select OFName,OFID,OFGrundfarbe from OffsetFarben order by OFName", 1000000},
                 {kFormate, 1000000},
                 {kPapiere, 1000000}});
}

// The three reads the toner window's opening needs.
void Oeffnen_Roh(benchmark::State& state) {
    Rohlesungen(
        state,
        {{"Select * from maschinen where msid=1", 1}, {kFormate, 1000000}, {kPapiere, 1000000}});
}

BENCHMARK(Eingabe_Modell)->Unit(benchmark::kMicrosecond);
BENCHMARK(Eingabe_Fenster)->Unit(benchmark::kMicrosecond);
BENCHMARK(Oeffnen_Roh)->Unit(benchmark::kMicrosecond);
BENCHMARK(Oeffnen_Fenster)->Unit(benchmark::kMicrosecond);
BENCHMARK(Offset_Eingabe_Modell)->Unit(benchmark::kMicrosecond);
BENCHMARK(Offset_Eingabe_Fenster)->Unit(benchmark::kMicrosecond);
BENCHMARK(Offset_Oeffnen_Roh)->Unit(benchmark::kMicrosecond);
BENCHMARK(Offset_Oeffnen_Fenster)->Unit(benchmark::kMicrosecond);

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
    const double offset = zeitnehmer.Vergleich(
        zeitnehmer.cpu, "Offset_Eingabe_Modell", "Offset_Eingabe_Fenster",
        "offset: one ink with redisplay, eight a side", "window / model alone", "");
    zeitnehmer.VergleichDrucken("Offset_Oeffnen_Roh", "Offset_Oeffnen_Fenster",
                                "opening the offset window", "window / raw sqlite3 reads");
    if (offset >= 0) std::printf("offset shows per input: %.1f\n", gOffsetanzeigenProEingabe);
    if (us >= 0)
        std::printf("shows per input: %.1f; goal %.0f ms per input\n", gAnzeigenProEingabe,
                    kZielMs);
    const bool verfehlt = us > kZielMs * 1000 || offset > kZielMs * 1000;
    return verfehlt ? 2 : 0;
}
