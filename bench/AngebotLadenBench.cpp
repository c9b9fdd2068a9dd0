// Opening one offer as the offer editor does: its row, its three groups and
// their twenty positions, on the client database of a shop with twenty
// years of history. It must take well under 10 ms. Beside it the same
// selects through bare sqlite3 calls, for the ratio.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "Rohgruppen.h"
#include "Rohpruefung.h"
#include "Shopdaten.h"
#include "Zeitnehmer.h"
#include "Zwanzigpostenangebot.h"
#include "database/Listenindizes.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "records/Angebotsklasse.h"
#include "records/PositionsGruppenKlasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/PositionsKlasse.h"

namespace {

using namespace merix;

constexpr double kZielMs = 10;

// A copy of the shop file, open as the client database, with one new offer
// of 7, 7 and 6 positions stored in it.
struct Shop {
    QString fehlt;
    QTemporaryDir ordner;
    QString datei;
    quint64 angebot = 0;
    sqlite3* roh = nullptr;

    Shop() {
        const QString quelle = test::Shopdatei(&fehlt);
        if (quelle.isEmpty()) return;
        datei = ordner.filePath(QStringLiteral("shop.mxb"));
        if (!QFile::copy(quelle, datei)) {
            fehlt = QStringLiteral("cannot copy ") + quelle;
            return;
        }
        auto db = std::make_unique<SQLiteDatabase>(datei);
        if (!db->Connect()) {
            fehlt = QStringLiteral("cannot open ") + datei;
            return;
        }
        // As every opening of a client file does.
        (void)Merixmodul::ListenindizesAnlegen(*db);
        Merixmodul::DatenbankSetzen(std::move(db));
        angebot = bench::ZwanzigPostenAnlegen();
        if (angebot == 0) {
            fehlt = QStringLiteral("the offer could not be saved");
            return;
        }
        bench::Geprueft(sqlite3_open_v2(QFile::encodeName(datei).constData(), &roh,
                                        SQLITE_OPEN_READONLY, nullptr));
    }
    ~Shop() {
        if (roh) sqlite3_close(roh);
    }
    Shop(const Shop&) = delete;
    Shop& operator=(const Shop&) = delete;
};

Shop& Daten() {
    static Shop shop;
    return shop;
}

bool Bereit(benchmark::State& state) {
    if (!Daten().roh || !Daten().fehlt.isEmpty()) {
        state.SkipWithError(qPrintable(Daten().fehlt));
        return false;
    }
    return true;
}

void Laden(benchmark::State& state) {
    if (!Bereit(state)) return;
    for (auto _ : state) {
        Angebotsklasse geladen(nullptr, Daten().angebot);
        if (geladen.Positionen->Count() != 3) state.SkipWithError("groups missing");
        benchmark::DoNotOptimize(geladen.Positionen->Gesamtnetto);
    }
}
BENCHMARK(Laden)->Unit(benchmark::kMillisecond);

// The same selects, every column of every row read as text.
void RohLaden(benchmark::State& state) {
    if (!Bereit(state)) return;
    sqlite3* db = Daten().roh;
    const qint64 id = qint64(Daten().angebot);
    for (auto _ : state) {
        qsizetype zeichen = 0;
        sqlite3_stmt* kopf = nullptr;
        bench::Geprueft(
            sqlite3_prepare_v2(db, "Select * from Angebote where AngID=?", -1, &kopf, nullptr));
        bench::Geprueft(sqlite3_bind_int64(kopf, 1, id));
        while (bench::Geprueft(sqlite3_step(kopf)) == SQLITE_ROW)
            zeichen += bench::RohZeileLesen(kopf);
        bench::Geprueft(sqlite3_finalize(kopf));
        zeichen += bench::RohGruppenLesen(db, id);
        benchmark::DoNotOptimize(zeichen);
    }
}
BENCHMARK(RohLaden)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    merix::bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    // The times are in milliseconds here.
    const auto zeit = [&zeitnehmer](const char* name) { return zeitnehmer.Echtzeit(name); };
    const double laden = zeit("Laden");
    if (laden < 0) return merix::bench::NichtGemessen();
    std::printf("Loading an offer of 20 positions: %.3f ms; / raw sqlite3: %.2f\n", laden,
                laden / zeit("RohLaden"));
    merix::bench::Ziele ziele;
    ziele.OhneLast("Loading the offer", laden, zeitnehmer, "RohLaden", 1, kZielMs, "ms");
    return ziele.Status();
}
