// Opening one invoice as the invoice editor does: its row, the order as
// invoiced (twenty positions in three groups, read from its XML snapshot)
// and the customer, on the client database of a shop with twenty years of
// history. It must take well under 100 ms: most of it is the search of the
// invoice row by its text key, which no index serves (its `like` ignores
// the letter case) and which reads every stored invoice with its snapshots.
// Beside it the same select through bare sqlite3 calls with both snapshots
// parsed by pugixml, for the ratio.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QByteArray>
#include <cstdio>
#include <memory>
#include <pugixml.hpp>

#include "Geschaeftsausstattung.h"
#include "Schreibshop.h"
#include "Zeitnehmer.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "records/Auftragsklasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/Rechnungsklasse.h"

namespace {

using namespace merix;

constexpr double kZielMs = 100;
const QString kAuftrag = QStringLiteral("BENCH-A1");
const QString kRechnung = QStringLiteral("BENCH-R1");

// The shop file with one invoice of an order of 7, 7 and 6 positions for a
// stored customer.
struct Shop : bench::Schreibshop {
    Shop() {
        if (!fehlt.isEmpty() || datei.isEmpty()) return;
        SQLiteDatabase& verbindung = Merixmodul::OffeneDatenbank();
        const QString kunde =
            verbindung.SelectValue(QStringLiteral("Select KnNummer from Kunden limit 1"))
                .toString();
        if (!verbindung.SQLExecute(
                QStringLiteral("Insert into AktAuftraege (AufNummer, AufTitel, KnNummer, "
                               "AufAktuell) values (?, 'Geschäftsausstattung', ?, 1)"),
                {kAuftrag, kunde}) ||
            !verbindung.Commit()) {
            fehlt = QStringLiteral("the order could not be stored");
            return;
        }
        Auftragsklasse auftrag(nullptr, kAuftrag, 0);
        bench::GeschaeftsausstattungFuellen(*auftrag.Gruppen);
        if (!auftrag.SaveToDatabase()) {
            fehlt = QStringLiteral("the order could not be saved");
            return;
        }
        Rechnungsklasse rechnung(auftrag, kRechnung);
        if (!rechnung.SaveToDatabase()) fehlt = QStringLiteral("the invoice could not be saved");
    }
};

Shop& Daten() {
    static Shop shop;
    return shop;
}

bool Bereit(benchmark::State& state) {
    return Daten().Bereit(state);
}

void Laden(benchmark::State& state) {
    if (!Bereit(state)) return;
    for (auto _ : state) {
        Rechnungsklasse geladen(kRechnung);
        if (!geladen.Auftrag || geladen.Auftrag->Gruppen->Count() != 3)
            state.SkipWithError("groups missing");
        benchmark::DoNotOptimize(geladen.Bruttosumme);
    }
}
BENCHMARK(Laden)->Unit(benchmark::kMillisecond);

// The row's select with both snapshots parsed into a tree.
void RohLaden(benchmark::State& state) {
    if (!Bereit(state)) return;
    sqlite3* db = Daten().Roh();
    const QByteArray nummer = kRechnung.toUtf8();
    for (auto _ : state) {
        std::size_t knoten = 0;
        sqlite3_stmt* zeile = nullptr;
        sqlite3_prepare_v2(db, "Select * from Rechnungen where RngNummer like ? escape '\\'", -1,
                           &zeile, nullptr);
        sqlite3_bind_text(zeile, 1, nummer.constData(), int(nummer.size()), SQLITE_STATIC);
        while (sqlite3_step(zeile) == SQLITE_ROW) {
            for (int s = 0; s < sqlite3_column_count(zeile); ++s) {
                const char* name = sqlite3_column_name(zeile, s);
                if (qstrcmp(name, "RngAuftrag") != 0 && qstrcmp(name, "RngKunde") != 0) continue;
                pugi::xml_document dokument;
                dokument.load_buffer(sqlite3_column_text(zeile, s),
                                     std::size_t(sqlite3_column_bytes(zeile, s)));
                for (const auto& k : dokument.document_element().children()) {
                    (void)k;
                    ++knoten;
                }
            }
        }
        sqlite3_finalize(zeile);
        benchmark::DoNotOptimize(knoten);
    }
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
    const double laden = zeit("Laden");
    if (laden < 0) return 0;
    std::printf("Loading an invoice of 20 positions: %.3f ms; / raw sqlite3 + pugixml: %.2f\n",
                laden, laden / zeit("RohLaden"));
    if (laden >= kZielMs) {
        std::printf("Goal missed: loading must take under %.0f ms\n", kZielMs);
        return 2;
    }
    return 0;
}
