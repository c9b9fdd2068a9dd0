// Refilling the documents page of the customer editor on a copy of the
// shop-data file: the invoices of the customer with the most of them read,
// formatted and put into the list box with their summary line. It must stay
// under 50 ms. Beside it the same rows through bare sqlite3 calls, for the
// ratio.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <cstdio>

#include "Rohpruefung.h"
#include "Shopkopie.h"
#include "Zeitnehmer.h"
#include "controls/PrintableListbox.h"
#include "database/gui/Bearbeiten.h"
#include "editors/Editoren.h"
#include "editors/Kundeneditor.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Rahmenfenster.h"
#include "platform/gui/Registerfeld.h"
#include "records/Kundenvorgaenge.h"

namespace {

using namespace merix;

constexpr double kZielMs = 50.0;

// Both are set in main before the benchmarks run; gEditor stays null if no editor window is found,
// and the refill then reports an error instead of a time.
QString gKunde;
Kundeneditor* gEditor = nullptr;

// Counts invoices alone, one group per customer, and takes the largest. An empty result makes
// Rohe_Abfrage stop with an error.
QString MeisteRechnungen() {
    return Merixmodul::OffeneDatenbank()
        .SelectValue(QStringLiteral("Select KnNummer from Rechnungen group by KnNummer order by "
                                    "count(*) desc limit 1"))
        .toString();
}

void Vorgaenge_anzeigen(benchmark::State& state) {
    if (!gEditor) return state.SkipWithError("no editor");
    for (auto _ : state) {
        gEditor->VorgaengeAnzeigen();
        // Handles the events the refill has posted within the same pass; otherwise deferred work
        // such as repainting would escape the measurement.
        QApplication::processEvents();
    }
    // Set after the loop, so the report shows how many rows the last refill left in the list.
    state.counters["Zeilen"] = gEditor->lbKundenVorgaenge->ListCount();
}
BENCHMARK(Vorgaenge_anzeigen)->Unit(benchmark::kMicrosecond)->UseRealTime();

void Rohe_Abfrage(benchmark::State& state) {
    if (gKunde.isEmpty()) return state.SkipWithError("no customer");
    sqlite3* db = bench::DerShop().roh;
    // Built once outside the loop; only the query and the reading of its rows are timed.
    const QByteArray nummer = LikeLiteral(gKunde).toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        // Compiled anew in each pass, so the prepare is part of the raw time.
        bench::Geprueft(sqlite3_prepare_v2(
            db,
            "Select RngNummer, RngTitel, RngDatum, RngNetto from Rechnungen where "
            "KnNummer like ? escape '\\'",
            -1, &stmt, nullptr));
        bench::Geprueft(
            sqlite3_bind_text(stmt, 1, nummer.constData(), int(nummer.size()), SQLITE_TRANSIENT));
        // Summing the lengths and handing the sum to DoNotOptimize keeps the compiler from
        // dropping the text conversions.
        qsizetype zeichen = 0;
        while (bench::Geprueft(sqlite3_step(stmt)) == SQLITE_ROW) {
            // Columns 0 to 2 are turned into texts; column 3, the amount, is read as a number
            // below.
            for (int s = 0; s < 3; ++s)
                zeichen +=
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, s)),
                                      sqlite3_column_bytes(stmt, s))
                        .size();
            benchmark::DoNotOptimize(sqlite3_column_double(stmt, 3));
        }
        bench::Geprueft(sqlite3_finalize(stmt));
        benchmark::DoNotOptimize(zeichen);
    }
}
BENCHMARK(Rohe_Abfrage)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which chooses its platform when constructed. A value set by
    // the user wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!bench::DerShop().Bereit()) {
        std::fprintf(stderr, "no shop data\n");
        return 1;
    }
    Merixmodul::EditorenRegistrieren();
    gKunde = MeisteRechnungen();
    Rahmenfenster rahmen;
    rahmen.resize(1200, 900);
    rahmen.show();
    Merixmodul::KundeBearbeiten(gKunde, false);
    QApplication::processEvents();
    gEditor = Fensterliste::Erstes<Kundeneditor>();
    // The editor is taken from the window list, after the events of its opening have been handled.
    if (gEditor) {
        gEditor->TabPanel1->SetValue(4);
        // VorgaengeAnzeigen takes no argument, so the choice of invoices has to be made here,
        // before the runs. Handling the events next keeps the work of switching out of the first
        // timed pass.
        gEditor->pmVorgangsanzeige->SetListIndex(Merixmodul::kVorgangRechnungen);
        QApplication::processEvents();
        std::printf("Customer %s: %d invoices\n", qPrintable(gKunde),
                    gEditor->lbKundenVorgaenge->ListCount());
    }
    bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    // The names must match the two benchmark functions; the result is in microseconds.
    const double us = bench::Zeitnehmer::Vergleich(
        zeitnehmer.echt, "Rohe_Abfrage", "Vorgaenge_anzeigen", "Refilling the customer history",
        "history list / raw sqlite3 query", "");
    if (us < 0) return merix::bench::NichtGemessen();
    merix::bench::Ziele ziele;
    // Divided by 1000 to meet the goal in milliseconds: 30,000 us is judged as 30 against 50.
    ziele.OhneLast("Refilling the customer history", us / 1000, zeitnehmer, "Rohe_Abfrage", 1000,
                   kZielMs, "ms");
    return ziele.Status();
}
