// Typing one more character into "enthält" on the customer column of the
// offer list (about 50,000 offers on the shop's twenty years): the row's new
// condition, the list's statement, the key read and the cells of the first
// screen (40 rows), against the same statement with the same bound value
// stepped through a bare sqlite3 loop for those rows, in alternating pairs.
// The rule for list figures is at most 50 ms (judged without the machine's
// load, which the raw side shows), or at most 1.5 times the raw statement
// where SQLite itself needs longer; the program exits 2 when it is missed.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <cstdio>

#include "Angebotsshop.h"
#include "Rohpruefung.h"
#include "Wechselrunden.h"
#include "Zeitnehmer.h"
#include "lists/Filterbedingungen.h"
#include "lists/Listenabfrage.h"
#include "lists/Listenzeilenquelle.h"
#include "platform/SQLiteDatabase.h"

namespace {

using namespace merix;

constexpr int kErsterBildschirm = 40;
const QString kGetippt = QStringLiteral("en");

struct Shop : bench::Angebotsshop {
    Filterzeilenzustand Zeile(const QString& text) const {
        Filterzeilenzustand z;
        z.Filterungstyp = 1;
        z.Filterfeld = liste.Felderdict.Lookup(QStringLiteral("KnAnzeige"));
        z.Stringkonstante = text;
        return z;
    }
};

Shop& DerShop() {
    static Shop shop;
    return shop;
}

void Tippen(benchmark::State& state) {
    Shop& shop = DerShop();
    if (!shop.Bereit()) return state.SkipWithError("no shop data");
    const Filterzeilenzustand zeile = shop.Zeile(kGetippt);
    int zeilen = 0;
    for (auto _ : state) {
        const Listenfilter filter =
            Filterbedingungen::CalculateFilter(zeile, shop.liste.Felderdict);
        Listenzeilenquelle quelle(shop.db,
                                  Listenabfrage::Zusammensetzen(shop.liste, filter, {0, 0}),
                                  shop.liste.Typenliste, shop.liste.Formateliste);
        quelle.Laden();
        for (int i = 0; i < kErsterBildschirm && i < quelle.Zeilenzahl(); ++i)
            for (int j = 0; j < quelle.Spaltenzahl(); ++j)
                benchmark::DoNotOptimize(quelle.Zelle(i, j));
        zeilen = quelle.Zeilenzahl();
    }
    state.counters["Zeilen"] = zeilen;
}

// The list must know every matching row (its count and its scroll range),
// so the raw figure that compares is the same key statement stepped to its
// end plus the first screen of the full statement; the first screen alone
// is printed beside it.
void Roh(benchmark::State& state, bool ganz) {
    Shop& shop = DerShop();
    if (!shop.Bereit()) return state.SkipWithError("no shop data");
    const Listenfilter filter =
        Filterbedingungen::CalculateFilter(shop.Zeile(kGetippt), shop.liste.Felderdict);
    const Listenabfrage abfrage = Listenabfrage::Zusammensetzen(shop.liste, filter, {0, 0});
    const QByteArray schluessel = abfrage.Schluesselanweisung().toUtf8();
    const QByteArray sql = abfrage.Anweisung().toUtf8();
    const QByteArray wert = filter.Werte.value(0).toString().toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        if (ganz) {
            bench::Geprueft(
                sqlite3_prepare_v2(shop.roh, schluessel.constData(), -1, &stmt, nullptr));
            bench::Geprueft(
                sqlite3_bind_text(stmt, 1, wert.constData(), int(wert.size()), SQLITE_TRANSIENT));
            while (bench::Geprueft(sqlite3_step(stmt)) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 0));
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, 1));
            }
            bench::Geprueft(sqlite3_finalize(stmt));
        }
        bench::Geprueft(sqlite3_prepare_v2(shop.roh, sql.constData(), -1, &stmt, nullptr));
        bench::Geprueft(
            sqlite3_bind_text(stmt, 1, wert.constData(), int(wert.size()), SQLITE_TRANSIENT));
        for (int i = 0; i < kErsterBildschirm && bench::Geprueft(sqlite3_step(stmt)) == SQLITE_ROW;
             ++i)
            for (int j = 0; j < sqlite3_column_count(stmt); ++j)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, j));
        bench::Geprueft(sqlite3_finalize(stmt));
    }
}

BENCHMARK(Tippen)->Unit(benchmark::kMillisecond);
void RohGanz(benchmark::State& state) {
    Roh(state, true);
}
void RohBildschirm(benchmark::State& state) {
    Roh(state, false);
}

BENCHMARK(RohGanz)->Unit(benchmark::kMillisecond);
BENCHMARK(RohBildschirm)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    using merix::bench::Wechselpaare;
    // The list and its raw measure in alternating pairs: whatever else the
    // machine does weighs on both runs of a pair alike.
    constexpr int kPaare = 5;
    Wechselpaare paare;
    const bool gelaufen = paare.Laufen("Tippen", "RohGanz", kPaare);
    merix::bench::Zeitnehmer bildschirm;
    benchmark::RunSpecifiedBenchmarks(&bildschirm, "^RohBildschirm$");
    benchmark::Shutdown();
    if (!gelaufen) return merix::bench::NichtGemessen();
    std::printf(
        "one more character in \"enthält\" on the customer column: %.2f ms CPU (%.2f ms real); "
        "raw key statement to its end and first screen %.2f ms CPU (%.2f ms real); raw first "
        "screen alone %.2f ms real; medians of %d alternating pairs\n",
        Wechselpaare::Median(paare.cpu.pruefling), Wechselpaare::Median(paare.echt.pruefling),
        Wechselpaare::Median(paare.cpu.mass), Wechselpaare::Median(paare.echt.mass),
        bildschirm.Echtzeit("RohBildschirm"), kPaare);
    merix::bench::Ziele ziele;
    ziele.Listenziel("typing in the filter row, median of the pairs' ratios (CPU time)",
                     Wechselpaare::Median(paare.cpu.verhaeltnisse),
                     Wechselpaare::Median(paare.echt.pruefling),
                     Wechselpaare::Median(paare.echt.mass), Wechselpaare::Median(paare.cpu.mass));
    return ziele.Status();
}
