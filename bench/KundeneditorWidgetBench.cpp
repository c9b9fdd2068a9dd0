// Opening a customer for editing on a copy of the shop-data file: from the
// opener to the shown and painted window, with the customer, its contacts
// and the first contact's numbers loaded and shown. Measured for the shop's
// customer with the most contacts; it must stay under 100 ms. Beside it the
// customer's queries through bare sqlite3 calls, for the ratio.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <cstdio>

#include "Rohpruefung.h"
#include "Shopkopie.h"
#include "Zeitnehmer.h"
#include "database/gui/Bearbeiten.h"
#include "editors/Editoren.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Rahmenfenster.h"

namespace {

using namespace merix;

constexpr double kZielMs = 100.0;

QString gKunde;

// The shop's customer with the most contacts.
QString MeisteKontakte() {
    return Merixmodul::OffeneDatenbank()
        .SelectValue(QStringLiteral(
            "Select a.KnNummer from Ansprechpartner a join Kunden k on k.KnNummer = a.KnNummer "
            "group by a.KnNummer order by count(*) desc limit 1"))
        .toString();
}

void Kundeneditor_oeffnen(benchmark::State& state) {
    if (gKunde.isEmpty()) return state.SkipWithError("no customer");
    for (auto _ : state) {
        Merixmodul::KundeBearbeiten(gKunde, false);
        QApplication::processEvents();
        state.PauseTiming();
        for (Fenster* f : Fensterliste::Alle()) f->Schliessen();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(Kundeneditor_oeffnen)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The customer's row, its contacts and their numbers, every column read.
void Rohe_Abfragen(benchmark::State& state) {
    if (gKunde.isEmpty()) return state.SkipWithError("no customer");
    sqlite3* db = bench::DerShop().roh;
    const QByteArray nummer = LikeLiteral(gKunde).toUtf8();
    const auto lesen = [](sqlite3_stmt* stmt, QList<qint64>* kontakte) {
        qsizetype zeichen = 0;
        while (bench::Geprueft(sqlite3_step(stmt)) == SQLITE_ROW) {
            for (int s = 0; s < sqlite3_column_count(stmt); ++s) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, s));
                zeichen += QString::fromUtf8(text, sqlite3_column_bytes(stmt, s)).size();
            }
            if (kontakte) *kontakte << sqlite3_column_int64(stmt, 0);
        }
        bench::Geprueft(sqlite3_finalize(stmt));
        return zeichen;
    };
    for (auto _ : state) {
        qsizetype zeichen = 0;
        QList<qint64> kontakte;
        sqlite3_stmt* stmt = nullptr;
        bench::Geprueft(sqlite3_prepare_v2(
            db, "Select * from Kunden where KnNummer like ? escape '\\'", -1, &stmt, nullptr));
        bench::Geprueft(
            sqlite3_bind_text(stmt, 1, nummer.constData(), int(nummer.size()), SQLITE_TRANSIENT));
        zeichen += lesen(stmt, nullptr);
        bench::Geprueft(sqlite3_prepare_v2(
            db,
            "Select APID,* from Ansprechpartner where KnNummer like ? escape '\\' "
            "order by APFolge",
            -1, &stmt, nullptr));
        bench::Geprueft(
            sqlite3_bind_text(stmt, 1, nummer.constData(), int(nummer.size()), SQLITE_TRANSIENT));
        zeichen += lesen(stmt, &kontakte);
        for (const qint64 apid : kontakte) {
            bench::Geprueft(
                sqlite3_prepare_v2(db, "Select rowid,* from Nummern where APID=? order by NrFolge",
                                   -1, &stmt, nullptr));
            bench::Geprueft(sqlite3_bind_int64(stmt, 1, apid));
            zeichen += lesen(stmt, nullptr);
        }
        benchmark::DoNotOptimize(zeichen);
    }
}
BENCHMARK(Rohe_Abfragen)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!bench::DerShop().Bereit()) {
        std::fprintf(stderr, "no shop data\n");
        return 1;
    }
    Merixmodul::EditorenRegistrieren();
    gKunde = MeisteKontakte();
    std::printf("Customer %s\n", qPrintable(gKunde));
    Rahmenfenster rahmen;
    rahmen.resize(1200, 900);
    rahmen.show();
    // The program's first window pays once for what every later one finds
    // ready (the preferences file, fonts, pictures).
    Merixmodul::KundeBearbeiten(gKunde, false);
    QApplication::processEvents();
    for (Fenster* f : Fensterliste::Alle()) f->Schliessen();
    QApplication::processEvents();
    bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    const double us = bench::Zeitnehmer::Vergleich(
        zeitnehmer.echt, "Rohe_Abfragen", "Kundeneditor_oeffnen", "Opening the customer editor",
        "editor / raw sqlite3 queries", "");
    if (us < 0) return merix::bench::NichtGemessen();
    merix::bench::Ziele ziele;
    ziele.OhneLast("Opening the customer editor", us / 1000, zeitnehmer, "Rohe_Abfragen", 1000,
                   kZielMs, "ms");
    return ziele.Status();
}
