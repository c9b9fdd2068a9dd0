// A toner costing rebuilt from its stored text with both unit prices read, as
// a position does for every costed job it takes over and the upgrade does for
// every stored one: parse, load machine and paper, recalculate, price. It
// must take well under 1 ms. Beside it the raw work underneath: pugixml's
// parse of the same text and the two rows read straight through the sqlite3
// API, for the ratio.

#include <benchmark/benchmark.h>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <pugixml.hpp>
#include <string>

#include "Rohpruefung.h"
#include "Zeitnehmer.h"
#include "costing/Kalkulationsklasse.h"
#include "database/Datenbankschema.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "records/Formatverzeichnis.h"

namespace {

using namespace merix;

// The goal, and what the raw side takes on a quiet machine (about 50 us of
// CPU): the goal is judged beside the raw side as the ratio of their CPU
// times, which the load of the machine leaves.
constexpr double kZielUs = 1000;
constexpr double kRohRuhigUs = 50;

const char kKalkulation[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DigitaldruckKalkulation Auflage=\"1000\" "
    "Beschnittzugabe=\"3\" Endbreite=\"210\" Endhoehe=\"297\" Marge=\"35\" Markenzugabe=\"5\" "
    "Maschine=\"1\" Papier=\"1\" Schoendruck=\"4\" Widerdruck=\"4\" SeitenProBlatt=\"4\" "
    "Umfang=\"2\" EPverwenden=\"ja\" Autonutzen=\"ja\"><Bezeichnung>Flyer</Bezeichnung>"
    "</DigitaldruckKalkulation>";

QTemporaryDir& Ordner() {
    static QTemporaryDir ordner;
    return ordner;
}

QString Datei() {
    return Ordner().filePath(QStringLiteral("kalkulation.mxb"));
}

bool Anlegen() {
    auto db = Merixmodul::DatenbankschemaAnlegen(Datei());
    if (!db) return false;
    const bool gut =
        db->SQLExecute(QStringLiteral(
            "Insert into maschinen (msid,msname,msistfarbe,msfarbklicka3,msstundenpreis,"
            "mseinrichtung,mstempoliste) values (1,'Farbe 1',1,0.2,30,15,'3000'||char(9)||'0')")) &&
        db->SQLExecute(QStringLiteral(
            "Insert into Papiere (PapID,PapName,PapGrammatur,PapPreis,PapMenge,PapVollpack,"
            "PapBreite,PapHoehe) values (1,'Bilderdruck',135,50,250,1,320,450)")) &&
        db->Commit();
    Merixmodul::DatenbankSetzen(std::move(db));
    Merixmodul::FormateLaden();
    return gut;
}

void DurchKalkulationsklasse(benchmark::State& state) {
    const QString text = QString::fromUtf8(kKalkulation);
    for (auto _ : state) {
        Kalkulationsklasse kalkulation(text);
        benchmark::DoNotOptimize(kalkulation.Einzelpreis(false));
        benchmark::DoNotOptimize(kalkulation.Einzelpreis(true));
    }
}

void RohPugixmlSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(Datei().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        state.SkipWithError("cannot open the file");
        bench::Geprueft(sqlite3_close(db));
        return;
    }
    sqlite3_stmt* maschine = nullptr;
    sqlite3_stmt* papier = nullptr;
    bench::Geprueft(
        sqlite3_prepare_v2(db, "select * from maschinen where msid=?", -1, &maschine, nullptr));
    bench::Geprueft(
        sqlite3_prepare_v2(db, "select * from Papiere where PapID=?", -1, &papier, nullptr));
    for (auto _ : state) {
        pugi::xml_document dokument;
        bench::Verlangt(bool(dokument.load_string(kKalkulation)), "the costing is no XML");
        const pugi::xml_node wurzel = dokument.document_element();
        double summe = 0;
        for (sqlite3_stmt* anweisung : {maschine, papier}) {
            bench::Geprueft(
                sqlite3_bind_int64(anweisung, 1, wurzel.attribute("Maschine").as_llong()));
            if (bench::Geprueft(sqlite3_step(anweisung)) == SQLITE_ROW)
                for (int spalte = 0; spalte < sqlite3_column_count(anweisung); ++spalte)
                    summe += sqlite3_column_double(anweisung, spalte);
            bench::Geprueft(sqlite3_reset(anweisung));
        }
        benchmark::DoNotOptimize(summe);
    }
    bench::Geprueft(sqlite3_finalize(maschine));
    bench::Geprueft(sqlite3_finalize(papier));
    bench::Geprueft(sqlite3_close(db));
}

BENCHMARK(RohPugixmlSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(DurchKalkulationsklasse)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!Anlegen()) {
        std::fprintf(stderr, "cannot make the costing's database\n");
        return 1;
    }
    merix::bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    Merixmodul::DatenbankSchliessen();
    const double zeit = merix::bench::Zeit(zeitnehmer.cpu, "DurchKalkulationsklasse");
    const double roh = merix::bench::Zeit(zeitnehmer.cpu, "RohPugixmlSqlite");
    if (zeit < 0 || roh < 0) return merix::bench::NichtGemessen();
    merix::bench::Ziele ziele;
    ziele.Beiseite("Kalkulationsklasse from text, both prices, beside raw pugixml + sqlite3", zeit,
                   roh, kZielUs, kRohRuhigUs, "us");
    return ziele.Status();
}
