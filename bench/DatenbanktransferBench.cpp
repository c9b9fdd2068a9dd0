// The transfer file of the twenty-year shop, exported and imported into a
// fresh client file, each beside bare sqlite3 doing the same work: the raw
// export walks the same queries into the same bytes, the raw import inserts
// the rows through one prepared statement per table in one transaction. Each
// must reach at least half the raw speed (at most twice its time). Before
// anything is timed, the raw export must give the program's bytes.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "FesteAntwort.h"
#include "Rohpruefung.h"
#include "Shopkopie.h"
#include "Zeitnehmer.h"
#include "database/Datenbankschema.h"
#include "exchange/Datenbanktransfer.h"
#include "exchange/Transferlayout.h"
#include "platform/Binaerstrom.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"

namespace {

using namespace merix;
using Transferlayout::Form;

// Made on first use and shared by the benchmarks and main: the imports read the programm.mxt that
// an earlier export left here. QTemporaryDir removes the directory with its contents when the
// program ends.
QTemporaryDir& Ordner() {
    static QTemporaryDir ordner;
    return ordner;
}
QString Pfad(const char* name) {
    return Ordner().filePath(QString::fromLatin1(name));
}

// What the file carries in a whole-number column, read with SQLite alone: a
// fraction rounded half away from zero, and a 'true' text (a flag the
// program wrote) as 1.
qint64 RohGanzzahl(sqlite3_stmt* stmt, int i) {
    // The type is asked before the value is read as a number: after a conversion SQLite leaves the
    // result of sqlite3_column_type undefined.
    const bool text = sqlite3_column_type(stmt, i) == SQLITE_TEXT;
    const bool wahr =
        text && qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)), "true") == 0;
    const qint64 ganz = sqlite3_column_int64(stmt, i);
    const double zahl = sqlite3_column_double(stmt, i);
    // 2.5 reads as ganz 2 and zahl 2.5, so it is rounded to 3, and -2.5 to -3. The bound of 9.0e18
    // keeps llround within 64 bits; anything beyond takes SQLite's own integer conversion.
    if (zahl != double(ganz) && std::isfinite(zahl) && std::fabs(zahl) < 9.0e18)
        return qint64(std::llround(zahl));
    // The text 'true' converts to 0 in SQLite, so only a zero needs the second look; NULL stays 0.
    return ganz == 0 && wahr ? 1 : ganz;
}

// Collects the output in memory and writes it to the file in large pieces. It only refers to the
// QFile, which must outlive it, and it has no destructor that writes the rest: whoever fills it
// must call Leeren at the end.
struct Rohpuffer {
    QFile& datei;
    QByteArray bytes;
    // The width in the file is the size of T, so callers choose it by their cast: qint32 gives
    // four bytes, quint64 eight. The byte order is little-endian on every machine.
    template <typename T>
    void Zahl(T wert) {
        char b[sizeof(T)];
        qToLittleEndian(wert, b);
        bytes.append(b, sizeof(T));
    }
    // The length goes before the bytes, in one byte when kurz is set (so at most 255) and
    // otherwise in four. A null pointer with length 0 writes the length alone.
    void Text(const void* daten, int laenge, bool kurz) {
        if (kurz)
            bytes.append(char(laenge));
        else
            Zahl(qint32(laenge));
        bytes.append(static_cast<const char*>(daten), laenge);
        // Only texts check the fill level; numbers and flags may push the buffer past 65536 until
        // the next text comes.
        if (bytes.size() > 65536) Leeren();
    }
    void Leeren() {
        bench::Verlangt(datei.write(bytes) == bytes.size(), "the raw file was not written");
        bytes.clear();
    }
};

// Writes a header of 32 bytes and then, for each table of the layout, its name, its row count and
// its rows with the fields in the layout's order.
void RohExportieren(sqlite3* db, const QString& pfad) {
    QFile datei(pfad);
    bench::Verlangt(datei.open(QIODevice::WriteOnly), "the raw file did not open");
    Rohpuffer aus{datei, {}};
    // One read transaction around everything: the count written ahead of a table's rows comes from
    // a separate query and must still fit the rows that follow.
    bench::Geprueft(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
    // One length byte, 23 bytes of text and 8 bytes for the time make 32, the offset at which
    // RohImportieren starts and main begins its comparison. The time is left at zero.
    aus.Text(Datenbanktransfer::kKopf, 23, true);
    aus.Zahl(quint64(0));
    for (const auto& block : Transferlayout::kBloecke) {
        aus.Text(block.Tabelle, int(std::strlen(block.Tabelle)), true);
        sqlite3_stmt* stmt = nullptr;
        const QByteArray name(block.Tabelle);
        bench::Geprueft(sqlite3_prepare_v2(db, ("select count(*) from `" + name + "`").constData(),
                                           -1, &stmt, nullptr));
        bench::Geprueft(sqlite3_step(stmt));
        aus.Zahl(qint32(sqlite3_column_int64(stmt, 0)));
        bench::Geprueft(sqlite3_finalize(stmt));
        bench::Geprueft(sqlite3_prepare_v2(
            db,
            ((block.MitZeilennummer ? "Select rowID,* from `" : "Select * from `") + name + "`")
                .constData(),
            -1, &stmt, nullptr));
        // With the row number selected first, the table's own columns begin at index 1. The search
        // skips index 0 so that the row id is not taken for a listed column.
        const int erste = block.MitZeilennummer ? 1 : 0;
        // For each column of the layout, its place in the select, found by name without regard to
        // case, since the table may order its columns differently. Entry k here belongs to
        // block.Spalten[k], which holds only if the table has every listed column.
        std::vector<int> stellen;
        for (const auto& spalte : block.Spalten)
            for (int i = erste; i < sqlite3_column_count(stmt); ++i)
                if (qstricmp(sqlite3_column_name(stmt, i), spalte.Name) == 0) {
                    stellen.push_back(i);
                    break;
                }
        while (bench::Geprueft(sqlite3_step(stmt)) == SQLITE_ROW) {
            if (block.MitZeilennummer) aus.Zahl(quint64(sqlite3_column_int64(stmt, 0)));
            for (size_t k = 0; k < stellen.size(); ++k) {
                const int i = stellen[k];
                switch (block.Spalten[k].Art) {
                    case Form::UInt64:
                        aus.Zahl(quint64(RohGanzzahl(stmt, i)));
                        break;
                    case Form::Int32:
                        aus.Zahl(qint32(RohGanzzahl(stmt, i)));
                        break;
                    case Form::Double: {
                        // The bit pattern is written, not a rounded text, so the number comes back
                        // exactly; NULL gives 0.0.
                        const double d = sqlite3_column_double(stmt, i);
                        quint64 bits;
                        std::memcpy(&bits, &d, 8);
                        aus.Zahl(bits);
                        break;
                    }
                    case Form::Boolean: {
                        // Read as text, so the number 1 and the text '1' both count as set, as
                        // does 'true' in lower case. NULL and everything else give 0.
                        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                        aus.bytes.append(
                            char(t && (std::strcmp(t, "1") == 0 || std::strcmp(t, "true") == 0)));
                        break;
                    }
                    case Form::ZahlAlsBoolean:
                        // Here the number decides: 2 gives 1, while a text such as 'true' converts
                        // to 0 and gives 0.
                        aus.bytes.append(char(sqlite3_column_int64(stmt, i) != 0));
                        break;
                    default: {
                        // The blob is fetched before its length, because the fetch may convert the
                        // value and sqlite3_column_bytes must measure the converted form. NULL and
                        // an empty value look alike in the file: a length of 0.
                        const void* daten = sqlite3_column_blob(stmt, i);
                        aus.Text(daten, sqlite3_column_bytes(stmt, i),
                                 block.Spalten[k].Art == Form::PString);
                    }
                }
            }
        }
        bench::Geprueft(sqlite3_finalize(stmt));
    }
    bench::Geprueft(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    // What has gathered since the last flush is still in memory and would otherwise be missing
    // from the file.
    aus.Leeren();
}

// Reads the transfer file, trusting it, and inserts every row in one
// transaction.
void RohImportieren(sqlite3* db, const QByteArray& inhalt) {
    // Skips the header: 1 + 23 + 8 bytes.
    const char* z = inhalt.constData() + 32;
    const char* ende = inhalt.constData() + inhalt.size();
    bench::Geprueft(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
    while (z < ende) {
        // Through quint8, as a plain char may be signed and a length above 127 would turn
        // negative.
        const int n = quint8(*z++);
        const QByteArray tabelle(z, n);
        z += n;
        const qint32 zeilen = qFromLittleEndian<qint32>(z);
        z += 4;
        // The name must be one of the layout's tables, for block is used without a check from here
        // on.
        const Transferlayout::Block* block = nullptr;
        for (const auto& b : Transferlayout::kBloecke)
            if (tabelle == b.Tabelle) block = &b;
        // Rows already in the table go first, so that inserted row ids cannot collide with them.
        bench::Geprueft(sqlite3_exec(db, ("delete from `" + tabelle + "`").constData(), nullptr,
                                     nullptr, nullptr));
        // Columns A and B give "rowid,`A`,`B`" with "?,?,?" when the row number is carried,
        // otherwise "`A`,`B`" with "?,?". Parameters therefore stand in the order in which the
        // file holds the fields.
        QByteArray spalten = block->MitZeilennummer ? "rowid" : "";
        QByteArray platz = block->MitZeilennummer ? "?" : "";
        for (const auto& s : block->Spalten) {
            spalten += (spalten.isEmpty() ? "`" : ",`") + QByteArray(s.Name) + '`';
            platz += platz.isEmpty() ? "?" : ",?";
        }
        sqlite3_stmt* stmt = nullptr;
        bench::Geprueft(sqlite3_prepare_v2(
            db,
            ("insert into `" + tabelle + "` (" + spalten + ") values (" + platz + ")").constData(),
            -1, &stmt, nullptr));
        for (qint32 zeile = 0; zeile < zeilen; ++zeile) {
            int p = 1;
            if (block->MitZeilennummer) {
                bench::Geprueft(sqlite3_bind_int64(stmt, p++, qFromLittleEndian<qint64>(z)));
                z += 8;
            }
            for (const auto& s : block->Spalten) {
                switch (s.Art) {
                    case Form::UInt64:
                        // The file's unsigned value is taken as signed with the same bits: a -1
                        // that was exported as all ones becomes -1 again.
                        bench::Geprueft(sqlite3_bind_int64(stmt, p, qFromLittleEndian<qint64>(z)));
                        z += 8;
                        break;
                    case Form::Int32:
                        bench::Geprueft(sqlite3_bind_int64(stmt, p, qFromLittleEndian<qint32>(z)));
                        z += 4;
                        break;
                    case Form::Double: {
                        const quint64 bits = qFromLittleEndian<quint64>(z);
                        double d;
                        std::memcpy(&d, &bits, 8);
                        bench::Geprueft(sqlite3_bind_double(stmt, p, d));
                        z += 8;
                        break;
                    }
                    case Form::Boolean:
                    case Form::ZahlAlsBoolean:
                        bench::Geprueft(sqlite3_bind_int(stmt, p, *z++ != 0));
                        break;
                    case Form::PString: {
                        const int l = quint8(*z++);
                        // SQLITE_STATIC lets SQLite read straight from the file's bytes without a
                        // copy, so inhalt must stay unchanged until the statement has run.
                        bench::Geprueft(sqlite3_bind_text(stmt, p, z, l, SQLITE_STATIC));
                        z += l;
                        break;
                    }
                    case Form::Text:
                    case Form::Blob: {
                        const qint32 l = qFromLittleEndian<qint32>(z);
                        z += 4;
                        // An empty Blob becomes NULL but an empty Text stays an empty string: z is
                        // not null, so binding it with length 0 does not mean NULL.
                        if (l == 0 && s.Art == Form::Blob)
                            bench::Geprueft(sqlite3_bind_null(stmt, p));
                        else
                            bench::Geprueft(sqlite3_bind_text(stmt, p, z, l, SQLITE_STATIC));
                        z += l;
                    }
                }
                ++p;
            }
            bench::Geprueft(sqlite3_step(stmt));
            // A statement must be reset before it can be bound again. The old values need no
            // clearing, since the next row binds every parameter anew.
            bench::Geprueft(sqlite3_reset(stmt));
        }
        bench::Geprueft(sqlite3_finalize(stmt));
    }
    // A single commit for all tables spares the cost of a transaction per row.
    bench::Geprueft(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
}

// Without SQLITE_OPEN_CREATE a missing file is an error instead of a new, empty database. The
// caller closes the handle.
sqlite3* RohOeffnen(const QString& pfad) {
    sqlite3* db = nullptr;
    bench::Geprueft(
        sqlite3_open_v2(QFile::encodeName(pfad).constData(), &db, SQLITE_OPEN_READWRITE, nullptr));
    return db;
}

QByteArray Lesen(const QString& pfad) {
    QFile datei(pfad);
    bench::Verlangt(datei.open(QIODevice::ReadOnly), "the file did not open");
    return datei.readAll();
}

// The program's database is closed before the file is removed, as it may be this one. The result
// of DatenbankschemaAnlegen is dropped, since the raw import opens the file through its own
// handle.
void FrischeDatei(const QString& pfad) {
    Merixmodul::DatenbankSchliessen();
    QFile::remove(pfad);
    Merixmodul::DatenbankschemaAnlegen(pfad);
}

// Opening and closing lie outside the loop, so only the export itself is timed, and the second
// iteration finds the connection's cache already filled.
void RohesExportieren(benchmark::State& state) {
    sqlite3* db = RohOeffnen(bench::Shopkopie::Holen().pfad);
    for (auto _ : state) RohExportieren(db, Pfad("roh.mxt"));
    bench::Geprueft(sqlite3_close(db));
}

// Writes programm.mxt anew, the file both imports then read. The database is closed afterwards so
// that the shop copy does not stay open as the program's database.
void ProgrammExportieren(benchmark::State& state) {
    if (!bench::AlsDatenbankOeffnen(state)) return;
    for (auto _ : state) {
        if (!Datenbanktransfer::DateiSchreiben(Pfad("programm.mxt"))) state.SkipWithError("Export");
    }
    Merixmodul::DatenbankSchliessen();
}

void RohesImportieren(benchmark::State& state) {
    const QByteArray inhalt = Lesen(Pfad("programm.mxt"));
    for (auto _ : state) {
        state.PauseTiming();
        FrischeDatei(Pfad("roh.mxb"));
        sqlite3* db = RohOeffnen(Pfad("roh.mxb"));
        state.ResumeTiming();
        RohImportieren(db, inhalt);
        // Closed within the iteration, because the next one deletes the file and creates it again.
        bench::Geprueft(sqlite3_close(db));
    }
}

void ProgrammImportieren(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Merixmodul::DatenbankSchliessen();
        QFile::remove(Pfad("neu.mxb"));
        // Here the new database is kept and made the program's own: Einlesen is given only the
        // path of the transfer file and imports into the open database.
        Merixmodul::DatenbankSetzen(Merixmodul::DatenbankschemaAnlegen(Pfad("neu.mxb")));
        state.ResumeTiming();
        if (!Datenbanktransfer::Einlesen(Pfad("programm.mxt"))) state.SkipWithError("Import");
    }
    Merixmodul::DatenbankSchliessen();
}

// Benchmarks run in the order of registration, exports before imports. The fixed count of 2
// replaces the library's own search for a number of iterations, and main asks for the times by
// these function names.
BENCHMARK(RohesExportieren)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ProgrammExportieren)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(RohesImportieren)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ProgrammImportieren)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

// Returns 0 when both goals are met; 1 for unknown arguments, a shop that does not connect or a
// missing time; 2 when the check export fails, the bytes differ or a goal is missed.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The user confirms the question: the benchmark runs it on purpose.
    Dialogs::Install(std::make_shared<bench::FesteAntwort>(QuestionAnswer::Action));

    // The raw side must do the same work: its bytes are the program's, the
    // header time aside.
    {
        auto shop = std::make_unique<SQLiteDatabase>(bench::Shopkopie::Holen().pfad);
        if (!shop->Connect()) return 1;
        Merixmodul::DatenbankSetzen(std::move(shop));
        if (!Datenbanktransfer::DateiSchreiben(Pfad("programm.mxt"))) return 2;
        // The program lets go of the shop copy before the raw handle opens the same file.
        Merixmodul::DatenbankSchliessen();
        sqlite3* db = RohOeffnen(bench::Shopkopie::Holen().pfad);
        RohExportieren(db, Pfad("roh.mxt"));
        bench::Geprueft(sqlite3_close(db));
        const QByteArray programm = Lesen(Pfad("programm.mxt"));
        const QByteArray roh = Lesen(Pfad("roh.mxt"));
        // The sizes are compared in full, the contents only from byte 32 on, after the header.
        if (programm.size() != roh.size() || programm.mid(32) != roh.mid(32)) {
            std::fprintf(stderr, "the raw export differs from the program's (%lld, %lld bytes)\n",
                         static_cast<long long>(programm.size()),
                         static_cast<long long>(roh.size()));
            return 2;
        }
        std::printf("transfer file: %lld bytes\n", static_cast<long long>(programm.size()));
    }

    bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    const double rohE = zeitnehmer.Echtzeit("RohesExportieren");
    const double e = zeitnehmer.Echtzeit("ProgrammExportieren");
    const double rohI = zeitnehmer.Echtzeit("RohesImportieren");
    const double i = zeitnehmer.Echtzeit("ProgrammImportieren");
    // A time that is not positive means a benchmark gave no result; leaving here also keeps the
    // divisions below from dividing by zero.
    if (rohE <= 0 || e <= 0 || rohI <= 0 || i <= 0) return 1;
    // Speed is raw time over program time: 500 ms beside 400 ms raw gives 80 %. The goal of 50 %
    // is the same limit as the factor 2 in the return value.
    std::printf("export: %.0f ms, raw %.0f ms, speed %.0f %% of raw (goal 50 %%)\n", e, rohE,
                100 * rohE / e);
    std::printf("import: %.0f ms, raw %.0f ms, speed %.0f %% of raw (goal 50 %%)\n", i, rohI,
                100 * rohI / i);
    return (e <= 2 * rohE && i <= 2 * rohI) ? 0 : 2;
}
