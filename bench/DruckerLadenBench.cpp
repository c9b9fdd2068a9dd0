// What a large-format or offset costing does when it is built from a stored
// position: load its printer or press by key. The printer's row carries its
// quality and ink lists as XML texts, which loading parses. Measured through
// the records and beside bare sqlite3 and pugixml doing the same reads;
// prints the absolute times and the ratio.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "Grossformatdrucker.h"
#include "Rohpruefung.h"
#include "Rohverbindung.h"
#include "Shopdaten.h"
#include "Zeitnehmer.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "records/LFPklasse.h"
#include "records/Offsetklasse.h"

namespace {

// A printer with six qualities and eight inks, the size of a real one.
QString DruckerEinrichten() {
    merix::LFPklasse drucker(0, nullptr);
    drucker.SetName(QStringLiteral("Rollendrucker 160"));
    drucker.SetStundenpreis(42.5);
    merix::bench::StufenUndTintenEinsetzen(drucker);
    merix::Offsetklasse presse(0, nullptr);
    presse.SetName(QStringLiteral("Vierfarben B2"));
    presse.SetFarbwerke(4);
    if (!drucker.SaveToDatabase() || !presse.SaveToDatabase()) return QStringLiteral("Speichern");
    return QString();
}

// A copy of the shop data with one printer and one press added.
struct Arbeitskopie {
    QTemporaryDir ordner;
    QString pfad;

    Arbeitskopie() : pfad(ordner.filePath(QStringLiteral("shop.mxb"))) {
        QString fehler;
        const QString quelle = merix::test::Shopdatei(&fehler);
        auto db = std::make_unique<merix::SQLiteDatabase>(pfad);
        if (quelle.isEmpty() || !QFile::copy(quelle, pfad) || !db->Connect()) {
            std::fprintf(stderr, "Arbeitskopie: %s\n", qPrintable(fehler));
            std::abort();
        }
        merix::Merixmodul::DatenbankSetzen(std::move(db));
        fehler = DruckerEinrichten();
        merix::Merixmodul::DatenbankSchliessen();
        if (!fehler.isEmpty()) {
            std::fprintf(stderr, "Arbeitskopie: %s\n", qPrintable(fehler));
            std::abort();
        }
    }
};

const Arbeitskopie& Kopie() {
    static const Arbeitskopie kopie;
    return kopie;
}

void DurchDieRecords(benchmark::State& state) {
    auto db = std::make_unique<merix::SQLiteDatabase>(Kopie().pfad);
    if (!db->Connect()) {
        state.SkipWithError("Connect");
        return;
    }
    merix::Merixmodul::DatenbankSetzen(std::move(db));
    for (auto _ : state) {
        const merix::LFPklasse drucker(1, nullptr);
        const merix::Offsetklasse presse(1, nullptr);
        benchmark::DoNotOptimize(drucker.DruckProStunde(QStringLiteral("Foto")) +
                                 drucker.Tinten.Value(7)->PreisProMilliliter +
                                 double(presse.Farbwerke()));
    }
    merix::Merixmodul::DatenbankSchliessen();
}

// The same two rows read column by column, and the two list texts parsed by
// pugixml into a tree that is walked once, without building any object.
void RohesSqliteUndPugixml(benchmark::State& state) {
    sqlite3* db = nullptr;
    merix::bench::Geprueft(sqlite3_open_v2(QFile::encodeName(Kopie().pfad).constData(), &db,
                                           SQLITE_OPEN_READWRITE, nullptr));
    const auto lesen = [db](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        merix::bench::Geprueft(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr));
        merix::bench::Geprueft(sqlite3_bind_int64(stmt, 1, 1));
        return merix::bench::RohZeileMitXmlLesen(stmt);
    };
    for (auto _ : state) {
        benchmark::DoNotOptimize(lesen("Select * from LFPmachine where LfpID=?") +
                                 lesen("Select * from OffsetMaschine where ODID=?"));
    }
    merix::bench::Geprueft(sqlite3_close(db));
}

BENCHMARK(RohesSqliteUndPugixml)->Unit(benchmark::kMicrosecond);
BENCHMARK(DurchDieRecords)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Kopie();
    merix::bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    zeitnehmer.VergleichDrucken("RohesSqliteUndPugixml", "DurchDieRecords",
                                "large-format printer + offset press by key",
                                "records / raw sqlite3 + pugixml");
    return 0;
}
