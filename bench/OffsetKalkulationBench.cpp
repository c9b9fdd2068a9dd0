// An offset costing with eight inks on each side rebuilt from its stored text
// with both unit prices read, as a position and the upgrade do: parse, load
// press and paper, then load every ink for each use while pricing. It must
// take well under 1 ms. Beside it the raw work underneath: pugixml's parse of
// the same text and the rows read straight through the sqlite3 API, for the
// ratio.

#include <benchmark/benchmark.h>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <pugixml.hpp>
#include <string>

#include "Rohpruefung.h"
#include "Wechselrunden.h"
#include "Zeitnehmer.h"
#include "costing/OffsetKalkulationsklasse.h"
#include "database/Datenbankschema.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "records/Formatverzeichnis.h"

namespace {

using namespace merix;

// The goal, and what the raw side takes on a quiet machine (about half a millisecond of
// CPU): the goal is judged beside the raw side as the ratio of their CPU
// times, which the load of the machine leaves.
constexpr double kZielUs = 1000;
constexpr double kRohRuhigUs = 500;

std::string Kalkulationstext() {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><OffsetKalkulation Auflage=\"5000\" "
        "Beschnittzugabe=\"3\" Endbreite=\"210\" Endhoehe=\"297\" Marge=\"35\" "
        "Markenzugabe=\"5\" Maschine=\"1\" Papier=\"1\" SeitenProBlatt=\"8\" Umfang=\"16\" "
        "EPverwenden=\"ja\" Autonutzen=\"ja\"><Bezeichnung>Katalog</Bezeichnung>";
    for (int slot = 0; slot < 8; ++slot)
        text += "<Druckfarbe SchoenID=\"" + std::to_string(slot + 1) +
                "\" Schoendeckung=\"40\" Nummer=\"" + std::to_string(slot) + "\" WiderID=\"" +
                std::to_string(slot + 1) + "\" Widerdeckung=\"30\"/>";
    return text + "</OffsetKalkulation>";
}

QTemporaryDir& Ordner() {
    static QTemporaryDir ordner;
    return ordner;
}

QString Datei() {
    return Ordner().filePath(QStringLiteral("offset.mxb"));
}

bool Anlegen() {
    auto db = Merixmodul::DatenbankschemaAnlegen(Datei());
    if (!db) return false;
    bool gut =
        db->SQLExecute(QStringLiteral(
            "Insert into OffsetMaschine (ODID,ODName,ODAuflagenstabilitaet,ODDruckeproStunde,"
            "ODEinrichtungspauschale,ODFarbwerke,ODPlattenpreis,ODPlattenZusatz,ODRuestzeit,"
            "ODPlattenruestzeit,ODStundenpreis,ODWendung) values "
            "(1,'Achtfarben',100000,12000,40,8,9,1,30,6,120,1)")) &&
        db->SQLExecute(QStringLiteral(
            "Insert into Papiere (PapID,PapName,PapGrammatur,PapPreis,PapMenge,PapVollpack,"
            "PapBreite,PapHoehe) values (1,'Bilderdruck',135,50,250,1,720,1020)"));
    for (int id = 1; id <= 8 && gut; ++id)
        gut = db->SQLExecute(
            QStringLiteral("Insert into OffsetFarben (OFID,OFName,OFMenge,OFPreis,OFReichweite) "
                           "values (%1,'Farbe %1',1000,30,2)")
                .arg(id));
    gut = gut && db->Commit();
    Merixmodul::DatenbankSetzen(std::move(db));
    Merixmodul::FormateLaden();
    return gut;
}

void DurchOffsetKalkulation(benchmark::State& state) {
    const QString text = QString::fromStdString(Kalkulationstext());
    for (auto _ : state) {
        OffsetKalkulationsklasse kalkulation(text);
        benchmark::DoNotOptimize(kalkulation.Einzelpreis(false));
        benchmark::DoNotOptimize(kalkulation.Einzelpreis(true));
    }
}

// The same rows the model reads: press and paper once, each of the sixteen
// ink slots once for each of the two prices.
void RohPugixmlSqlite(benchmark::State& state) {
    const std::string text = Kalkulationstext();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(Datei().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        state.SkipWithError("cannot open the file");
        bench::Geprueft(sqlite3_close(db));
        return;
    }
    sqlite3_stmt* presse = nullptr;
    sqlite3_stmt* papier = nullptr;
    sqlite3_stmt* farbe = nullptr;
    bench::Geprueft(
        sqlite3_prepare_v2(db, "select * from OffsetMaschine where ODID=?", -1, &presse, nullptr));
    bench::Geprueft(
        sqlite3_prepare_v2(db, "select * from Papiere where PapID=?", -1, &papier, nullptr));
    bench::Geprueft(
        sqlite3_prepare_v2(db, "select * from OffsetFarben where OFID=?", -1, &farbe, nullptr));
    const auto lesen = [](sqlite3_stmt* anweisung, long long id) {
        double summe = 0;
        bench::Geprueft(sqlite3_bind_int64(anweisung, 1, id));
        if (bench::Geprueft(sqlite3_step(anweisung)) == SQLITE_ROW)
            for (int spalte = 0; spalte < sqlite3_column_count(anweisung); ++spalte)
                summe += sqlite3_column_double(anweisung, spalte);
        bench::Geprueft(sqlite3_reset(anweisung));
        return summe;
    };
    for (auto _ : state) {
        pugi::xml_document dokument;
        bench::Verlangt(bool(dokument.load_string(text.c_str())), "the costing is no XML");
        const pugi::xml_node wurzel = dokument.document_element();
        double summe = lesen(presse, wurzel.attribute("Maschine").as_llong()) +
                       lesen(papier, wurzel.attribute("Papier").as_llong());
        for (int preis = 0; preis < 2; ++preis)
            for (const pugi::xml_node slot : wurzel.children("Druckfarbe"))
                summe += lesen(farbe, slot.attribute("SchoenID").as_llong()) +
                         lesen(farbe, slot.attribute("WiderID").as_llong());
        benchmark::DoNotOptimize(summe);
    }
    bench::Geprueft(sqlite3_finalize(presse));
    bench::Geprueft(sqlite3_finalize(papier));
    bench::Geprueft(sqlite3_finalize(farbe));
    bench::Geprueft(sqlite3_close(db));
}

BENCHMARK(RohPugixmlSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(DurchOffsetKalkulation)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!Anlegen()) {
        std::fprintf(stderr, "cannot make the costing's database\n");
        return 1;
    }
    // In alternating pairs: whatever else the machine does weighs on both
    // runs of a pair alike.
    constexpr int kPaare = 5;
    using merix::bench::Wechselpaare;
    Wechselpaare paare;
    const bool gelaufen = paare.Laufen("DurchOffsetKalkulation", "RohPugixmlSqlite", kPaare);
    benchmark::Shutdown();
    Merixmodul::DatenbankSchliessen();
    if (!gelaufen) return merix::bench::NichtGemessen();
    const double zeit = Wechselpaare::Median(paare.cpu.pruefling);
    const double roh = Wechselpaare::Median(paare.cpu.mass);
    std::printf("medians of %d alternating pairs, CPU time; the median of their ratios %.2f\n",
                kPaare, Wechselpaare::Median(paare.cpu.verhaeltnisse));
    merix::bench::Ziele ziele;
    ziele.Beiseite("OffsetKalkulationsklasse from text, both prices, beside raw pugixml + sqlite3",
                   zeit, roh, kZielUs, kRohRuhigUs, "us");
    return ziele.Status();
}
