// Importing a shop's customer list: 10,000 customers with two numbers each,
// read from a Windows-1252 CSV file, split into fields and stored one unit of
// work per customer (existence check, customer, main contact, numbers,
// display name, commit) into a copy of the client database of a shop with
// twenty years of history. Beside it bare sqlite3 calls insert the same rows,
// one commit per customer, into the same file; the ratio shows what reading
// the file, the records and the checks add to the disk's own work.
//
// Goal: at most 2 times the raw inserts.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QByteArray>
#include <QString>
#include <cstdio>

#include "Rohpruefung.h"
#include "Schreibshop.h"
#include "Zeitnehmer.h"
#include "exchange/Kundenimport.h"
#include "exchange/Kundenimportdatei.h"
#include "platform/Textkodierung.h"

namespace {

using namespace merix;

constexpr int kKunden = 10000;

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

void Importieren(benchmark::State& state) {
    if (!Shop().Bereit(state)) return;
    const QByteArray datei = Kundenliste(QStringLiteral("IMP-"));
    int importiert = 0;
    for (auto _ : state) {
        const Kundenimport::Importtabelle tabelle = Kundenimport::Zerlegen(datei, Einstellungen());
        importiert = Kundenimport::KundenImportieren(kZiele, tabelle.Datensaetze, false).Importiert;
    }
    if (importiert != kKunden) state.SkipWithError("not every customer was stored");
    state.counters["Kunden"] = importiert;
}
BENCHMARK(Importieren)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The same rows of other numbers, prepared once and bound per customer.
void RohesSqlite(benchmark::State& state) {
    if (!Shop().Bereit(state)) return;
    const Kundenimport::Importtabelle tabelle =
        Kundenimport::Zerlegen(Kundenliste(QStringLiteral("ROH-")), Einstellungen());
    sqlite3* db = Shop().Roh();
    sqlite3_stmt* naechste = nullptr;
    bench::Geprueft(sqlite3_prepare_v2(db, "Select ifnull(max(APID), 0) + 1 from Ansprechpartner",
                                       -1, &naechste, nullptr));
    bench::Geprueft(sqlite3_step(naechste));
    qint64 apid = sqlite3_column_int64(naechste, 0);
    bench::Geprueft(sqlite3_finalize(naechste));
    sqlite3_stmt* kunde = nullptr;
    sqlite3_stmt* kontakt = nullptr;
    sqlite3_stmt* nummer = nullptr;
    bench::Geprueft(sqlite3_prepare_v2(
        db,
        "Insert into Kunden (KnNummer, KnFirma, KnStrasse, KnPLZ, KnOrt, KnAnzeige, "
        "KnAnlagedatum, KnLastChange) values (?, ?, ?, ?, ?, ?2, ?6, ?6)",
        -1, &kunde, nullptr));
    bench::Geprueft(
        sqlite3_prepare_v2(db,
                           "Insert into Ansprechpartner (APID, KnNummer, APMain, APFolge) values "
                           "(?, ?, 1, 0)",
                           -1, &kontakt, nullptr));
    bench::Geprueft(sqlite3_prepare_v2(
        db, "Insert into Nummern (NrNummer, NrArt, NrFolge, APID) values (?, ?, ?, ?)", -1, &nummer,
        nullptr));
    const auto text = [](sqlite3_stmt* stmt, int stelle, const QString& wert) {
        const QByteArray utf8 = wert.toUtf8();
        bench::Geprueft(
            sqlite3_bind_text(stmt, stelle, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
    };
    bool gelungen = true;
    for (auto _ : state) {
        for (const QStringList& felder : tabelle.Datensaetze) {
            bench::Geprueft(sqlite3_exec(db, "Begin", nullptr, nullptr, nullptr));
            for (int s = 0; s < 5; ++s) text(kunde, s + 1, felder[s]);
            text(kunde, 6, QStringLiteral("2026-03-02 09:30:00"));
            gelungen = bench::Geprueft(sqlite3_step(kunde)) == SQLITE_DONE && gelungen;
            bench::Geprueft(sqlite3_reset(kunde));
            bench::Geprueft(sqlite3_bind_int64(kontakt, 1, apid));
            text(kontakt, 2, felder[0]);
            gelungen = bench::Geprueft(sqlite3_step(kontakt)) == SQLITE_DONE && gelungen;
            bench::Geprueft(sqlite3_reset(kontakt));
            for (int n = 0; n < 2; ++n) {
                text(nummer, 1, felder[5 + n]);
                text(nummer, 2, n == 0 ? QStringLiteral("Telefon") : QStringLiteral("Telefax"));
                bench::Geprueft(sqlite3_bind_int(nummer, 3, n + 1));
                bench::Geprueft(sqlite3_bind_int64(nummer, 4, apid));
                gelungen = bench::Geprueft(sqlite3_step(nummer)) == SQLITE_DONE && gelungen;
                bench::Geprueft(sqlite3_reset(nummer));
            }
            ++apid;
            gelungen =
                sqlite3_exec(db, "Commit", nullptr, nullptr, nullptr) == SQLITE_OK && gelungen;
        }
    }
    bench::Geprueft(sqlite3_finalize(kunde));
    bench::Geprueft(sqlite3_finalize(kontakt));
    bench::Geprueft(sqlite3_finalize(nummer));
    if (!gelungen) state.SkipWithError("a raw insert failed");
}
BENCHMARK(RohesSqlite)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    merix::bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    const double import = zeitnehmer.Echtzeit("Importieren");
    const double roh = zeitnehmer.Echtzeit("RohesSqlite");
    if (import < 0 || roh <= 0) return 1;
    const double verhaeltnis = import / roh;
    std::printf(
        "Importing %d customers: %.0f ms; raw sqlite3 %.0f ms; import / raw = %.2f (limit 2)\n",
        kKunden, import, roh, verhaeltnis);
    return verhaeltnis <= 2 ? 0 : 2;
}
