// Loading one customer with its contacts and numbers, as the customer editor,
// the documents and the pickers do each time they open a customer: it has to
// take well under a millisecond on the client database of a shop with twenty
// years of history (3,000 customers, some 5,000 contacts, 12,500 numbers),
// with the program's indexes as the start screen leaves them. The same
// queries run through bare sqlite3 calls on the same file beside it, and the
// ratio shows what the records add.
//
// Goals: under 0.5 ms a customer, and at most 1.1 times the raw queries.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QList>
#include <QStringList>
#include <cstdio>
#include <string>

#include "Rohpruefung.h"
#include "Shopkopie.h"
#include "Zeitnehmer.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "records/Kundenklasse.h"

namespace {

using namespace merix;

// The numbers of the customers to load, spread over the whole table.
struct Shop {
    QString fehlt;
    QStringList nummern;

    Shop() {
        if (!bench::DerShop().Bereit()) {
            fehlt = QStringLiteral("no shop data");
            return;
        }
        if (const auto satz = Merixmodul::Datenbank()->SQLSelect(QStringLiteral(
                "Select KnNummer from Kunden where rowid % 30 = 0 order by rowid"))) {
            for (; !satz->AtEnd(); satz->MoveNext()) nummern << satz->IdxField(1).StringValue();
        }
        if (nummern.isEmpty()) fehlt = QStringLiteral("no customers in the shop data");
    }
};

Shop& Daten() {
    static Shop shop;
    return shop;
}

void KundeLaden(benchmark::State& state) {
    const Shop& shop = Daten();
    if (shop.nummern.isEmpty()) {
        state.SkipWithError(qPrintable(shop.fehlt));
        return;
    }
    qsizetype i = 0;
    std::size_t kontakte = 0;
    for (auto _ : state) {
        const Kundenklasse kunde(shop.nummern[i++ % shop.nummern.size()]);
        kontakte += kunde.Ansprechpartner.size();
        benchmark::DoNotOptimize(kunde.Firma);
    }
    state.counters["Kontakte"] = double(kontakte) / double(state.iterations());
}
BENCHMARK(KundeLaden)->Unit(benchmark::kMicrosecond);

// The same three selects, prepared and stepped by hand, every column read.
void RohesSqlite(benchmark::State& state) {
    const Shop& shop = Daten();
    if (shop.nummern.isEmpty()) {
        state.SkipWithError(qPrintable(shop.fehlt));
        return;
    }
    sqlite3* db = bench::DerShop().roh;
    const auto alleSpalten = [](sqlite3_stmt* stmt) {
        qsizetype zeichen = 0;
        for (int s = 0; s < sqlite3_column_count(stmt); ++s) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, s));
            zeichen += QString::fromUtf8(text, sqlite3_column_bytes(stmt, s)).size();
        }
        return zeichen;
    };
    qsizetype i = 0;
    for (auto _ : state) {
        const QByteArray nummer = shop.nummern[i++ % shop.nummern.size()].toUtf8();
        qsizetype zeichen = 0;
        for (const char* sql : {"Select * from Kunden where KnNummer = ? collate nocase",
                                "Select * from Ansprechpartner where KnNummer = ? collate nocase "
                                "order by APFolge"}) {
            sqlite3_stmt* stmt = nullptr;
            bench::Geprueft(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr));
            bench::Geprueft(sqlite3_bind_text(stmt, 1, nummer.constData(), int(nummer.size()),
                                              SQLITE_TRANSIENT));
            QList<qint64> kontakte;
            while (bench::Geprueft(sqlite3_step(stmt)) == SQLITE_ROW) {
                zeichen += alleSpalten(stmt);
                if (sqlite3_column_count(stmt) > 0 &&
                    QByteArrayView(sqlite3_column_name(stmt, 0)) == "APID")
                    kontakte << sqlite3_column_int64(stmt, 0);
            }
            bench::Geprueft(sqlite3_finalize(stmt));
            for (const qint64 apid : kontakte) {
                bench::Geprueft(sqlite3_prepare_v2(
                    db, "Select rowid,* from Nummern where APID=? order by NrFolge", -1, &stmt,
                    nullptr));
                bench::Geprueft(sqlite3_bind_int64(stmt, 1, apid));
                while (bench::Geprueft(sqlite3_step(stmt)) == SQLITE_ROW)
                    zeichen += alleSpalten(stmt);
                bench::Geprueft(sqlite3_finalize(stmt));
            }
        }
        benchmark::DoNotOptimize(zeichen);
    }
}
BENCHMARK(RohesSqlite)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    merix::bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    const auto kunde = zeitnehmer.echt.find("KundeLaden");
    const auto roh = zeitnehmer.echt.find("RohesSqlite");
    if (kunde == zeitnehmer.echt.end() || roh == zeitnehmer.echt.end() || roh->second <= 0)
        return merix::bench::NichtGemessen();
    const double verhaeltnis = kunde->second / roh->second;
    std::printf("Loading a customer: %.1f us; raw sqlite3 %.1f us\n", kunde->second, roh->second);
    merix::bench::Ziele ziele;
    ziele.OhneLast("Loading a customer", kunde->second, zeitnehmer, "RohesSqlite", 1, 500, "us");
    ziele.Hoechstens("Kundenklasse / raw", verhaeltnis, 1.1);
    return ziele.Status();
}
