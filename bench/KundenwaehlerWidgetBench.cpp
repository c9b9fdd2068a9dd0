// The customer picker of the document editors opening on the shop's
// customers: the whole list read and put into the combo box in one go, as an
// offer editor opens, within 50 ms, beside the bare sqlite3 read of the same
// rows into texts; prints the absolute time and the ratio.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QFile>
#include <cstdio>

#include "Rohpruefung.h"
#include "Shopkopie.h"
#include "Zeitnehmer.h"
#include "controls/CoCoKundeAP.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Kombinationsfeld.h"

namespace {

constexpr double kZielMs = 50.0;

int gZeilen = 0;

// A window that is never shown, with the picker as an editor places it; each
// iteration opens a new one, as each editor has its own picker.
void Kundenwaehler_Oeffnen(benchmark::State& state) {
    if (!merix::bench::AlsDatenbankOeffnen(state)) return;
    for (auto _ : state) {
        auto* fenster = new merix::Fenster();
        fenster->SetSichtbarBeimOeffnen(false);
        auto* picker = new merix::CoCoKundeAP(fenster);
        picker->Platzieren(10, 10, 508, 20);
        fenster->Oeffnen();
        gZeilen = picker->cobokunde->ListCount();
        state.PauseTiming();
        delete fenster;
        state.ResumeTiming();
    }
    merix::Merixmodul::DatenbankSchliessen();
}

// The same select read into the same row texts, with no control.
void RohesSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    merix::bench::Geprueft(
        sqlite3_open_v2(QFile::encodeName(merix::bench::Shopkopie::Holen().pfad).constData(), &db,
                        SQLITE_OPEN_READONLY, nullptr));
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        merix::bench::Geprueft(sqlite3_prepare_v2(
            db, "Select KnAnzeige,KnNummer from Kunden order by KnAnzeige", -1, &stmt, nullptr));
        QStringList zeilen;
        while (merix::bench::Geprueft(sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto text = [stmt](int spalte) {
                return QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, spalte)),
                    sqlite3_column_bytes(stmt, spalte));
            };
            zeilen << text(0) + QStringLiteral(" --> ") + text(1);
        }
        merix::bench::Geprueft(sqlite3_finalize(stmt));
        benchmark::DoNotOptimize(zeilen);
    }
    merix::bench::Geprueft(sqlite3_close(db));
}

BENCHMARK(RohesSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(Kundenwaehler_Oeffnen)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    merix::bench::Shopkopie::Holen();
    merix::bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    const double us =
        zeitnehmer.Vergleich(zeitnehmer.echt, "RohesSqlite", "Kundenwaehler_Oeffnen",
                             "picker opening with its customer list", "opening / raw sqlite3", "");
    if (us < 0) return merix::bench::NichtGemessen();
    std::printf("customer rows: %d; goal %.0f ms\n", gZeilen, kZielMs);
    return us <= kZielMs * 1000 ? 0 : 2;
}
