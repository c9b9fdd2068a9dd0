// The preferences store: a cached read must cost well under a microsecond,
// since windows read their texts, flags and bounds every time they open; and
// 10,000 distinct writes, each its own committed unit of work, must stay
// within twice the time of a raw insert and commit per write on the same
// file, and must not slow down as keys accumulate. The figure depends on the
// commit strategy of the preferences database, so the rollback journal with
// full synchronisation is measured beside it for comparison.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "Rohverbindung.h"
#include "Zeitnehmer.h"
#include "platform/SQLiteDatabase.h"
#include "preferences/Prefs.h"

namespace {

using namespace merix::Prefs;

constexpr int kSchreibvorgaenge = 10000;

void GecachterLesezugriff(benchmark::State& state) {
    PrefSetClient(-1);
    PrefSetString("Angebotsnummernvorlage", false, true, "AG-####");
    for (auto _ : state)
        benchmark::DoNotOptimize(PrefGetString("Angebotsnummernvorlage", "", false, true));
}

void GecachterGanzzahlZugriff(benchmark::State& state) {
    PrefSetClient(-1);
    PrefSetInteger("Vollsteuersatz", false, false, 19);
    for (auto _ : state)
        benchmark::DoNotOptimize(PrefGetInteger("Vollsteuersatz", 0, false, false));
}

BENCHMARK(GecachterLesezugriff)->Unit(benchmark::kNanosecond);
BENCHMARK(GecachterGanzzahlZugriff)->Unit(benchmark::kNanosecond);

// Seconds for `anzahl` distinct local writes into a fresh preferences file,
// and for the first and the last thousand of them: the cost of a write must
// not grow with the keys already stored.
struct Schreibzeiten {
    double gesamt = -1;
    double erste = 0;
    double letzte = 0;
};

void DateiEntfernen() {
    for (const char* endung : {"", "-wal", "-shm"}) QFile::remove(PrefFileName() + endung);
}

Schreibzeiten Schreibdauer(int anzahl, const char* journal, const char* synchronisation) {
    PrefSetClient(-1);
    DateiEntfernen();
    PrefOpenDatabase();
    merix::SQLiteDatabase* db = PrefDatabase();
    if (journal) {
        db->SQLExecute(QStringLiteral("PRAGMA journal_mode=%1").arg(journal));
        db->SQLExecute(QStringLiteral("PRAGMA synchronous=%1").arg(synchronisation));
    }
    Schreibzeiten zeiten;
    const int block = std::min(anzahl, 1000);
    QElapsedTimer uhr;
    uhr.start();
    for (int i = 0; i < anzahl; ++i) {
        PrefSetString(QStringLiteral("Fenster%1").arg(i), false, true, QStringLiteral("1,2,3,4"));
        if (i + 1 == block) zeiten.erste = uhr.nsecsElapsed() / 1e9;
        if (i + 1 == anzahl - block) zeiten.letzte = uhr.nsecsElapsed() / 1e9;
    }
    zeiten.gesamt = uhr.nsecsElapsed() / 1e9;
    zeiten.letzte = zeiten.gesamt - zeiten.letzte;
    const bool vollstaendig =
        db->SelectValue(QStringLiteral("Select count(*) from tblPreferences")).toInt() == anzahl;
    PrefSetClient(-1);
    if (!vollstaendig) zeiten.gesamt = -1;
    return zeiten;
}

// The same writes straight through SQLCipher on a file opened and set up as
// the store opens its own (key, log, synchronisation, table and index): one
// prepared insert and a commit per write, the least that a durable write of
// one row costs.
double RohesSchreiben(int anzahl) {
    PrefSetClient(-1);
    DateiEntfernen();
    PrefOpenDatabase();  // makes the file as the store does
    PrefSetClient(-1);
    sqlite3* db = merix::bench::RohVerschluesseltOeffnen(PrefFileName(), qgetenv("MERIX_PREFS_KEY"),
                                                         SQLITE_OPEN_READWRITE);
    merix::bench::Geprueft(sqlite3_exec(
        db, "PRAGMA cache_size=-8000; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr,
        nullptr, nullptr));
    sqlite3_stmt* einfuegen = nullptr;
    merix::bench::Geprueft(sqlite3_prepare_v2(
        db,
        "insert into tblPreferences (Schluessel,userid,wert,MandantenIndex) values "
        "(?,'U0','1,2,3,4',0)",
        -1, &einfuegen, nullptr));
    QElapsedTimer uhr;
    uhr.start();
    for (int i = 0; i < anzahl; ++i) {
        const QByteArray key = QStringLiteral("Fenster%1").arg(i).toUtf8();
        merix::bench::Geprueft(sqlite3_exec(db, "begin", nullptr, nullptr, nullptr));
        merix::bench::Geprueft(
            sqlite3_bind_text(einfuegen, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT));
        merix::bench::Geprueft(sqlite3_step(einfuegen));
        merix::bench::Geprueft(sqlite3_reset(einfuegen));
        merix::bench::Geprueft(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr));
    }
    const double sekunden = uhr.nsecsElapsed() / 1e9;
    merix::bench::Geprueft(sqlite3_finalize(einfuegen));
    merix::bench::Geprueft(sqlite3_close(db));
    return sekunden;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Qem"));
    QCoreApplication::setApplicationName(QStringLiteral("MerixBench"));
    QStandardPaths::setTestModeEnabled(true);
    // The file lies on the disk of the build folder, not in a memory-backed
    // temporary folder, so that the cost of syncing a commit shows.
    QTemporaryDir home(QDir::current().filePath(QStringLiteral("prefsbench-XXXXXX")));
    qputenv("HOME", QFile::encodeName(home.path()));
    // A key of the bench's own, so that the raw loop opens the same file.
    qputenv("MERIX_PREFS_KEY", "bench7key9xy");

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    const Schreibzeiten eigen = Schreibdauer(kSchreibvorgaenge, nullptr, nullptr);
    if (eigen.gesamt < 0) {
        std::fprintf(stderr, "could not measure: the store lost writes\n");
        return 1;
    }
    const double roh = RohesSchreiben(kSchreibvorgaenge);
    std::printf("%d distinct writes (WAL, synchronous NORMAL, as the store opens it): %.2f s\n",
                kSchreibvorgaenge, eigen.gesamt);
    std::printf("raw insert and commit per write on the same file: %.2f s\n", roh);
    merix::bench::Ziele ziele;
    ziele.Hoechstens("store / raw", eigen.gesamt / roh, 2);
    std::printf("first 1000 writes %.3f s, last 1000 writes %.3f s: last / first %.2f\n",
                eigen.erste, eigen.letzte, eigen.letzte / eigen.erste);
    constexpr int kVergleich = 1000;
    const Schreibzeiten voll = Schreibdauer(kVergleich, "DELETE", "FULL");
    if (voll.gesamt < 0) {
        std::fprintf(stderr, "could not measure: the store lost writes\n");
        return 1;
    }
    std::printf(
        "%d distinct writes (rollback journal, synchronous FULL): %.2f s, "
        "%.2f s for %d extrapolated\n",
        kVergleich, voll.gesamt, voll.gesamt * kSchreibvorgaenge / kVergleich, kSchreibvorgaenge);
    PrefSetClient(-1);
    benchmark::Shutdown();
    return ziele.Status();
}
