// The customer picker of the document editors opening on the shop's
// customers: the whole list read and put into the combo box in one go, as an
// offer editor opens, within 50 ms, judged beside the bare sqlite3 read of
// the same rows into texts, run with it in alternating pairs so that the load
// of the machine cancels; prints the absolute time and the ratio.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QFile>
#include <cstdio>

#include "Rohpruefung.h"
#include "Shopkopie.h"
#include "Wechselrunden.h"
#include "Zeitnehmer.h"
#include "controls/CoCoKundeAP.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Kombinationsfeld.h"

namespace {

constexpr int kPaare = 5;
// Within 50 ms, where the bare read takes about 2100 us of CPU time.
constexpr double kZielUs = 50000;
constexpr double kRohRuhigUs = 2100;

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
    const int status = merix::bench::BeiseiteStatus(
        "picker opening with its customer list, beside the raw sqlite3 read",
        "Kundenwaehler_Oeffnen", "RohesSqlite", kPaare, 1, kZielUs, kRohRuhigUs, "us");
    std::printf("customer rows: %d\n", gZeilen);
    return status;
}
