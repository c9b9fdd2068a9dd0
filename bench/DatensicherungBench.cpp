// The backup of the twenty-year shop and its restore into a fresh client
// file, each beside bare sqlite3 doing the same work: the raw backup reads the
// same rows into the same bytes, the raw restore inserts them through one
// prepared statement per table in one transaction. Each must reach at least
// half the raw speed (at most twice its time). Before anything is timed, a
// round trip is compared with the shop row for row.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QBuffer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "FesteAntwort.h"
#include "Rohpruefung.h"
#include "Shopkopie.h"
#include "Wechselrunden.h"
#include "Zeitnehmer.h"
#include "database/Datenbankschema.h"
#include "exchange/Datensicherung.h"
#include "platform/Binaerstrom.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"

namespace {

using namespace merix;

// The directory is made on the first call and removed with its contents when the program ends, so
// a file written by one step, such as programm.bup from the round trip, is still there for the
// benchmarks that read it.
QTemporaryDir& Ordner() {
    static QTemporaryDir ordner;
    return ordner;
}
QString Pfad(const char* name) {
    return Ordner().filePath(QString::fromLatin1(name));
}

// The backup file's encoding, written by hand into one buffer.
struct Rohpuffer {
    QFile& datei;
    QByteArray bytes;
    void Zahl16(qint16 wert) {
        // The bytes are laid out little-endian whatever the machine's own order, so 258 becomes 02
        // 01. RohEinspielen reads them back the same way.
        char b[2];
        qToLittleEndian(wert, b);
        bytes.append(b, 2);
    }
    void Zahl32(qint32 wert) {
        char b[4];
        qToLittleEndian(wert, b);
        bytes.append(b, 4);
    }
    void Zahl64(quint64 wert) {
        char b[8];
        qToLittleEndian(wert, b);
        bytes.append(b, 8);
    }
    // The length goes into a single byte, so a text here can have at most 255 bytes. It is used
    // for table and column names; values go through LString.
    void PString(const char* text, int laenge) {
        bytes.append(char(laenge));
        bytes.append(text, laenge);
    }
    void LString(const char* text, int laenge) {
        Zahl32(laenge);
        bytes.append(text, laenge);
        // Only values trigger a flush, once the buffer has grown past 64 KiB. Whatever is left at
        // the end stays in memory until the caller runs Leeren itself.
        if (bytes.size() > 65536) Leeren();
    }
    void Leeren() {
        bench::Verlangt(datei.write(bytes) == bytes.size(), "the raw file was not written");
        bytes.clear();
    }
};

// Writes the tables one after another: name, column list, row count, then the rows. Counts stand
// before what they count, so each has to be known before its items go into the buffer.
void RohSichern(sqlite3* db, const QString& pfad) {
    QFile datei(pfad);
    bench::Verlangt(datei.open(QIODevice::WriteOnly), "the raw file did not open");
    Rohpuffer aus{datei, {}};
    // The one transaction holds all reads to the same state of the database, so a table's row
    // count and the rows read after it agree.
    bench::Geprueft(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
    QStringList tabellen;
    sqlite3_stmt* stmt = nullptr;
    // The underscore is escaped because LIKE would otherwise take it for any single character.
    // SQLite's own tables, whose names begin with sqlite_, are left out.
    bench::Geprueft(
        sqlite3_prepare_v2(db,
                           "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE "
                           "'sqlite\\_%' ESCAPE '\\' ORDER BY rowid",
                           -1, &stmt, nullptr));
    while (bench::Geprueft(sqlite3_step(stmt)) == SQLITE_ROW)
        tabellen << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    bench::Geprueft(sqlite3_finalize(stmt));
    // The file holds the index of the last table, not the number of tables: three tables give 2,
    // and none gives -1, on which the reader's loop does not run at all.
    aus.Zahl16(qint16(tabellen.size() - 1));
    for (const QString& tabelle : tabellen) {
        const QByteArray name = tabelle.toUtf8();
        aus.PString(name.constData(), int(name.size()));
        QByteArray spalten;
        int anzahl = 0;
        bench::Geprueft(sqlite3_prepare_v2(db, ("PRAGMA table_info(`" + name + "`)").constData(),
                                           -1, &stmt, nullptr));
        while (bench::Geprueft(sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* spalte = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            spalten.append(char(std::strlen(spalte)));
            spalten.append(spalte);
            // Each column entry is the name with its length byte, followed by a 16-bit code that
            // Typcode derives from the declared type.
            char b[2];
            qToLittleEndian(qint16(Typcode(QString::fromUtf8(
                                reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2))))),
                            b);
            spalten.append(b, 2);
            ++anzahl;
        }
        bench::Geprueft(sqlite3_finalize(stmt));
        aus.Zahl16(qint16(anzahl - 1));
        aus.bytes += spalten;
        bench::Geprueft(sqlite3_prepare_v2(db, ("select count(*) from `" + name + "`").constData(),
                                           -1, &stmt, nullptr));
        bench::Geprueft(sqlite3_step(stmt));
        const quint64 zeilen = quint64(sqlite3_column_int64(stmt, 0));
        bench::Geprueft(sqlite3_finalize(stmt));
        bench::Geprueft(sqlite3_prepare_v2(db, ("Select RowID,* from `" + name + "`").constData(),
                                           -1, &stmt, nullptr));
        const int felder = sqlite3_column_count(stmt);
        // Unlike the two counts before it, this one is written as it is, and it includes the row
        // id. A table of five columns has 4 as its last column index and 6 here.
        aus.Zahl16(qint16(felder));
        aus.Zahl64(zeilen);
        while (bench::Geprueft(sqlite3_step(stmt)) == SQLITE_ROW) {
            for (int feld = 0; feld < felder; ++feld) {
                // The field name is repeated in front of every value of every row, which is why
                // the reader can take its column names from the first row.
                const char* feldname = sqlite3_column_name(stmt, feld);
                aus.PString(feldname, int(std::strlen(feldname)));
                switch (sqlite3_column_type(stmt, feld)) {
                    case SQLITE_INTEGER: {
                        // Numbers are stored as decimal text: 42 becomes the length 2 in four
                        // bytes and then the two digits.
                        const QByteArray zahl =
                            QByteArray::number(sqlite3_column_int64(stmt, feld));
                        aus.LString(zahl.constData(), int(zahl.size()));
                        break;
                    }
                    case SQLITE_FLOAT: {
                        // The shortest form that still reads back as the same double is written,
                        // so 0.1 is stored as "0.1" and nothing is lost.
                        const QByteArray zahl = QByteArray::number(
                            sqlite3_column_double(stmt, feld), 'g', QLocale::FloatingPointShortest);
                        aus.LString(zahl.constData(), int(zahl.size()));
                        break;
                    }
                    case SQLITE_NULL:
                        aus.LString(nullptr, 0);
                        break;
                    default: {
                        // Texts and blobs both come out as raw bytes. The pointer is fetched
                        // before the length, so that the length belongs to the form just fetched.
                        const auto* daten =
                            static_cast<const char*>(sqlite3_column_blob(stmt, feld));
                        aus.LString(daten, sqlite3_column_bytes(stmt, feld));
                    }
                }
            }
        }
        bench::Geprueft(sqlite3_finalize(stmt));
    }
    bench::Geprueft(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    // Writes the rest that never reached the flush limit; without it the end of the file would be
    // missing.
    aus.Leeren();
}

// Reads the backup file and inserts every row as its texts (an empty one as
// NULL), in one transaction, into a client file that has every table.
void RohEinspielen(sqlite3* db, const QByteArray& inhalt) {
    // The cursor z moves through the whole content and is shared by the lambdas and the loops, so
    // every part has to be stepped over exactly, even when its value is not needed.
    const char* z = inhalt.constData();
    auto zahl16 = [&z] {
        const qint16 w = qFromLittleEndian<qint16>(z);
        z += 2;
        return w;
    };
    auto pstring = [&z] {
        // The length byte is read as unsigned; as a signed char, a name of 200 bytes would get a
        // negative length.
        const int n = quint8(*z++);
        const QByteArray t(z, n);
        z += n;
        return t;
    };
    bench::Geprueft(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
    const int letzte = zahl16();
    for (int t = 0; t <= letzte; ++t) {
        const QByteArray tabelle = pstring();
        const int letzteSpalte = zahl16();
        for (int s = 0; s <= letzteSpalte; ++s) {
            // The column list is only skipped, name and two-byte type code, since the insert takes
            // its columns from the first row.
            pstring();
            z += 2;
        }
        const int felder = zahl16();
        const quint64 zeilen = qFromLittleEndian<quint64>(z);
        z += 8;
        // Rows already in the table would clash with the row ids about to be inserted.
        bench::Geprueft(sqlite3_exec(db, ("delete from `" + tabelle + "`").constData(), nullptr,
                                     nullptr, nullptr));
        // A null statement marks the first pass over the first row, which only collects names. For
        // fields RowID, a and b it builds "rowid,`a`,`b`" with the places "?,?,?".
        sqlite3_stmt* stmt = nullptr;
        for (quint64 zeile = 0; zeile < zeilen; ++zeile) {
            const char* zeilenanfang = z;
            QByteArray spalten;
            for (int feld = 0; feld < felder; ++feld) {
                const int n = quint8(*z++);
                // The first field is always named rowid, whatever name the file gives it, so that
                // rows keep their ids.
                if (!stmt) spalten += feld ? ",`" + QByteArray(z, n) + '`' : QByteArray("rowid");
                z += n;
                const qint32 laenge = qFromLittleEndian<qint32>(z);
                z += 4;
                if (stmt) {
                    // Values are bound as text, and the column's affinity turns "42" back into a
                    // number where the column is declared numeric. SQLITE_STATIC spares the copy,
                    // so the content must stay unchanged until the step is done.
                    if (laenge)
                        bench::Geprueft(
                            sqlite3_bind_text(stmt, feld + 1, z, laenge, SQLITE_STATIC));
                    else
                        bench::Geprueft(sqlite3_bind_null(stmt, feld + 1));
                }
                z += laenge;
            }
            if (!stmt) {
                // The first row names the columns; it is read again, bound.
                QByteArray platz = "?";
                for (int i = 1; i < felder; ++i) platz += ",?";
                bench::Geprueft(sqlite3_prepare_v2(
                    db,
                    ("insert into `" + tabelle + "` (" + spalten + ") values (" + platz + ")")
                        .constData(),
                    -1, &stmt, nullptr));
                z = zeilenanfang;
                // At row 0 this wraps round to the largest value, and the loop's increment brings
                // it back to 0. The wrap is well defined because the counter is unsigned.
                --zeile;
                continue;
            }
            bench::Geprueft(sqlite3_step(stmt));
            bench::Geprueft(sqlite3_reset(stmt));
        }
        // A table without rows never prepared a statement; finalizing a null pointer does nothing
        // and reports success.
        bench::Geprueft(sqlite3_finalize(stmt));
    }
    bench::Geprueft(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
}

}  // namespace

namespace {

// Without the create flag a missing file is an error instead of a new, empty database. The caller
// closes the handle.
sqlite3* RohOeffnenSchreibend(const QString& pfad) {
    sqlite3* db = nullptr;
    bench::Geprueft(
        sqlite3_open_v2(QFile::encodeName(pfad).constData(), &db, SQLITE_OPEN_READWRITE, nullptr));
    return db;
}

// Every row of a table in row id order, each value as the program reads it:
// numbers bit for bit, texts and blobs by their bytes, NULL and the empty
// text alike (the file cannot tell them apart).
QByteArray Zeilentext(RecordSet& satz) {
    QByteArray zeile;
    // Fields count from 1, and field 1 is the row id, which Gleich compares itself.
    for (int feld = 2; feld <= satz.FieldCount(); ++feld) {
        DatabaseField wert = satz.IdxField(feld);
        const QVariant v = wert.Value();
        if (v.metaType().id() == QMetaType::Double) {
            const double d = v.toDouble();
            zeile += "D" + QByteArray(reinterpret_cast<const char*>(&d), sizeof d);
        } else {
            zeile += "S" + wert.BlobValue();
        }
        // The separator keeps neighbouring values apart: without it, "ab" and "S" after it could
        // run together with other splits of the same bytes.
        zeile += '\x1f';
    }
    return zeile;
}

// Walks both tables in step by row id and stops at the first difference, naming the table on
// stderr. The table list comes from the shop, so a table found only in the copy is not looked at.
bool Gleich(SQLiteDatabase& shop, SQLiteDatabase& kopie) {
    for (const QString& tabelle : shop.TableNames()) {
        const QString sql = QStringLiteral("Select RowID,* from ") + SqlName(tabelle) +
                            QStringLiteral(" order by 1");
        auto a = shop.SQLSelect(sql);
        auto b = kopie.SQLSelect(sql);
        if (!a || !b) {
            std::fprintf(stderr, "%s: not readable\n", qPrintable(tabelle));
            return false;
        }
        qint64 zeilen = 0;
        for (; !a->AtEnd(); a->MoveNext(), b->MoveNext(), ++zeilen) {
            // The end of the copy is tested first, so no field is read from a record set that has
            // run out; a missing row counts as a difference.
            if (b->AtEnd() || a->IdxField(1).IntegerValue() != b->IdxField(1).IntegerValue() ||
                Zeilentext(*a) != Zeilentext(*b)) {
                std::fprintf(stderr, "%s: row %lld differs\n", qPrintable(tabelle),
                             static_cast<long long>(a->IdxField(1).IntegerValue()));
                return false;
            }
        }
        // The loop ends with the shop's rows, so anything still left in the copy is surplus.
        if (!b->AtEnd()) {
            std::fprintf(stderr, "%s: rows added\n", qPrintable(tabelle));
            return false;
        }
        std::printf("%-20s %lld rows equal\n", qPrintable(tabelle), static_cast<long long>(zeilen));
    }
    return true;
}

// A fresh client file under the name, closed.
void FrischeDatei(const QString& pfad) {
    Merixmodul::DatenbankSchliessen();
    Merixmodul::DatenbankschemaAnlegen(pfad);
}

void RohesSichern(benchmark::State& state) {
    // Opening and closing lie outside the timed loop; each pass writes the same file anew.
    sqlite3* db = RohOeffnenSchreibend(bench::Shopkopie::Holen().pfad);
    for (auto _ : state) RohSichern(db, Pfad("roh.bup"));
    bench::Geprueft(sqlite3_close(db));
}

void ProgrammSichern(benchmark::State& state) {
    if (!bench::AlsDatenbankOeffnen(state)) return;
    for (auto _ : state) {
        if (!Datensicherung::DateiSchreiben(Pfad("programm.bup"))) state.SkipWithError("Backup");
    }
    Merixmodul::DatenbankSchliessen();
}

void RohesEinspielen(benchmark::State& state) {
    QFile datei(Pfad("programm.bup"));
    bench::Verlangt(datei.open(QIODevice::ReadOnly), "the file did not open");
    // The backup comes from the program's own writer and is read once before the loop, so reading
    // it is not timed.
    const QByteArray inhalt = datei.readAll();
    for (auto _ : state) {
        state.PauseTiming();
        FrischeDatei(Pfad("roh.mxb"));
        sqlite3* db = RohOeffnenSchreibend(Pfad("roh.mxb"));
        state.ResumeTiming();
        RohEinspielen(db, inhalt);
        // Closing the database counts towards the measured time, as the timer is running again by
        // then.
        bench::Geprueft(sqlite3_close(db));
    }
}

void ProgrammEinspielen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // The program makes no new client file in place of the open one.
        Merixmodul::DatenbankSchliessen();
        // The new file is set as the program's database because Wiederherstellen is given only the
        // backup's path and restores into the open one.
        Merixmodul::DatenbankSetzen(Merixmodul::DatenbankschemaAnlegen(Pfad("neu.mxb")));
        state.ResumeTiming();
        if (!Datensicherung::Wiederherstellen(Pfad("programm.bup"))) state.SkipWithError("Restore");
    }
    Merixmodul::DatenbankSchliessen();
}

// The names of these four functions are the strings main passes to Laufen, so a rename has to be
// made in both places.
BENCHMARK(RohesSichern)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ProgrammSichern)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(RohesEinspielen)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ProgrammEinspielen)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

// Returns 1 when the setup fails and 2 when the round trip does; after that the measured goals
// decide the status.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    // The user confirms the question: the benchmark runs it on purpose.
    Dialogs::Install(std::make_shared<bench::FesteAntwort>(QuestionAnswer::Action));
    // The round trip first: a fast restore of the wrong rows is worth nothing.
    {
        auto shop = std::make_unique<SQLiteDatabase>(bench::Shopkopie::Holen().pfad);
        if (!shop->Connect()) return 1;
        Merixmodul::DatenbankSetzen(std::move(shop));
        // A round trip that fails is a missed goal, said as such.
        const auto verfehlt = [](const char* was) {
            std::printf("round trip of the shop's file: %s, missed\n", was);
            return 2;
        };
        if (!Datensicherung::DateiSchreiben(Pfad("programm.bup")))
            return verfehlt("the backup was not written");
        Merixmodul::DatenbankSetzen(Merixmodul::DatenbankschemaAnlegen(Pfad("neu.mxb")));
        if (!Datensicherung::Wiederherstellen(Pfad("programm.bup")))
            return verfehlt("the restore failed");
        // The program's own connection now belongs to the restored file, so the shop is opened a
        // second time for the comparison.
        SQLiteDatabase vorlage(bench::Shopkopie::Holen().pfad);
        if (!vorlage.Connect()) return 1;
        if (!Gleich(vorlage, *Merixmodul::Datenbank()))
            return verfehlt("the restored rows differ from the shop's");
        std::printf("round trip of the shop's file: the restored rows equal the shop's\n");
        // Both benchmark sides open their databases themselves, so the program's is closed before
        // they start.
        Merixmodul::DatenbankSchliessen();
    }

    // Real time: both sides wait for the same disk. Each side beside its raw
    // one in alternating pairs, so that what else the machine does weighs on
    // both runs of a pair alike; the median of the pairs' ratios is judged.
    constexpr int kPaare = 3;
    using bench::Wechselpaare;
    Wechselpaare sichern;
    Wechselpaare einspielen;
    // If the backup pairs do not run, the restore pairs are not started, and no goal is judged.
    const bool gelaufen = sichern.Laufen("ProgrammSichern", "RohesSichern", kPaare) &&
                          einspielen.Laufen("ProgrammEinspielen", "RohesEinspielen", kPaare);
    benchmark::Shutdown();
    if (!gelaufen) return bench::NichtGemessen();
    bench::Ziele ziele;
    // Each ratio is the program's time over the raw time: 180 ms against 100 ms gives 1.8 and
    // meets the limit of 2, while 220 ms gives 2.2 and misses it.
    for (const auto& [was, paare] :
         {std::pair<const char*, const Wechselpaare*>{"backup", &sichern},
          std::pair<const char*, const Wechselpaare*>{"restore", &einspielen}}) {
        std::printf("%s: %.0f ms, raw %.0f ms (medians of %d alternating pairs)\n", was,
                    Wechselpaare::Median(paare->echt.pruefling),
                    Wechselpaare::Median(paare->echt.mass), kPaare);
        // At least half the raw speed: at most twice its time.
        ziele.Hoechstens(
            (std::string(was) + " / raw, median of the pairs' ratios (real time)").c_str(),
            Wechselpaare::Median(paare->echt.verhaeltnisse), 2);
    }
    return ziele.Status();
}
