// Saving and loading the content of one large document, as the offer and
// order editors do: 500 positions in five groups on the client database of a
// shop with twenty years of history (some 500,000 stored positions). A save
// deletes the document's stored groups and positions and writes them anew in
// one unit of work; a load reads the groups and each group's positions. Each
// must take well under 50 ms. Beside them the same statements through bare
// sqlite3 calls, for the ratio.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QByteArray>
#include <cstdio>
#include <memory>
#include <vector>

#include "Rohgruppen.h"
#include "Rohpruefung.h"
#include "Schreibshop.h"
#include "Zeitnehmer.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "records/Gruppenbeleg.h"
#include "records/PositionsGruppenKlasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/PositionsKlasse.h"

namespace {

using namespace merix;

// Five groups of 100 give the 500 positions that the texts printed in main state as a fixed
// number, so a change here needs those texts changed too. Both the program's and the raw side loop
// over these constants, which keeps their ratio one of equal work.
constexpr int kGruppen = 5;
constexpr int kJeGruppe = 100;
// In milliseconds, the unit the benchmarks below are registered with, so main can compare times
// with it unconverted.
constexpr double kZielMs = 50;
// An offer id beyond those of the shop.
constexpr qint64 kAngebot = 900000000;

// The least a position-group list needs as its owner: a changed flag held in memory and a fixed
// key. Its own save and XML do nothing, so only the groups and positions are measured.
class Beleg : public Gruppenbeleg {
  public:
    bool Changed() const override { return mGeaendert; }
    bool Geaendert() const override { return mGeaendert; }
    void SetGeaendert(bool value) override { mGeaendert = value; }
    void ReadXML(const XmlElement&) override {}
    bool SaveToDatabase() override { return true; }
    XmlDocument XML() const override { return XmlDocument::Null(); }
    // The id is the same kAngebot that the raw statements bind as AngID, so both sides work on one
    // document.
    Schluessel Gruppenschluessel() const override { return {true, quint64(kAngebot), QString()}; }

  private:
    bool mGeaendert = false;
};

// The shop file with the document.
struct Shop : bench::Schreibshop {
    // Declared before the list, which is given its address: members are destroyed in reverse
    // order, so the list goes first.
    Beleg beleg;
    std::unique_ptr<PositionsGruppenListenKlasse> liste;

    // Builds the document in memory and stores it once, so that the loading benchmarks find rows
    // even when a filter leaves the saving ones out. A failure is kept in fehlt rather than
    // thrown.
    Shop() {
        // The list stays null on this path, which is why each benchmark asks Bereit before using
        // it.
        if (!fehlt.isEmpty() || datei.isEmpty()) return;
        liste = std::make_unique<PositionsGruppenListenKlasse>(&beleg);
        for (int g = 0; g < kGruppen; ++g) {
            auto gruppe = std::make_shared<PositionsGruppenKlasse>(*liste);
            liste->Gruppen.push_back(gruppe);
            gruppe->SetName(QStringLiteral("Gruppe %1").arg(g + 1));
            gruppe->SetAnzeige(QStringLiteral("Standard"));
            for (int k = 0; k < kJeGruppe; ++k) {
                auto p = std::make_shared<PositionsKlasse>(*gruppe);
                gruppe->Positionen.push_back(p);
                p->SetBezeichnung(QStringLiteral("Visitenkarten 4/4-farbig, Sorte %1").arg(k));
                p->SetBeschreibung(QStringLiteral("85 x 55 mm, 350 g/m² Bilderdruck matt"));
                // RohSpeichern repeats these formulas for its rows; change both together. For k =
                // 10 the price is 0.15, the amount 260 and the tax class 0.
                p->SetEinzelpreis(0.05 + k * 0.01);
                p->SetMenge(250 + k);
                p->SetZeigen(true);
                p->SetSteuerklasse(quint8(k % 2));
            }
        }
        if (!liste->SaveToDatabase()) fehlt = QStringLiteral("the first save failed");
    }
};

// Built on the first call and then shared by the benchmarks. They reach it through Bereit ahead of
// their timed loops, so the setup is not measured, and repeated runs of a benchmark do not repeat
// it.
Shop& Daten() {
    static Shop shop;
    return shop;
}

bool Bereit(benchmark::State& state) {
    return Daten().Bereit(state);
}

void Speichern(benchmark::State& state) {
    if (!Bereit(state)) return;
    for (auto _ : state) {
        // The mark is set anew in each pass, so that each save starts from a changed group and not
        // from the state the previous save left.
        Daten().liste->Gruppen.front()->SetGeaendert(true);
        if (!Daten().liste->SaveToDatabase()) state.SkipWithError("save failed");
    }
}
// Benchmarks run in the order of registration, so Laden reads what the program itself saved before
// RohSpeichern replaces those rows. Main looks the times up by these function names.
BENCHMARK(Speichern)->Unit(benchmark::kMillisecond);

void Laden(benchmark::State& state) {
    if (!Bereit(state)) return;
    for (auto _ : state) {
        // The constructor does the reading. The list is local to the pass, so freeing its groups
        // and positions is timed as well.
        PositionsGruppenListenKlasse geladen(&Daten().beleg, 0);
        if (geladen.Count() != kGruppen) state.SkipWithError("groups missing");
        benchmark::DoNotOptimize(geladen.Gesamtnetto);
    }
}
BENCHMARK(Laden)->Unit(benchmark::kMillisecond);

// SQLITE_TRANSIENT makes sqlite copy the text, which it must because utf8 is gone before the
// statement is stepped. The length is in bytes, not characters: the "²" of the description takes
// two.
void Binden(sqlite3_stmt* stmt, int stelle, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    bench::Geprueft(
        sqlite3_bind_text(stmt, stelle, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
}

// The same delete and inserts with prepared statements in one transaction.
void RohSpeichern(benchmark::State& state) {
    if (!Bereit(state)) return;
    // The connection's own writes must be committed before the raw handle writes.
    Merixmodul::OffeneDatenbank().Commit();
    sqlite3* db = Daten().Roh();
    for (auto _ : state) {
        bench::Geprueft(sqlite3_exec(db, "begin", nullptr, nullptr, nullptr));
        sqlite3_stmt* stmt = nullptr;
        // Positions go first: their delete finds them through PosGruppen, and with the groups
        // already gone it would match nothing and leave them behind.
        for (const char* sql :
             {"Delete from Positionen where GrpID in (Select GrpID from PosGruppen where AngID=?)",
              "Delete from PosGruppen where AngID=?"}) {
            bench::Geprueft(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr));
            bench::Geprueft(sqlite3_bind_int64(stmt, 1, kAngebot));
            bench::Geprueft(sqlite3_step(stmt));
            bench::Geprueft(sqlite3_finalize(stmt));
        }
        // The id is one above the highest stored, or 1 in an empty table, where max gives null.
        sqlite3_stmt* gruppe = nullptr;
        bench::Geprueft(
            sqlite3_prepare_v2(db,
                               "insert into PosGruppen (GrpName,GrpBeschreibung,GrpAnzeigeName,"
                               "GrpAnmerkung,stgID,GrpNummer,AngID,AufNummer,GrpID) values "
                               "(?,'','Standard','',0,?,?,'',(select ifnull(max(GrpID),0)+1 from "
                               "PosGruppen))",
                               -1, &gruppe, nullptr));
        // The eight parameters are, in order, unit price, total, amount, number, title,
        // description, group id and tax flag.
        sqlite3_stmt* position = nullptr;
        bench::Geprueft(sqlite3_prepare_v2(
            db,
            "insert into Positionen (EinID,PosEinzelpreis,PosGesamtpreis,PosMenge,"
            "PosNr,PosBezeichnung,PosBeschreibung,PosAnmerkung,GrpID,PosDruckHist,"
            "ArtID,stgID,PosRedTax,PosRabatt,PosAnzeige,PosBerechnung,"
            "PosEinkaufspreis,PosLieferant,PosArtikelrechner) values "
            "(0,?,?,?,?,?,?,'',?,'',0,0,?,0,1,1,0,'',0)",
            -1, &position, nullptr));
        for (int g = 0; g < kGruppen; ++g) {
            Binden(gruppe, 1, QStringLiteral("Gruppe %1").arg(g + 1));
            bench::Geprueft(sqlite3_bind_int64(gruppe, 2, g + 1));
            bench::Geprueft(sqlite3_bind_int64(gruppe, 3, kAngebot));
            bench::Geprueft(sqlite3_step(gruppe));
            // A stepped statement must be reset before it takes new bindings for the next group.
            bench::Geprueft(sqlite3_reset(gruppe));
            // Read before the positions are inserted, since each of those inserts replaces the
            // connection's last row id.
            const qint64 grpID = sqlite3_last_insert_rowid(db);
            for (int k = 0; k < kJeGruppe; ++k) {
                bench::Geprueft(sqlite3_bind_double(position, 1, 0.05 + k * 0.01));
                // The total is computed here, as price times amount: k = 10 gives 0.15 * 260 = 39.
                bench::Geprueft(sqlite3_bind_double(position, 2, (0.05 + k * 0.01) * (250 + k)));
                bench::Geprueft(sqlite3_bind_double(position, 3, 250 + k));
                bench::Geprueft(sqlite3_bind_int64(position, 4, k + 1));
                Binden(position, 5, QStringLiteral("Visitenkarten 4/4-farbig, Sorte %1").arg(k));
                Binden(position, 6, QStringLiteral("85 x 55 mm, 350 g/m² Bilderdruck matt"));
                bench::Geprueft(sqlite3_bind_int64(position, 7, grpID));
                bench::Geprueft(sqlite3_bind_int64(position, 8, k % 2));
                bench::Geprueft(sqlite3_step(position));
                bench::Geprueft(sqlite3_reset(position));
            }
        }
        bench::Geprueft(sqlite3_finalize(gruppe));
        bench::Geprueft(sqlite3_finalize(position));
        // The commit lies inside the timed pass, so the raw time includes bringing the transaction
        // to the file.
        bench::Geprueft(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr));
    }
}
BENCHMARK(RohSpeichern)->Unit(benchmark::kMillisecond);

// The same selects, every column of every row read as text.
void RohLaden(benchmark::State& state) {
    if (!Bereit(state)) return;
    sqlite3* db = Daten().Roh();
    for (auto _ : state) benchmark::DoNotOptimize(bench::RohGruppenLesen(db, kAngebot));
}
BENCHMARK(RohLaden)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    merix::bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    // The times are in milliseconds here.
    const auto zeit = [&zeitnehmer](const char* name) { return zeitnehmer.Echtzeit(name); };
    const double speichern = zeit("Speichern");
    const double laden = zeit("Laden");
    // A negative time stands for a benchmark without a result, so no goal is judged on it.
    if (speichern < 0 || laden < 0) return merix::bench::NichtGemessen();
    std::printf("Saving 500 positions: %.2f ms; / raw sqlite3: %.2f\n", speichern,
                speichern / zeit("RohSpeichern"));
    std::printf("Loading 500 positions: %.2f ms; / raw sqlite3: %.2f\n", laden,
                laden / zeit("RohLaden"));
    // Takes both verdicts before the exit status is formed, so a missed saving goal does not keep
    // loading from being judged.
    merix::bench::Ziele ziele;
    ziele.OhneLast("Saving 500 positions", speichern, zeitnehmer, "RohSpeichern", 1, kZielMs, "ms");
    ziele.OhneLast("Loading 500 positions", laden, zeitnehmer, "RohLaden", 1, kZielMs, "ms");
    return ziele.Status();
}
