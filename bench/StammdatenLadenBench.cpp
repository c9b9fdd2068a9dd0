// What a costing window does on every change of paper: load the paper, the
// toner machine and the digital press by key. Measured through the records
// and beside the bare sqlite3 calls that read the same three rows; prints
// the absolute time and the ratio.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "Rohpruefung.h"
#include "Shopdaten.h"
#include "Zeitnehmer.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "records/Indigoklasse.h"
#include "records/Maschinenklasse.h"
#include "records/Papierklasse.h"

namespace {

// A copy of the fixture, since the fixture has no digital press: one is added
// to the copy, which both readers then find.
struct Arbeitskopie {
    QTemporaryDir ordner;
    QString pfad;

    Arbeitskopie() : pfad(ordner.filePath(QStringLiteral("shop.mxb"))) {
        QString fehler;
        const QString shop = merix::test::Shopdatei(&fehler);
        if (shop.isEmpty()) {
            std::fprintf(stderr, "Arbeitskopie: %s\n", qPrintable(fehler));
            std::abort();
        }
        merix::SQLiteDatabase db(pfad);
        if (!QFile::copy(shop, pfad) || !db.Connect() ||
            !db.SQLExecute(QStringLiteral(
                "insert into Indigo (IndID, IndName, IndFarbwerke, IndImpPH0, IndImpPH1, "
                "IndStundenpreis, IndImpression00, IndImpression23) values "
                "(1, 'Digitalpresse', 7, 4600, 4000, 85.5, 0.05, 0.21)")) ||
            !db.Commit()) {
            std::fprintf(stderr, "Arbeitskopie: %s\n", qPrintable(db.ErrorMessage()));
            std::abort();
        }
    }
};

const Arbeitskopie& Kopie() {
    static const Arbeitskopie kopie;
    return kopie;
}

// The papers of the fixture have the keys 1 to 60.
constexpr qint64 kPapiere = 60;

void DurchDieRecords(benchmark::State& state) {
    auto db = std::make_unique<merix::SQLiteDatabase>(Kopie().pfad);
    if (!db->Connect()) {
        state.SkipWithError("Connect");
        return;
    }
    merix::Merixmodul::DatenbankSetzen(std::move(db));
    qint64 papier = 0;
    for (auto _ : state) {
        const merix::Papierklasse p(papier % kPapiere + 1);
        const merix::Maschinenklasse m(1);
        const merix::Indigoklasse i(1);
        benchmark::DoNotOptimize(p.Preis + double(m.DruckProStunde(p.Grammatur)) +
                                 double(i.DruckProStunde(4)));
        ++papier;
    }
    merix::Merixmodul::DatenbankSchliessen();
}

// The same three rows read by their columns through prepared statements that
// are made for each load, as the records make theirs.
void RohesSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    merix::bench::Geprueft(sqlite3_open_v2(QFile::encodeName(Kopie().pfad).constData(), &db,
                                           SQLITE_OPEN_READWRITE, nullptr));
    const auto lesen = [db](const char* sql, qint64 schluessel) {
        sqlite3_stmt* stmt = nullptr;
        merix::bench::Geprueft(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr));
        merix::bench::Geprueft(sqlite3_bind_int64(stmt, 1, schluessel));
        double summe = 0;
        qsizetype zeichen = 0;
        if (merix::bench::Geprueft(sqlite3_step(stmt)) == SQLITE_ROW) {
            for (int spalte = 0; spalte < sqlite3_column_count(stmt); ++spalte) {
                if (sqlite3_column_type(stmt, spalte) == SQLITE_TEXT) {
                    const auto* text =
                        reinterpret_cast<const char*>(sqlite3_column_text(stmt, spalte));
                    zeichen += QString::fromUtf8(text, sqlite3_column_bytes(stmt, spalte)).size();
                } else {
                    summe += sqlite3_column_double(stmt, spalte);
                }
            }
        }
        merix::bench::Geprueft(sqlite3_finalize(stmt));
        return summe + double(zeichen);
    };
    qint64 papier = 0;
    for (auto _ : state) {
        double summe = lesen("Select * from Papiere where PapID=?", papier % kPapiere + 1);
        summe += lesen("Select * from maschinen where msid=?", 1);
        summe += lesen("Select * from Indigo where IndId=?", 1);
        benchmark::DoNotOptimize(summe);
        ++papier;
    }
    merix::bench::Geprueft(sqlite3_close(db));
}

BENCHMARK(RohesSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(DurchDieRecords)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Kopie();
    merix::bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    zeitnehmer.VergleichDrucken("RohesSqlite", "DurchDieRecords",
                                "paper + toner machine + digital press by key",
                                "records / raw sqlite3");
    return 0;
}
