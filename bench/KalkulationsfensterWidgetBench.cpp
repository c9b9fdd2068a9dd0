// The toner costing window on the shared shop data, for the bound every
// costing window keeps:
//  - one input with its recalculation and redisplay, nested shows included:
//    the back side switched between colour and none through its popup on
//    the worked job (1000 copies of 2 pages on an SRA3 paper, automatic pages
//    per sheet), within 16 ms; printed with the shows per input and beside
//    the same input on the model alone;
//  - opening the window for a machine (machine, formats, papers read;
//    controls filled), beside the bare sqlite3 queries it needs.
// The same for the large-format window, on a printer of six inks and six
// qualities added to the shop copy (the shop has none): the back side
// switched with one coverage for each ink (every show rebuilds the quality
// popup and the six coverage rows), and its opening.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardPaths>
#include <cstdio>

#include "Rohverbindung.h"
#include "Shopkopie.h"
#include "Zeitnehmer.h"
#include "controls/caPapierwaehler.h"
#include "costing/Kalkulationsklasse.h"
#include "costing/LfpKalkulationsklasse.h"
#include "costing_windows/LfpKalkulation.h"
#include "costing_windows/Maschinenkalkulation.h"
#include "platform/Datenbank.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Rahmenfenster.h"
#include "records/Formatverzeichnis.h"
#include "records/LFPklasse.h"

namespace {

using namespace merix;

constexpr double kZielMs = 16.0;

// The shop's colour machine and a sheet paper of its SRA3 size.
constexpr qint64 kMaschine = 1;

double gAnzeigenProEingabe = 0;
double gLfpAnzeigenProEingabe = 0;
// The large-format printer added to the shop copy.
qint64 gDrucker = 0;

void Abarbeiten() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A costing window that counts its shows.
template <class Fensterklasse>
class Zaehlfenster : public Fensterklasse {
  public:
    using Fensterklasse::Fensterklasse;
    void Basisanzeige() override {
        ++Anzeigen;
        Fensterklasse::Basisanzeige();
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
    auto* fenster = new Zaehlfenster<Maschinenkalkulation>(kMaschine);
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

// Opens and closes the window of the machine, the paper menu loaded.
template <class Fensterklasse>
void Fensteroeffnungen(benchmark::State& state, qint64 maschine) {
    if (!bench::AlsDatenbankOeffnen(state)) return;
    Merixmodul::FormateLaden();
    for (auto _ : state) {
        auto* fenster = new Fensterklasse(maschine);
        fenster->Oeffnen();
        if (!fenster->caPapierselect()->Papiermenue()) fenster->Aktivieren();
        state.PauseTiming();
        fenster->Schliessen();
        Abarbeiten();
        state.ResumeTiming();
    }
    Merixmodul::DatenbankSchliessen();
}

// The three reads an opening needs, straight through sqlite3: the machine's
// row (a printer's without parsing its lists), the formats, the papers.
void Rohoeffnungen(benchmark::State& state, const QByteArray& maschine) {
    sqlite3* roh = bench::RohOeffnen(bench::Shopkopie::Holen().pfad);
    if (!roh) return state.SkipWithError("no shop data");
    for (auto _ : state) {
        bench::RohLesen(roh, maschine, 1);
        bench::RohLesen(roh, "Select * from Formate order by ForName", 1000000);
        bench::RohLesen(roh,
                        "Select PapID, PapGruppe, PapName, PapGrammatur, PapBreite, PapHoehe "
                        "from Papiere",
                        1000000);
    }
    sqlite3_close(roh);
}

void Oeffnen_Fenster(benchmark::State& state) {
    Fensteroeffnungen<Maschinenkalkulation>(state, kMaschine);
}

void Oeffnen_Roh(benchmark::State& state) {
    Rohoeffnungen(state, "Select * from maschinen where msid=1");
}

// A printer of six qualities and six inks, stored in the shop copy.
bool DruckerAnlegen() {
    auto db = std::make_unique<SQLiteDatabase>(bench::Shopkopie::Holen().pfad);
    if (!db->Connect()) return false;
    Merixmodul::DatenbankSetzen(std::move(db));
    LFPklasse drucker(0, nullptr);
    drucker.SetName(QStringLiteral("Rollendrucker 160"));
    drucker.SetEinrichtungspauschale(20);
    drucker.SetStundenpreis(42.5);
    drucker.SetqmKlick(2);
    drucker.SetTintenverbrauch(10);
    drucker.SetMaxbreite(1600);
    drucker.SetKannBlatt(true);
    qint64 rate = 60;
    for (const char* stufe : {"Entwurf", "Standard", "Produktion", "Fein", "Foto", "Hochglanz"})
        drucker.Qualitaetsstufen.SetValue(QLatin1String(stufe), double(rate -= 8));
    for (const char* farbe :
         {"Cyan", "Magenta", "Yellow", "Black", "Light Cyan", "Light Magenta"}) {
        auto tinte = std::make_shared<LFPfarbenklasse>();
        tinte->Farbname = QLatin1String(farbe);
        tinte->SetMilliliter(700);
        tinte->SetTintenpreis(120.5);
        drucker.Tinten.SetValue(tinte->Farbname, tinte);
    }
    const bool gespeichert = drucker.SaveToDatabase();
    gDrucker = qint64(drucker.ID);
    Merixmodul::DatenbankSchliessen();
    return gespeichert;
}

void Lfp_Eingabe_Fenster(benchmark::State& state) {
    if (!bench::AlsDatenbankOeffnen(state)) return;
    Merixmodul::FormateLaden();
    auto* fenster = new Zaehlfenster<LfpKalkulation>(gDrucker);
    fenster->Oeffnen();
    fenster->caPapierselect()->SetWert(Papier());
    fenster->DieKalkulation->SetEinzelfarbdeckungen(true);
    fenster->DieKalkulation->SetAuflage(1000);
    fenster->DieKalkulation->SetUmfang(2);
    const qint64 vorher = fenster->Anzeigen;
    bool wider = true;
    for (auto _ : state) {
        fenster->cbWiderdruck()->SetValue(wider);
        wider = !wider;
    }
    gLfpAnzeigenProEingabe = double(fenster->Anzeigen - vorher) / double(state.iterations());
    fenster->Schliessen();
    Abarbeiten();
    Merixmodul::DatenbankSchliessen();
}

void Lfp_Eingabe_Modell(benchmark::State& state) {
    if (!bench::AlsDatenbankOeffnen(state)) return;
    LfpKalkulationsklasse kalkulation;
    kalkulation.SetMaschinenID(quint32(gDrucker));
    kalkulation.SetPapierID(quint32(Papier()));
    kalkulation.SetEinzelfarbdeckungen(true);
    kalkulation.SetAuflage(1000);
    kalkulation.SetUmfang(2);
    bool wider = true;
    for (auto _ : state) {
        kalkulation.SetWiderdruck(wider);
        kalkulation.SetSeitenProBlatt(kalkulation.Autonutzen());
        benchmark::DoNotOptimize(kalkulation.Gesamtpreis(false));
        wider = !wider;
    }
    Merixmodul::DatenbankSchliessen();
}

void Lfp_Oeffnen_Fenster(benchmark::State& state) {
    Fensteroeffnungen<LfpKalkulation>(state, gDrucker);
}

void Lfp_Oeffnen_Roh(benchmark::State& state) {
    Rohoeffnungen(state, "Select * from LFPmachine where LfpID=" + QByteArray::number(gDrucker));
}

BENCHMARK(Eingabe_Modell)->Unit(benchmark::kMicrosecond);
BENCHMARK(Eingabe_Fenster)->Unit(benchmark::kMicrosecond);
BENCHMARK(Oeffnen_Roh)->Unit(benchmark::kMicrosecond);
BENCHMARK(Oeffnen_Fenster)->Unit(benchmark::kMicrosecond);
BENCHMARK(Lfp_Eingabe_Modell)->Unit(benchmark::kMicrosecond);
BENCHMARK(Lfp_Eingabe_Fenster)->Unit(benchmark::kMicrosecond);
BENCHMARK(Lfp_Oeffnen_Roh)->Unit(benchmark::kMicrosecond);
BENCHMARK(Lfp_Oeffnen_Fenster)->Unit(benchmark::kMicrosecond);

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
    if (!DruckerAnlegen()) {
        std::fprintf(stderr, "the large-format printer could not be stored\n");
        return 1;
    }
    bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    const double us = zeitnehmer.Vergleich(zeitnehmer.cpu, "Eingabe_Modell", "Eingabe_Fenster",
                                           "one input with redisplay", "window / model alone", "");
    zeitnehmer.VergleichDrucken("Oeffnen_Roh", "Oeffnen_Fenster", "opening the toner window",
                                "window / raw sqlite3 reads");
    const double lfp =
        zeitnehmer.Vergleich(zeitnehmer.cpu, "Lfp_Eingabe_Modell", "Lfp_Eingabe_Fenster",
                             "large format, one input with redisplay", "window / model alone", "");
    zeitnehmer.VergleichDrucken("Lfp_Oeffnen_Roh", "Lfp_Oeffnen_Fenster",
                                "opening the large-format window", "window / raw sqlite3 reads");
    bool erreicht = true;
    if (us >= 0) {
        std::printf("shows per input: %.1f; goal %.0f ms per input\n", gAnzeigenProEingabe,
                    kZielMs);
        erreicht = us <= kZielMs * 1000;
    }
    if (lfp >= 0) {
        std::printf("large format, shows per input: %.1f; goal %.0f ms per input\n",
                    gLfpAnzeigenProEingabe, kZielMs);
        erreicht = erreicht && lfp <= kZielMs * 1000;
    }
    return erreicht ? 0 : 2;
}
