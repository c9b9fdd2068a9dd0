// The paper catalogue's fill, which runs each time the window becomes the
// active window: every paper of the shared shop-data file as a line of the
// grid, within 20 ms, judged beside the bare sqlite3 read of the same rows,
// run with it in alternating pairs so that the load of the machine cancels;
// prints the absolute time and the ratio.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QFile>
#include <cstdio>

#include "Rohpruefung.h"
#include "Shopkopie.h"
#include "Wechselrunden.h"
#include "Zeitnehmer.h"
#include "controls/Tabellenlistbox.h"
#include "masterdata_editors/PapierEditor.h"
#include "platform/Datenbank.h"
#include "records/Formatverzeichnis.h"

namespace {

constexpr int kPaare = 5;
// Within 20 ms, where the bare read takes about 240 us of CPU time.
constexpr double kZielUs = 20000;
constexpr double kRohRuhigUs = 240;
constexpr const char* kAbfrage =
    "Select * from Papiere order by PapName,PapGrammatur,PapBreite,PapHoehe";

int gZeilen = 0;

void Papierkatalog_Fuellen(benchmark::State& state) {
    if (!merix::bench::AlsDatenbankOeffnen(state)) return;
    merix::Merixmodul::FormateLaden();
    {
        merix::PapierEditor katalog;
        for (auto _ : state) {
            katalog.PapierlisteFuellen();
            benchmark::DoNotOptimize(katalog.lbPapiere->ListCount());
        }
        gZeilen = katalog.lbPapiere->ListCount();
    }
    merix::Merixmodul::DatenbankSchliessen();
}

// The same select, every column read as text, with no grid.
void RohesSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    merix::bench::Geprueft(
        sqlite3_open_v2(QFile::encodeName(merix::bench::Shopkopie::Holen().pfad).constData(), &db,
                        SQLITE_OPEN_READONLY, nullptr));
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        merix::bench::Geprueft(sqlite3_prepare_v2(db, kAbfrage, -1, &stmt, nullptr));
        qsizetype summe = 0;
        while (merix::bench::Geprueft(sqlite3_step(stmt)) == SQLITE_ROW) {
            for (int spalte = 0; spalte < sqlite3_column_count(stmt); ++spalte) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, spalte));
                summe += QString::fromUtf8(text, sqlite3_column_bytes(stmt, spalte)).size();
            }
        }
        merix::bench::Geprueft(sqlite3_finalize(stmt));
        benchmark::DoNotOptimize(summe);
    }
    merix::bench::Geprueft(sqlite3_close(db));
}

BENCHMARK(RohesSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(Papierkatalog_Fuellen)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    merix::bench::Shopkopie::Holen();
    const int status = merix::bench::BeiseiteStatus(
        "paper catalogue fill, beside the raw sqlite3 read", "Papierkatalog_Fuellen", "RohesSqlite",
        kPaare, 1, kZielUs, kRohRuhigUs, "us");
    std::printf("lines: %d\n", gZeilen);
    return status;
}
