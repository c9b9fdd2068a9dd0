// Importing a large customer list: 100,000 customers with two numbers each,
// read from a Windows-1252 CSV file, split into fields and stored in one
// transaction, a savepoint per customer (existence check, customer, main
// contact, numbers), into a copy of the client database of a shop with
// twenty years of history. Beside it bare sqlite3 calls do the same: the
// existence check and the same rows, a savepoint per customer, one
// transaction, into the same file. The file lies on a memory disk where
// there is one (/dev/shm), as on a fast SSD: there a disk's flushes would
// hide the program's own work. Then the import runs on a thread, as the
// window runs it, while the program's connection reads customers one by one.
//
// Goals: the last 5,000 customers cost at most 1.3 times the first 5,000 (no
// statement may grow with the tables); the whole import at most 3 times the
// raw inserts (the records, their texts and bound values are the program's
// own work, which one commit per run no longer hides); and no read of the
// program's connection waits for the run: the longest takes at most a tenth
// of the run (it may wait for the commit, which writes the run's pages).

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QString>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "Schreibshop.h"
#include "Zeitnehmer.h"
#include "exchange/Kundenimport.h"
#include "exchange/Kundenimportdatei.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Textkodierung.h"

namespace {

using namespace merix;

constexpr int kKunden = 100000;
constexpr int kBlock = 5000;
constexpr double kZielWachstum = 1.3;
constexpr double kZielRoh = 3.0;
constexpr double kZielLesung = 0.1;

bench::Schreibshop& Shop() {
    static bench::Schreibshop shop;
    return shop;
}

Kundenimport::Leseeinstellungen Einstellungen() {
    Kundenimport::Leseeinstellungen einstellungen;
    einstellungen.Kodierung = Textkodierung::NachInternetName(u"windows-1252");
    einstellungen.Feldtrenner = QStringLiteral(";");
    einstellungen.Anfuehrungszeichen = true;
    return einstellungen;
}

// The list as a spreadsheet exports it: quotes only where a field needs them.
QByteArray Kundenliste(const QString& praefix) {
    QString text = QStringLiteral("Nr;Firma;Straße;PLZ;Ort;Telefon;Telefax\r\n");
    for (int i = 0; i < kKunden; ++i)
        text += QStringLiteral(
                    "%1%2;\"Müller; Söhne Druck %2\";Hauptstraße %2;%3;Würzburg;"
                    "0931 %2;0931 %2-9\r\n")
                    .arg(praefix)
                    .arg(i)
                    .arg(97000 + i % 1000);
    return Einstellungen().Kodierung->Encode(text);
}

const std::vector<QString> kZiele = {"KnNummer", "KnFirma",         "KnStrasse",      "KnPLZ",
                                     "KnOrt",    "Nummern:Telefon", "Nummern:Telefax"};

// The time of each block of kBlock customers, in ms, from the last import.
std::vector<double>& Bloecke() {
    static std::vector<double> bloecke;
    return bloecke;
}

void Importieren(benchmark::State& state) {
    if (!Shop().Bereit(state)) return;
    const QByteArray datei = Kundenliste(QStringLiteral("IMP-"));
    int importiert = 0;
    for (auto _ : state) {
        const Kundenimport::Importtabelle tabelle = Kundenimport::Zerlegen(datei, Einstellungen());
        Bloecke().clear();
        QElapsedTimer uhr;
        uhr.start();
        importiert = Kundenimport::KundenImportieren(
                         kZiele, tabelle.Datensaetze, false,
                         [&uhr](int datensatz) {
                             if (datensatz > 0 && datensatz % kBlock == 0) {
                                 Bloecke().push_back(double(uhr.nsecsElapsed()) / 1e6);
                                 uhr.restart();
                             }
                         })
                         .Importiert;
    }
    if (importiert != kKunden) state.SkipWithError("not every customer was stored");
    state.counters["Kunden"] = importiert;
}

// The same rows of other numbers, prepared once and bound per customer; every
// call's result is checked.
void RohesSqlite(benchmark::State& state) {
    if (!Shop().Bereit(state)) return;
    const Kundenimport::Importtabelle tabelle =
        Kundenimport::Zerlegen(Kundenliste(QStringLiteral("ROH-")), Einstellungen());
    sqlite3* db = Shop().Roh();
    if (!db) {
        state.SkipWithError("open");
        return;
    }
    bool gelungen = true;
    const auto vorbereiten = [&](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        gelungen = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && gelungen;
        return stmt;
    };
    sqlite3_stmt* naechste = vorbereiten("Select ifnull(max(APID), 0) + 1 from Ansprechpartner");
    gelungen = naechste && sqlite3_step(naechste) == SQLITE_ROW && gelungen;
    qint64 apid = naechste ? sqlite3_column_int64(naechste, 0) : 0;
    sqlite3_finalize(naechste);
    sqlite3_stmt* kunde = vorbereiten(
        "Insert into Kunden (KnNummer, KnFirma, KnStrasse, KnPLZ, KnOrt, KnAnzeige, "
        "KnAnlagedatum, KnLastChange) values (?, ?, ?, ?, ?, ?2, ?6, ?6)");
    sqlite3_stmt* kontakt = vorbereiten(
        "Insert into Ansprechpartner (APID, KnNummer, APMain, APFolge) values (?, ?, 1, 0)");
    sqlite3_stmt* nummer =
        vorbereiten("Insert into Nummern (NrNummer, NrArt, NrFolge, APID) values (?, ?, ?, ?)");
    // The import must ask each number whether it is stored: a raw import
    // would too.
    sqlite3_stmt* vorhanden = vorbereiten(
        "Select exists(Select 1 from Kunden where KnNummer = ?1 collate nocase), exists(Select 1 "
        "from Ansprechpartner where KnNummer = ?1 collate nocase)");
    if (!gelungen) {
        state.SkipWithError(sqlite3_errmsg(db));
        return;
    }
    const auto text = [&gelungen](sqlite3_stmt* stmt, int stelle, const QString& wert) {
        const QByteArray utf8 = wert.toUtf8();
        gelungen = sqlite3_bind_text(stmt, stelle, utf8.constData(), int(utf8.size()),
                                     SQLITE_TRANSIENT) == SQLITE_OK &&
                   gelungen;
    };
    const auto schritt = [&gelungen](sqlite3_stmt* stmt) {
        gelungen = sqlite3_step(stmt) == SQLITE_DONE && gelungen;
        gelungen = sqlite3_reset(stmt) == SQLITE_OK && gelungen;
    };
    const auto ausfuehren = [&gelungen, db](const char* sql) {
        gelungen = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK && gelungen;
    };
    for (auto _ : state) {
        ausfuehren("Begin immediate");
        for (const QStringList& felder : tabelle.Datensaetze) {
            text(vorhanden, 1, felder[0]);
            gelungen = sqlite3_step(vorhanden) == SQLITE_ROW &&
                       sqlite3_column_int(vorhanden, 0) == 0 && gelungen;
            gelungen = sqlite3_reset(vorhanden) == SQLITE_OK && gelungen;
            ausfuehren("Savepoint Datensatz");
            for (int s = 0; s < 5; ++s) text(kunde, s + 1, felder[s]);
            text(kunde, 6, QStringLiteral("2026-03-02 09:30:00"));
            schritt(kunde);
            gelungen = sqlite3_bind_int64(kontakt, 1, apid) == SQLITE_OK && gelungen;
            text(kontakt, 2, felder[0]);
            schritt(kontakt);
            for (int n = 0; n < 2; ++n) {
                text(nummer, 1, felder[5 + n]);
                text(nummer, 2, n == 0 ? QStringLiteral("Telefon") : QStringLiteral("Telefax"));
                gelungen = sqlite3_bind_int(nummer, 3, n + 1) == SQLITE_OK && gelungen;
                gelungen = sqlite3_bind_int64(nummer, 4, apid) == SQLITE_OK && gelungen;
                schritt(nummer);
            }
            ++apid;
            ausfuehren("Release Datensatz");
        }
        ausfuehren("Commit");
    }
    sqlite3_finalize(kunde);
    sqlite3_finalize(kontakt);
    sqlite3_finalize(nummer);
    sqlite3_finalize(vorhanden);
    if (!gelungen) state.SkipWithError("a raw call failed");
}

// The longest read of the program's connection (a customer by number, as an
// editor or a list reads one) while the import writes on its thread.
double& LaengsteLesung() {
    static double ms = -1;
    return ms;
}
double& Hintergrundlauf() {
    static double ms = -1;
    return ms;
}

void LesenWaehrendDesImports(benchmark::State& state) {
    if (!Shop().Bereit(state)) return;
    const Kundenimport::Importtabelle tabelle =
        Kundenimport::Zerlegen(Kundenliste(QStringLiteral("BG-")), Einstellungen());
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    for (auto _ : state) {
        std::atomic<bool> fertig{false};
        Kundenimport::Importergebnis ergebnis;
        QElapsedTimer gesamt;
        gesamt.start();
        std::thread lauf([&] {
            ergebnis = Kundenimport::ImportierenIn(datenbank->DatabaseFile(), kZiele,
                                                   tabelle.Datensaetze, false);
            fertig = true;
        });
        double laengste = 0;
        int lesungen = 0;
        bool gelesen = true;
        while (!fertig) {
            QElapsedTimer uhr;
            uhr.start();
            const QVariant wert = datenbank->SelectValue(
                QStringLiteral("Select KnAnzeige from Kunden where KnNummer = ?"),
                {QStringLiteral("IMP-%1").arg(lesungen % kKunden)});
            gelesen = gelesen && wert.isValid();
            (void)datenbank->Commit();
            laengste = std::max(laengste, double(uhr.nsecsElapsed()) / 1e6);
            ++lesungen;
        }
        lauf.join();
        Hintergrundlauf() = double(gesamt.nsecsElapsed()) / 1e6;
        LaengsteLesung() = laengste;
        state.counters["Lesungen"] = lesungen;
        if (!gelesen) state.SkipWithError("a read failed");
        if (ergebnis.Importiert != kKunden) state.SkipWithError("not every customer was stored");
    }
}

// The raw inserts first: the import then meets the larger tables.
BENCHMARK(RohesSqlite)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(Importieren)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(LesenWaehrendDesImports)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Before the shop is copied: its copy goes to the memory disk.
    if (QDir(QStringLiteral("/dev/shm")).exists()) qputenv("TMPDIR", "/dev/shm");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    merix::bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    const double import = zeitnehmer.Echtzeit("Importieren");
    const double roh = zeitnehmer.Echtzeit("RohesSqlite");
    if (import < 0 || roh <= 0 || Bloecke().size() < 2 || LaengsteLesung() < 0 ||
        Hintergrundlauf() <= 0)
        return 1;
    std::printf("Blocks of %d customers (ms):", kBlock);
    for (const double block : Bloecke()) std::printf(" %.0f", block);
    std::printf("\n");
    const double wachstum = Bloecke().back() / Bloecke().front();
    const double verhaeltnis = import / roh;
    std::printf(
        "Importing %d customers: %.0f ms; raw sqlite3 %.0f ms; import / raw = %.2f "
        "(goal %.1f)\n",
        kKunden, import, roh, verhaeltnis, kZielRoh);
    std::printf("Last block / first block = %.2f (goal %.1f)\n", wachstum, kZielWachstum);
    const double lesung = LaengsteLesung() / Hintergrundlauf();
    std::printf(
        "Longest read beside the import on its thread: %.1f ms of %.0f ms = %.3f (goal %.1f)\n",
        LaengsteLesung(), Hintergrundlauf(), lesung, kZielLesung);
    int ergebnis = 0;
    if (verhaeltnis > kZielRoh) {
        std::printf("Goal missed: the import must take at most %.1f times the raw inserts\n",
                    kZielRoh);
        ergebnis = 2;
    }
    if (wachstum > kZielWachstum) {
        std::printf("Goal missed: the last block must take at most %.1f times the first\n",
                    kZielWachstum);
        ergebnis = 2;
    }
    if (lesung > kZielLesung) {
        std::printf("Goal missed: a read beside the import must take at most %.1f of the run\n",
                    kZielLesung);
        ergebnis = 2;
    }
    return ergebnis;
}
