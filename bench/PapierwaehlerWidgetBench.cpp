// The paper chooser's LoadList over the shop's papers, which a costing
// window runs each time it becomes the active window: the whole menu (four
// levels) built from the shared shop-data file, within 5 ms, beside the bare
// sqlite3 read of the same rows; prints the absolute time and the ratio.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QFile>
#include <cstdio>

#include "Rohpruefung.h"
#include "Shopkopie.h"
#include "Zeitnehmer.h"
#include "controls/caPapierwaehler.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Menueeintrag.h"
#include "records/Formatverzeichnis.h"

namespace {

constexpr double kZielMs = 5.0;

int gEintraege = 0;

int Eintraege(const merix::Menueeintrag& e) {
    int n = e.Count();
    for (int i = 0; i < e.Count(); ++i) n += Eintraege(*e.Item(i));
    return n;
}

void Papierwaehler_LoadList(benchmark::State& state) {
    if (!merix::bench::AlsDatenbankOeffnen(state)) return;
    merix::Merixmodul::FormateLaden();
    merix::caPapierwaehler wahl;
    for (auto _ : state) {
        wahl.LoadList(true, true, 0, 0);
        benchmark::DoNotOptimize(wahl.Papiermenue());
    }
    gEintraege = Eintraege(*wahl.Papiermenue());
    merix::Merixmodul::DatenbankSchliessen();
}

// The same select read by its columns, the texts as QString, with no menu.
void RohesSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    merix::bench::Geprueft(
        sqlite3_open_v2(QFile::encodeName(merix::bench::Shopkopie::Holen().pfad).constData(), &db,
                        SQLITE_OPEN_READONLY, nullptr));
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        merix::bench::Geprueft(sqlite3_prepare_v2(
            db,
            "Select PapID, PapGruppe, PapName, PapGrammatur, PapBreite, PapHoehe "
            "from Papiere",
            -1, &stmt, nullptr));
        double summe = 0;
        while (merix::bench::Geprueft(sqlite3_step(stmt)) == SQLITE_ROW) {
            summe += double(sqlite3_column_int64(stmt, 0));
            for (int spalte : {1, 2}) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, spalte));
                summe += double(QString::fromUtf8(text, sqlite3_column_bytes(stmt, spalte)).size());
            }
            summe += double(sqlite3_column_int64(stmt, 3)) + sqlite3_column_double(stmt, 4) +
                     sqlite3_column_double(stmt, 5);
        }
        merix::bench::Geprueft(sqlite3_finalize(stmt));
        benchmark::DoNotOptimize(summe);
    }
    merix::bench::Geprueft(sqlite3_close(db));
}

BENCHMARK(RohesSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(Papierwaehler_LoadList)->Unit(benchmark::kMicrosecond);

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
    const double us = zeitnehmer.Vergleich(zeitnehmer.cpu, "RohesSqlite", "Papierwaehler_LoadList",
                                           "paper menu (LoadList)", "LoadList / raw sqlite3", "");
    if (us < 0) return merix::bench::NichtGemessen();
    std::printf("menu entries: %d; goal %.0f ms\n", gEintraege, kZielMs);
    return us <= kZielMs * 1000 ? 0 : 2;
}
