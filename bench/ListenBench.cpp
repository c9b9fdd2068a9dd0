// The offer list on the shop's twenty years (about 50,000 offers): the first
// screen (40 rows) from the list's row source against the same statement
// stepped through a bare sqlite3 loop for the same rows, for the default
// columns and for every column sorted each way. Prints both times of each run
// and their ratio; the rule for list figures is at most 50 ms, or at most
// 1.5 times the raw statement where SQLite itself needs longer.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Angebotslistenkonfiguration.h"
#include "Rohverbindung.h"
#include "Shopdaten.h"
#include "database/Sortiertext.h"
#include "database/Wertehilfen.h"
#include "lists/Listenabfrage.h"
#include "lists/Listenkonfiguration.h"
#include "lists/Listenzeilenquelle.h"
#include "platform/SQLiteDatabase.h"

namespace {

using namespace merix;

constexpr int kErsterBildschirm = 40;

Listenkonfiguration Angebotsliste() {
    Listenkonfiguration k;
    bench::AngebotslisteEinrichten(k);
    k.SB = k.Standardbelegung;
    k.Aufbauen();
    k.Basiseinstellungen();
    return k;
}

struct Shop {
    QTemporaryDir ordner;
    QString datei;
    SQLiteDatabase db;
    sqlite3* roh = nullptr;
    Listenkonfiguration liste = Angebotsliste();

    Shop() {
        const QString quelle = test::Shopdatei();
        datei = ordner.filePath(QStringLiteral("shop.mxd"));
        if (quelle.isEmpty() || !QFile::copy(quelle, datei)) return;
        db.SetDatabaseFile(datei);
        db.Connect();
        Merixmodul::SortiertextBereitstellen(db);
        // The same sort key on the raw connection, so that both run one statement.
        roh = bench::RohOeffnen(datei);
    }
    ~Shop() {
        if (roh) sqlite3_close(roh);
    }
    bool Bereit() const { return roh && db.IsConnected(); }
};

Shop& DerShop() {
    static Shop shop;
    return shop;
}

Listensortierung SortierungAus(const benchmark::State& state) {
    return {int(state.range(0)), int(state.range(1))};
}

void Quelle(benchmark::State& state) {
    Shop& shop = DerShop();
    if (!shop.Bereit()) return state.SkipWithError("no shop data");
    int zeilen = 0;
    for (auto _ : state) {
        Listenzeilenquelle quelle(
            shop.db, Listenabfrage::Zusammensetzen(shop.liste, {}, SortierungAus(state)),
            shop.liste.Typenliste, shop.liste.Formateliste);
        quelle.Laden();
        for (int i = 0; i < kErsterBildschirm && i < quelle.Zeilenzahl(); ++i)
            for (int j = 0; j < quelle.Spaltenzahl(); ++j)
                benchmark::DoNotOptimize(quelle.Zelle(i, j));
        zeilen = quelle.Zeilenzahl();
    }
    state.counters["Zeilen"] = zeilen;
}

void Roh(benchmark::State& state) {
    Shop& shop = DerShop();
    if (!shop.Bereit()) return state.SkipWithError("no shop data");
    const QByteArray sql =
        Listenabfrage::Zusammensetzen(shop.liste, {}, SortierungAus(state)).Anweisung().toUtf8();
    for (auto _ : state) bench::RohLesen(shop.roh, sql, kErsterBildschirm);
}

// Every row read from top to bottom: what the source holds afterwards.
void Speicher(benchmark::State& state) {
    Shop& shop = DerShop();
    if (!shop.Bereit()) return state.SkipWithError("no shop data");
    qsizetype bytes = 0;
    for (auto _ : state) {
        Listenzeilenquelle quelle(shop.db, Listenabfrage::Zusammensetzen(shop.liste, {}, {0, 0}),
                                  shop.liste.Typenliste, shop.liste.Formateliste);
        quelle.Laden();
        for (int i = 0; i < quelle.Zeilenzahl(); ++i) benchmark::DoNotOptimize(quelle.Zelle(i, 0));
        bytes = quelle.GehalteneBytes();
        state.counters["Zeilen"] = quelle.Zeilenzahl();
        state.counters["gehalteneZeilen"] = quelle.GehalteneZeilen();
    }
    state.counters["KiB"] = double(bytes) / 1024.0;
}

void Faelle(benchmark::internal::Benchmark* b) {
    b->Args({0, 0});
    for (int spalte = 0; spalte < 7; ++spalte)
        for (int richtung : {1, -1}) b->Args({spalte, richtung});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(Quelle)->Apply(Faelle);
BENCHMARK(Roh)->Apply(Faelle);
BENCHMARK(Speicher)->Unit(benchmark::kMillisecond)->Iterations(1);

// The time of each run by its full name, arguments included.
class Zeiten : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                ms[run.run_name.str()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> ms;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Zeiten zeiten;
    benchmark::RunSpecifiedBenchmarks(&zeiten);
    benchmark::Shutdown();
    std::printf("first screen of the offer list (column,direction): source ms / raw ms = ratio\n");
    for (const auto& [name, quelle] : zeiten.ms) {
        if (name.rfind("Quelle", 0) != 0) continue;
        const auto roh = zeiten.ms.find("Roh" + name.substr(6));
        if (roh == zeiten.ms.end() || roh->second <= 0) continue;
        std::printf("%-20s %8.2f / %8.2f = %.2f\n", name.c_str(), quelle, roh->second,
                    quelle / roh->second);
    }
    return 0;
}
