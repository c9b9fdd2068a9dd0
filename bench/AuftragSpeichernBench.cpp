// Saving a current order as the order editor does, on the client file of a
// shop with twenty years of history: the order's row written back in place
// by its row id, its groups and positions replaced, the offer it came from
// marked as ordered, in one unit of work. The order is the one with the most
// groups. It must take well under 100 ms: most of it goes to the text keys
// of the groups and the offer, which no index serves (their `like` ignores
// the letter case). Judged beside the same statements through bare sqlite3
// calls, run with them in alternating pairs so that the load of the machine
// cancels.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QByteArray>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Rohpruefung.h"
#include "Schreibshop.h"
#include "Wechselrunden.h"
#include "Zeitnehmer.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "records/Auftragsklasse.h"
#include "records/PositionsGruppenListenKlasse.h"

namespace {

using namespace merix;

constexpr int kPaare = 5;
// Within 100 ms, where bare sqlite3 takes about 55 ms of CPU time.
constexpr double kZielMs = 100;
constexpr double kRohRuhigMs = 55;

// The shop file with the order.
struct Shop : bench::Schreibshop {
    std::unique_ptr<Auftragsklasse> auftrag;

    Shop() {
        if (!fehlt.isEmpty() || datei.isEmpty()) return;
        const QString nummer =
            Merixmodul::OffeneDatenbank()
                .SelectValue(QStringLiteral(
                    "Select AufNummer from PosGruppen where AngID=0 and AufNummer in (Select "
                    "AufNummer from AktAuftraege where AufAngebot<>'') group by AufNummer order "
                    "by count(*) desc limit 1"))
                .toString();
        if (nummer.isEmpty()) {
            fehlt = QStringLiteral("no order with groups and an offer");
            return;
        }
        auftrag = std::make_unique<Auftragsklasse>(nullptr, nummer, 0);
        std::printf("Order %s: %lld groups\n", qPrintable(nummer),
                    static_cast<long long>(auftrag->Gruppen->Count()));
    }
};

Shop& Daten() {
    static Shop shop;
    return shop;
}

bool Bereit(benchmark::State& state) {
    return Daten().Bereit(state);
}

void Speichern(benchmark::State& state) {
    if (!Bereit(state)) return;
    Auftragsklasse& auftrag = *Daten().auftrag;
    for (auto _ : state) {
        auftrag.SetGeaendert(true);
        if (!auftrag.SaveToDatabase()) state.SkipWithError("save failed");
    }
}
BENCHMARK(Speichern)->Unit(benchmark::kMillisecond);

// The rows of a select, each column as text (NULL as nothing).
using Zeile = std::vector<std::unique_ptr<std::string>>;

std::vector<Zeile> Lesen(sqlite3* db, const char* sql, const QByteArray& wert) {
    std::vector<Zeile> zeilen;
    sqlite3_stmt* stmt = nullptr;
    bench::Geprueft(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr));
    bench::Geprueft(
        sqlite3_bind_text(stmt, 1, wert.constData(), int(wert.size()), SQLITE_TRANSIENT));
    while (bench::Geprueft(sqlite3_step(stmt)) == SQLITE_ROW) {
        Zeile zeile;
        for (int s = 0; s < sqlite3_column_count(stmt); ++s) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, s));
            zeile.push_back(text ? std::make_unique<std::string>(text) : nullptr);
        }
        zeilen.push_back(std::move(zeile));
    }
    bench::Geprueft(sqlite3_finalize(stmt));
    return zeilen;
}

// The row's columns to the statement's parameters in order; the columns
// beyond the last parameter are not written.
void Binden(sqlite3_stmt* stmt, const Zeile& zeile) {
    const std::size_t parameter = std::size_t(sqlite3_bind_parameter_count(stmt));
    for (std::size_t s = 0; s < zeile.size() && s < parameter; ++s) {
        if (zeile[s])
            bench::Geprueft(sqlite3_bind_text(stmt, int(s + 1), zeile[s]->data(),
                                              int(zeile[s]->size()), SQLITE_STATIC));
        else
            bench::Geprueft(sqlite3_bind_null(stmt, int(s + 1)));
    }
}

void Schritt(sqlite3* db, const char* sql, const QByteArray& wert) {
    sqlite3_stmt* stmt = nullptr;
    bench::Geprueft(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr));
    bench::Geprueft(
        sqlite3_bind_text(stmt, 1, wert.constData(), int(wert.size()), SQLITE_TRANSIENT));
    bench::Geprueft(sqlite3_step(stmt));
    bench::Geprueft(sqlite3_finalize(stmt));
}

// The row written back by its row id, the groups and positions deleted and
// inserted again under new keys, the offer flagged.
void RohSpeichern(benchmark::State& state) {
    if (!Bereit(state)) return;
    // The connection's own writes must be committed before the raw handle writes.
    Merixmodul::OffeneDatenbank().Commit();
    sqlite3* db = Daten().Roh();
    const QByteArray nummer = Daten().auftrag->Nummer().toUtf8();
    const QByteArray angebot = Daten().auftrag->Angebot.toUtf8();
    const std::vector<Zeile> auftragszeile =
        Lesen(db, "Select rowid,* from AktAuftraege where AufNummer=?", nummer);
    // The groups and positions as the order holds them in memory.
    const std::vector<Zeile> gruppen =
        Lesen(db, "Select * from PosGruppen where AufNummer=? and AngID=0", nummer);
    std::vector<std::vector<Zeile>> positionen;
    for (const Zeile& gruppe : gruppen)
        positionen.push_back(Lesen(db, "Select * from Positionen where GrpID=?",
                                   QByteArray::fromStdString(*gruppe[1])));
    for (auto _ : state) {
        bench::Geprueft(sqlite3_exec(db, "begin", nullptr, nullptr, nullptr));
        sqlite3_stmt* zeile = nullptr;
        bench::Geprueft(
            sqlite3_prepare_v2(db,
                               "Update AktAuftraege set AufNummer=?2,AufTitel=?3,KnNummer=?4,"
                               "AufBemerkungen=?5,AufAngebot=?6,AufAuftragsdatum=?7,"
                               "AufLiefertermin=?8,AufLieferdatum=?9,APID=?10,"
                               "AufRechnungsadresse=?11,AufLieferadresse=?12,AufAbschlussdatum=?13,"
                               "AufGeschlossen=?14,AufABVor=?15,AufABNach=?16,AufLSVor=?17,"
                               "AufLSNach=?18,AufLastChange=?19,AufVersandart=?20,MitID=?21,"
                               "AufAngDruck=?22,AufABDruck=?23,AufLSDruck=?24,stgID=?25,"
                               "AufAngDatum=?26,AufAktuell=1 where rowid=?1",
                               -1, &zeile, nullptr));
        Binden(zeile, auftragszeile.front());
        bench::Geprueft(sqlite3_step(zeile));
        bench::Geprueft(sqlite3_finalize(zeile));
        Schritt(db,
                "Delete from Positionen where GrpID in (Select GrpID from PosGruppen where "
                "AufNummer like ? escape '\\' and AngID=0)",
                nummer);
        Schritt(db, "Delete from PosGruppen where AufNummer like ? escape '\\' and AngID=0",
                nummer);
        sqlite3_stmt* gruppe = nullptr;
        bench::Geprueft(
            sqlite3_prepare_v2(db,
                               "Insert into PosGruppen values (?1,(Select ifnull(max(GrpID),0)+1 "
                               "from PosGruppen),?3,?4,?5,?6,?7,?8,?9,?10,?11)",
                               -1, &gruppe, nullptr));
        sqlite3_stmt* position = nullptr;
        bench::Geprueft(
            sqlite3_prepare_v2(db,
                               "Insert into Positionen values (?1,?2,?3,?4,?5,?6,?7,?8,?21,?10,?11,"
                               "?12,?13,?14,?15,?16,?17,?18,?19,?20)",
                               -1, &position, nullptr));
        for (std::size_t g = 0; g < gruppen.size(); ++g) {
            Binden(gruppe, gruppen[g]);
            bench::Geprueft(sqlite3_step(gruppe));
            bench::Geprueft(sqlite3_reset(gruppe));
            const qint64 grpID = sqlite3_last_insert_rowid(db);
            for (const Zeile& p : positionen[g]) {
                Binden(position, p);
                bench::Geprueft(sqlite3_bind_int64(position, 21, grpID));
                bench::Geprueft(sqlite3_step(position));
                bench::Geprueft(sqlite3_reset(position));
            }
        }
        bench::Geprueft(sqlite3_finalize(gruppe));
        bench::Geprueft(sqlite3_finalize(position));
        Schritt(db, "Update Angebote set AngAuftrag='true' where AngNummer like ? escape '\\'",
                angebot);
        bench::Geprueft(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr));
    }
}
BENCHMARK(RohSpeichern)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    return merix::bench::BeiseiteStatus("Saving an order, beside bare sqlite3", "Speichern",
                                        "RohSpeichern", kPaare, 1, kZielMs, kRohRuhigMs, "ms");
}
