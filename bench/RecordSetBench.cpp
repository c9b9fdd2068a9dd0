// Reading a large select through RecordSet against a bare sqlite3_step loop
// over the same file: the record set's typed reads must cost little more
// than the raw column calls they wrap (at most 1.5 times the time).

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Rohpruefung.h"
#include "Zeitnehmer.h"
#include "platform/SQLiteDatabase.h"

namespace {

using merix::SQLiteDatabase;

constexpr int kZeilen = 100000;

// Selects the typed read for a column. Both loops switch on it, so raw and wrapped side read the
// same cells as the same types. The array below must follow the column order of the create table
// statement, as cells are reached by position.
enum class Art { Ganzzahl, Gleitkomma, Text };
// The ten columns of the table, in order.
constexpr Art kSpalten[] = {Art::Ganzzahl,   Art::Text,       Art::Gleitkomma, Art::Ganzzahl,
                            Art::Text,       Art::Gleitkomma, Art::Ganzzahl,   Art::Text,
                            Art::Gleitkomma, Art::Ganzzahl};

// Owns the temporary folder, which is removed together with the object. ordner must stay declared
// before pfad, because members are initialised in that order and pfad is formed from ordner.
struct Testdatei {
    QTemporaryDir ordner;
    QString pfad;

    Testdatei() : pfad(ordner.filePath(QStringLiteral("bench.mxb"))) {
        SQLiteDatabase db(pfad);
        // The first failing step skips the rest. Row 500, for example, gets price 185, quantity 0,
        // customer suffix 15, discount 0, group 6 and a note of 30 characters. Dividing by 100.0
        // keeps the discount fractional; an integer 100 would make it 0 in each row.
        if (!db.CreateDatabaseFile() ||
            !db.SQLExecute(QStringLiteral(
                "create table Posten (PosID integer, PosText Text, PosPreis Double, "
                "PosMenge integer, PosKunde Text, PosRabatt Double, PosGruppe integer, "
                "PosNotiz Text, PosGewicht Double, PosFolge integer)")) ||
            !db.SQLExecute(
                QStringLiteral(
                    "with recursive n(x) as (select 1 union all select x+1 from n where x<?) "
                    "insert into Posten select x, 'Visitenkarten beidseitig ' || x, x*0.37, x%500, "
                    "'Druckerei Müller & Söhne ' || (x%97), (x%20)/100.0, x%13, "
                    "substr('Lieferung frei Haus, Zahlung binnen 14 Tagen netto', 1, 10+x%40), "
                    "x*1.25e-3, x from n"),
                {kZeilen}) ||
            !db.Commit()) {
            std::fprintf(stderr, "Testdatei: %s\n", qPrintable(db.ErrorMessage()));
            std::abort();
        }
    }
};

// Built at the first call and shared by both benchmarks, so they read the same rows.
const Testdatei& Datei() {
    static const Testdatei datei;
    return datei;
}

void RohesSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    // Opened outside the timed loop, so only the select is measured. NOMUTEX drops the
    // connection's own locking, so one thread at a time may use it.
    merix::bench::Geprueft(sqlite3_open_v2(QFile::encodeName(Datei().pfad).constData(), &db,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr));
    for (auto _ : state) {
        // Prepared and finalised in each pass, since the other side also issues its select anew
        // each time.
        sqlite3_stmt* stmt = nullptr;
        merix::bench::Geprueft(sqlite3_prepare_v2(db, "select * from Posten", -1, &stmt, nullptr));
        qint64 ganz = 0;
        double zahl = 0;
        qsizetype zeichen = 0;
        while (merix::bench::Geprueft(sqlite3_step(stmt)) == SQLITE_ROW) {
            for (int i = 0; i < int(std::size(kSpalten)); ++i) {
                switch (kSpalten[i]) {
                    case Art::Ganzzahl:
                        ganz += sqlite3_column_int64(stmt, i);
                        break;
                    case Art::Gleitkomma:
                        zahl += sqlite3_column_double(stmt, i);
                        break;
                    case Art::Text: {
                        const auto* text =
                            reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                        // Decoding to QString is part of the comparison: counting bytes alone
                        // would spare the raw side that work. The size counts UTF-16 units, so the
                        // ü in Müller adds one, though it takes two bytes in the file.
                        zeichen += QString::fromUtf8(text, sqlite3_column_bytes(stmt, i)).size();
                        break;
                    }
                }
            }
        }
        merix::bench::Geprueft(sqlite3_finalize(stmt));
        benchmark::DoNotOptimize(ganz);
        benchmark::DoNotOptimize(zahl);
        benchmark::DoNotOptimize(zeichen);
    }
    merix::bench::Geprueft(sqlite3_close(db));
    // Counts rows, not cells: each pass adds 100,000 to the reported rate.
    state.SetItemsProcessed(state.iterations() * kZeilen);
}

void DurchRecordSet(benchmark::State& state) {
    SQLiteDatabase db(Datei().pfad);
    if (!db.Connect()) {
        state.SkipWithError("Connect");
        return;
    }
    for (auto _ : state) {
        const auto satz = db.SQLSelect(QStringLiteral("select * from Posten"));
        qint64 ganz = 0;
        double zahl = 0;
        qsizetype zeichen = 0;
        // The end is tested before the first read, so an empty result would read no cell.
        for (; !satz->AtEnd(); satz->MoveNext()) {
            for (int i = 0; i < int(std::size(kSpalten)); ++i) {
                switch (kSpalten[i]) {
                    case Art::Ganzzahl:
                        // IdxField counts columns from 1, sqlite3_column_int64 from 0. With i = 0
                        // both read PosID.
                        ganz += satz->IdxField(i + 1).IntegerValue();
                        break;
                    case Art::Gleitkomma:
                        zahl += satz->IdxField(i + 1).DoubleValue();
                        break;
                    case Art::Text:
                        zeichen += satz->IdxField(i + 1).StringValue().size();
                        break;
                }
            }
        }
        benchmark::DoNotOptimize(ganz);
        benchmark::DoNotOptimize(zahl);
        benchmark::DoNotOptimize(zeichen);
    }
    state.SetItemsProcessed(state.iterations() * kZeilen);
}

BENCHMARK(RohesSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(DurchRecordSet)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Creates the file before the benchmarks start, so a failure to build it ends the program
    // before anything is timed.
    Datei();
    merix::bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    const auto roh = zeitnehmer.cpu.find("RohesSqlite");
    const auto satz = zeitnehmer.cpu.find("DurchRecordSet");
    // Both names must have a CPU time, and the raw one must be above zero since it is the divisor.
    // Otherwise the run counts as not measured.
    if (roh != zeitnehmer.cpu.end() && satz != zeitnehmer.cpu.end() && roh->second > 0) {
        const double verhaeltnis = satz->second / roh->second;
        std::printf("RecordSet / raw sqlite3_step: %.3f (limit 1.5)\n", verhaeltnis);
        // The limit itself still passes: 30 ms against 20 ms gives 1.5 and status 0. Above it the
        // status is 2, distinct from the 1 for unknown arguments.
        return verhaeltnis <= 1.5 ? 0 : 2;
    }
    return merix::bench::NichtGemessen();
}
