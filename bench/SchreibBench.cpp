// Bulk writes through the connection against a bare prepared-statement loop
// over the same kind of file: 100,000 rows inserted in one unit of work, and
// the same rows updated by row id. Saving a document writes its groups and
// positions this way, and the transfer-file import writes whole tables; the
// connection must reach at least half of the raw throughput.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "Rohpruefung.h"
#include "Wechselrunden.h"
#include "Zeitnehmer.h"
#include "platform/SQLiteDatabase.h"

namespace {

using merix::DatabaseRecord;
using merix::SQLiteDatabase;

// Times the same row writes twice, once with bare sqlite3 calls and once through SQLiteDatabase,
// and turns the result into an exit code. The insert benchmarks build a fresh Leerdatei in every
// iteration with the clock stopped, while the two update benchmarks share the one file that
// GefuellteDatei fills. Both raw benchmarks hand their SQL and a binder to RoheSchleife; both
// insert benchmarks of the connection hand a per-row function to Einfuegen. main fills the shared
// file first, then runs each pair by its registered names and compares the CPU times.
constexpr int kZeilen = 100000;
// Share of raw throughput: 0.5 lets the connection use at most twice the CPU time of the raw loop.
constexpr double kMindestanteil = 0.5;

// PosNr is a plain column, not a primary key, so the updates address SQLite's implicit rowid. Rows
// inserted in order into the empty table get the rowids 1 to kZeilen, equal to their PosNr.
const char* const kTabelle =
    "create table Positionen (PosNr integer, PosBezeichnung Text, PosEinzelpreis Double, "
    "PosMenge Double, GrpID integer, PosAnmerkung Text)";

QString Bezeichnung(int i) {
    return QStringLiteral("Visitenkarten beidseitig 4/4-farbig, Auflage %1").arg(i);
}

// A new, empty file with the table; its folder goes with the object.
struct Leerdatei {
    // Must stay declared before pfad, whose initializer calls it.
    QTemporaryDir ordner;
    QString pfad = ordner.filePath(QStringLiteral("schreiben.mxb"));
    Leerdatei() {
        SQLiteDatabase db(pfad);
        db.CreateDatabaseFile();
        db.SQLExecute(QString::fromLatin1(kTabelle));
        db.Commit();
    }
};

// Expects exactly `erwartet` rows, so a lost or doubled insert spoils the run instead of yielding
// a figure. On false the benchmark is already marked as failed and the caller has to return at
// once.
bool Pruefen(benchmark::State& state, SQLiteDatabase& db, int erwartet) {
    if (db.SelectValue(QStringLiteral("select count(*) from Positionen")).toInt() == erwartet)
        return true;
    state.SkipWithError("rows missing");
    return false;
}

// One unit of work of `kZeilen` rows through one prepared statement, bound
// by `binden` for row i. The raw loop binds what the record API binds: the
// text as UTF-8, copied.
void RoheSchleife(sqlite3* db, const char* sql,
                  const std::function<void(sqlite3_stmt*, int)>& binden) {
    // Without an explicit transaction SQLite would commit after every single step.
    merix::bench::Geprueft(sqlite3_exec(db, "begin", nullptr, nullptr, nullptr));
    sqlite3_stmt* stmt = nullptr;
    merix::bench::Geprueft(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr));
    // Counting from 1 lets the update binder use i directly as the rowid.
    for (int i = 1; i <= kZeilen; ++i) {
        binden(stmt, i);
        merix::bench::Geprueft(sqlite3_step(stmt));
        // A stepped statement refuses new bindings until it is reset, so this has to come before
        // the next call of `binden`.
        merix::bench::Geprueft(sqlite3_reset(stmt));
    }
    // A statement left unfinalized would make the caller's sqlite3_close fail with SQLITE_BUSY.
    merix::bench::Geprueft(sqlite3_finalize(stmt));
    merix::bench::Geprueft(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr));
}

// `stelle` counts from 1, as sqlite3 does. The UTF-8 buffer dies on return, before the statement
// is stepped, hence SQLITE_TRANSIENT; with SQLITE_STATIC the step would read freed memory.
void BindText(sqlite3_stmt* stmt, int stelle, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    merix::bench::Geprueft(
        sqlite3_bind_text(stmt, stelle, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
}

void RohEinfuegen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Leerdatei datei;
        sqlite3* db = nullptr;
        merix::bench::Geprueft(sqlite3_open_v2(QFile::encodeName(datei.pfad).constData(), &db,
                                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                               nullptr));
        state.ResumeTiming();
        RoheSchleife(db,
                     "insert into Positionen (PosNr,PosBezeichnung,PosEinzelpreis,PosMenge,"
                     "GrpID,PosAnmerkung) values (?,?,?,?,?,?)",
                     [](sqlite3_stmt* stmt, int i) {
                         merix::bench::Geprueft(sqlite3_bind_int64(stmt, 1, i));
                         BindText(stmt, 2, Bezeichnung(i));
                         merix::bench::Geprueft(sqlite3_bind_double(stmt, 3, i * 0.37));
                         merix::bench::Geprueft(sqlite3_bind_double(stmt, 4, 500));
                         // Integer division puts four rows in a group: rows 4 to 7 get 1, while
                         // rows 1 to 3 get 0.
                         merix::bench::Geprueft(sqlite3_bind_int64(stmt, 5, i / 4));
                         // The literal outlives the statement, so no copy is needed; length 0
                         // stores an empty text, not NULL.
                         merix::bench::Geprueft(sqlite3_bind_text(stmt, 6, "", 0, SQLITE_STATIC));
                     });
        merix::bench::Geprueft(sqlite3_close(db));
    }
    state.SetItemsProcessed(state.iterations() * kZeilen);
}

// The same rows through the connection, one call per row.
void Einfuegen(benchmark::State& state, const std::function<void(SQLiteDatabase&, int)>& zeile) {
    for (auto _ : state) {
        state.PauseTiming();
        Leerdatei datei;
        SQLiteDatabase db(datei.pfad);
        db.Connect();
        state.ResumeTiming();
        // The timed work mirrors RoheSchleife: one std::function call per row on either side, then
        // a single commit.
        for (int i = 1; i <= kZeilen; ++i) zeile(db, i);
        db.Commit();
        // The counting query has no counterpart in the raw loop and is kept off the clock.
        state.PauseTiming();
        if (!Pruefen(state, db, kZeilen)) return;
        // The clock runs again while db and then datei are destroyed at the end of the body, just
        // as RohEinfuegen closes its handle and drops its folder on the clock.
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kZeilen);
}

void DurchSQLExecute(benchmark::State& state) {
    Einfuegen(state, [](SQLiteDatabase& db, int i) {
        // The SQL text is passed anew for every row, whereas the raw loop prepares once; what the
        // connection does per call is part of the figure.
        db.SQLExecute(QStringLiteral("insert into Positionen (PosNr,PosBezeichnung,"
                                     "PosEinzelpreis,PosMenge,GrpID,PosAnmerkung) values "
                                     "(?,?,?,?,?,?)"),
                      {i, Bezeichnung(i), i * 0.37, 500.0, i / 4, QString()});
    });
}

void DurchInsertRecord(benchmark::State& state) {
    Einfuegen(state, [](SQLiteDatabase& db, int i) {
        // Building the record, column names included, is timed as part of each row.
        DatabaseRecord zeile;
        zeile.IntegerColumn(QStringLiteral("PosNr"), i);
        zeile.Column(QStringLiteral("PosBezeichnung"), Bezeichnung(i));
        zeile.DoubleColumn(QStringLiteral("PosEinzelpreis"), i * 0.37);
        zeile.DoubleColumn(QStringLiteral("PosMenge"), 500);
        zeile.IntegerColumn(QStringLiteral("GrpID"), i / 4);
        zeile.Column(QStringLiteral("PosAnmerkung"), QString());
        db.InsertRecord(QStringLiteral("Positionen"), zeile);
    });
}

// The updates run on a file filled once; each run changes every row again.
const Leerdatei& GefuellteDatei() {
    static const Leerdatei datei = [] {
        Leerdatei neu;
        SQLiteDatabase db(neu.pfad);
        db.Connect();
        // The recursive query yields x from 1 up to the bound kZeilen in one statement; x = 100
        // gives 'Flyer 100', price 37, group 25. The insert names no columns and so depends on
        // their order in kTabelle.
        db.SQLExecute(
            QStringLiteral("with recursive n(x) as (select 1 union all select x+1 from n where "
                           "x<?) insert into Positionen select x, 'Flyer ' || x, x*0.37, 500, "
                           "x/4, '' from n"),
            {kZeilen});
        db.Commit();
        // The folder passes to the static object, so it lasts until the program ends and pfad
        // stays valid.
        return neu;
    }();
    return datei;
}

void RohAktualisieren(benchmark::State& state) {
    sqlite3* db = nullptr;
    merix::bench::Geprueft(sqlite3_open_v2(QFile::encodeName(GefuellteDatei().pfad).constData(),
                                           &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                           nullptr));
    int lauf = 0;
    for (auto _ : state) {
        ++lauf;
        RoheSchleife(db, "update Positionen set PosEinzelpreis=?, PosBezeichnung=? where rowid=?",
                     [lauf](sqlite3_stmt* stmt, int i) {
                         // Adding `lauf` gives every iteration new values: row 100 gets 42 and
                         // Auflage 101 in the first, 43 and Auflage 102 in the second.
                         // DurchSQLExecuteAktualisieren uses the same formulas, and the two must
                         // stay alike.
                         merix::bench::Geprueft(sqlite3_bind_double(stmt, 1, i * 0.41 + lauf));
                         BindText(stmt, 2, Bezeichnung(i + lauf));
                         merix::bench::Geprueft(sqlite3_bind_int64(stmt, 3, i));
                     });
    }
    merix::bench::Geprueft(sqlite3_close(db));
    state.SetItemsProcessed(state.iterations() * kZeilen);
}

void DurchSQLExecuteAktualisieren(benchmark::State& state) {
    SQLiteDatabase db(GefuellteDatei().pfad);
    db.Connect();
    int lauf = 0;
    for (auto _ : state) {
        ++lauf;
        for (int i = 1; i <= kZeilen; ++i)
            db.SQLExecute(QStringLiteral("update Positionen set PosEinzelpreis=?, "
                                         "PosBezeichnung=? where rowid=?"),
                          {i * 0.41 + lauf, Bezeichnung(i + lauf), i});
        // Committed inside the timed loop, since RoheSchleife commits there too.
        db.Commit();
    }
    state.SetItemsProcessed(state.iterations() * kZeilen);
}

// The function names become the benchmark names that main looks up as strings, so a renaming has
// to be made in both places.
BENCHMARK(RohEinfuegen)->Unit(benchmark::kMillisecond);
BENCHMARK(DurchSQLExecute)->Unit(benchmark::kMillisecond);
BENCHMARK(DurchInsertRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(RohAktualisieren)->Unit(benchmark::kMillisecond);
BENCHMARK(DurchSQLExecuteAktualisieren)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Fills the file before the first pair runs; later calls just return the same object.
    GefuellteDatei();
    // Throughput against raw: the raw loop's time over ours, as the median of
    // alternating pairs of their CPU times; the real times follow whatever
    // else the machine runs, and both sides wait for the same single commit.
    struct Vergleich {
        const char* roh;
        const char* eigen;
        const char* text;
    };
    const Vergleich vergleiche[] = {
        {"RohEinfuegen", "DurchSQLExecute", "insert through SQLExecute"},
        {"RohEinfuegen", "DurchInsertRecord", "insert through InsertRecord"},
        {"RohAktualisieren", "DurchSQLExecuteAktualisieren", "update by rowid through SQLExecute"},
    };
    constexpr int kPaare = 5;
    int ergebnis = 0;
    for (const Vergleich& v : vergleiche) {
        merix::bench::Wechselpaare paare;
        if (!paare.Laufen(v.eigen, v.roh, kPaare)) return merix::bench::NichtGemessen(v.eigen);
        using merix::bench::Wechselpaare;
        // The ratios are own time over raw time, so the share is their inverse: a median of 1.25
        // gives 0.8, printed as 80 %.
        const double anteil = 1 / Wechselpaare::Median(paare.cpu.verhaeltnisse);
        std::printf(
            "%s: %.0f %% of raw throughput, CPU time (at least %.0f %%); real time %.0f %%, "
            "medians of %d alternating pairs\n",
            v.text, anteil * 100, kMindestanteil * 100,
            100 / Wechselpaare::Median(paare.echt.verhaeltnisse), kPaare);
        // A missed goal is only noted, so the remaining comparisons still run and print before the
        // program ends with 2.
        if (anteil < kMindestanteil) ergebnis = 2;
    }
    benchmark::Shutdown();
    return ergebnis;
}
