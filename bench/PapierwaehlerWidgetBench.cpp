// The paper chooser's LoadList over the shop's papers, which a costing
// window runs each time it becomes the active window: the whole menu (four
// levels) built from the shared shop-data file, within 5 ms, judged beside
// the bare sqlite3 read of the same rows, run with it in alternating pairs so
// that the load of the machine cancels; prints the absolute time and the
// ratio.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QFile>
#include <cstdio>

#include "Rohpruefung.h"
#include "Shopkopie.h"
#include "Wechselrunden.h"
#include "Zeitnehmer.h"
#include "controls/caPapierwaehler.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Menueeintrag.h"
#include "records/Formatverzeichnis.h"

namespace {

constexpr int kPaare = 5;
// Within 5 ms, where the bare read takes about 38 us of CPU time.
constexpr double kZielUs = 5000;
constexpr double kRohRuhigUs = 38;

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
    const int status = merix::bench::BeiseiteStatus(
        "paper menu (LoadList), beside the raw sqlite3 read", "Papierwaehler_LoadList",
        "RohesSqlite", kPaare, 1, kZielUs, kRohRuhigUs, "us");
    std::printf("menu entries: %d\n", gEintraege);
    return status;
}
