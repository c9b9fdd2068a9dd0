// The preferences store: a cached read must cost well under a microsecond,
// since windows read their texts, flags and bounds every time they open; and
// 10,000 distinct writes, each its own committed unit of work, must finish
// within a few seconds. The second figure depends on the commit strategy of
// the preferences database, so the rollback journal with full
// synchronisation is measured beside it for comparison.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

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

// Seconds for `anzahl` distinct local writes into a fresh preferences file.
double Schreibdauer(int anzahl, const char* journal, const char* synchronisation) {
    PrefSetClient(-1);
    QFile::remove(PrefFileName());
    QFile::remove(PrefFileName() + "-wal");
    QFile::remove(PrefFileName() + "-shm");
    PrefOpenDatabase();
    merix::SQLiteDatabase* db = PrefDatabase();
    if (journal) {
        db->SQLExecute(QStringLiteral("PRAGMA journal_mode=%1").arg(journal));
        db->SQLExecute(QStringLiteral("PRAGMA synchronous=%1").arg(synchronisation));
    }
    QElapsedTimer uhr;
    uhr.start();
    for (int i = 0; i < anzahl; ++i)
        PrefSetString(QStringLiteral("Fenster%1").arg(i), false, true, QStringLiteral("1,2,3,4"));
    const double sekunden = uhr.nsecsElapsed() / 1e9;
    const bool vollstaendig =
        db->SelectValue(QStringLiteral("Select count(*) from tblPreferences")).toInt() == anzahl;
    PrefSetClient(-1);
    return vollstaendig ? sekunden : -1;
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

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    const double eigen = Schreibdauer(kSchreibvorgaenge, nullptr, nullptr);
    std::printf("%d distinct writes (WAL, synchronous NORMAL, as the store opens it): %.2f s\n",
                kSchreibvorgaenge, eigen);
    constexpr int kVergleich = 1000;
    const double voll = Schreibdauer(kVergleich, "DELETE", "FULL");
    std::printf(
        "%d distinct writes (rollback journal, synchronous FULL): %.2f s, "
        "%.2f s for %d extrapolated\n",
        kVergleich, voll, voll * kSchreibvorgaenge / kVergleich, kSchreibvorgaenge);
    PrefSetClient(-1);
    benchmark::Shutdown();
    return eigen >= 0 && eigen < 5.0 ? 0 : 1;
}
