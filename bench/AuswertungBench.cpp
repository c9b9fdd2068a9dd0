// The sales evaluation on the client file of a shop with twenty years of
// history, with the indexes the program makes when it opens a file: one year
// ("Jahr" 2024) and the whole history, each written into a workbook file on
// the report's own connection, as the window's worker does. Beside them bare
// sqlite3 reading the same invoices and their positions (every column as
// text), invoice by invoice as the report goes. Goals: each report at most
// twice the raw reading. Last, the whole history is written on a thread while
// the event loop runs a 10 ms timer: the progress count must advance and no
// tick may wait longer than 50 ms, less the time the loop's thread stood
// ready while the machine's other work had every CPU.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <set>

#include "Rohverbindung.h"
#include "Shopkopie.h"
#include "Wechselrunden.h"
#include "Zeitnehmer.h"
#include "exchange/Auswertungslauf.h"

namespace {

using namespace merix;

constexpr double kZielRoh = 2;
constexpr double kZielTaktMs = 50;

// The year as the window chooses it; the whole history, which the window does
// not offer, as a condition of its own.
Auswertungszeitraum Jahr2024() {
    Auswertungszeitraum zeitraum;
    zeitraum.Jahr = 2024;
    zeitraum.Zeitraum = Auswertungszeitraum::Jaehrlich;
    return zeitraum;
}
const QString kAlle = QStringLiteral(
    "where RngDatum like '2%' and (RngStornodatum like '0%' or RngStornodatum like '')");
// The same year for the raw reading, with the range its index serves.
const QString kJahr =
    Merixmodul::AuswertungFilterwort(Jahr2024()) + Merixmodul::AuswertungIndexbereich(Jahr2024());

// The copy as the program leaves it on opening: with its list indexes.
Auswertungsauftrag Auftrag(const QString& filter, const QTemporaryDir& ordner) {
    (void)bench::DerShop();
    Auswertungsauftrag auftrag;
    auftrag.Datenbankdatei = bench::Shopkopie::Holen().pfad;
    if (filter == kJahr)
        auftrag.Zeitraum = Jahr2024();
    else
        auftrag.Filterwort = filter;
    auftrag.Zieldatei = ordner.filePath(QStringLiteral("Auswertung.xml"));
    return auftrag;
}

void Schreiben(benchmark::State& state, const QString& filter) {
    QTemporaryDir ordner;
    const Auswertungsauftrag auftrag = Auftrag(filter, ordner);
    for (auto _ : state) {
        const Auswertungsergebnis ergebnis = Merixmodul::AuswertungSchreiben(auftrag);
        if (ergebnis.Ergebnis != Auswertungsergebnis::Art::Geschrieben ||
            !ergebnis.Meldung.isEmpty())
            state.SkipWithError(qPrintable(ergebnis.Meldung));
    }
}

// The invoices with their customers, and the positions of their orders, from
// the invoices on. Every call's result is checked.
void RohLesen(benchmark::State& state, const QString& filter) {
    sqlite3* roh = bench::DerShop().roh;
    if (!roh) {
        state.SkipWithError("open");
        return;
    }
    const QByteArray rechnungen =
        (QStringLiteral("Select RngNummer,RngTitel,Rechnungen.KnNummer,RngDatum,RngNetto,"
                        "RngSteuer,RngBrutto,KnAnzeige from Rechnungen left join Kunden "
                        "on(Rechnungen.KnNummer=Kunden.KnNummer) ") +
         filter + QStringLiteral(" order by RngDatum"))
            .toUtf8();
    const QByteArray positionen =
        (QStringLiteral("Select RngFullTax, RngRedTax, PosMenge, PosEinzelpreis, PosRabatt, "
                        "PosRedTax, PosBerechnung, ArtID, Positionen.stgID, PosDruckHist from "
                        "Rechnungen cross join PosGruppen on PosGruppen.AufNummer = "
                        "Rechnungen.AufNummer collate nocase and +PosGruppen.AngID = 0 cross "
                        "join Positionen on Positionen.GrpID = PosGruppen.GrpID ") +
         filter)
            .toUtf8();
    for (auto _ : state) {
        qint64 bytes = 0;
        for (const QByteArray* sql : {&rechnungen, &positionen}) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(roh, sql->constData(), -1, &stmt, nullptr) != SQLITE_OK) {
                state.SkipWithError(sqlite3_errmsg(roh));
                return;
            }
            int rc = SQLITE_ROW;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
                for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                    sqlite3_column_text(stmt, i);
                    bytes += sqlite3_column_bytes(stmt, i);
                }
            if (sqlite3_finalize(stmt) != SQLITE_OK || rc != SQLITE_DONE) {
                state.SkipWithError(sqlite3_errmsg(roh));
                return;
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
}

void Jahr(benchmark::State& state) {
    Schreiben(state, kJahr);
}
void RohJahr(benchmark::State& state) {
    RohLesen(state, kJahr);
}
void Alle(benchmark::State& state) {
    Schreiben(state, kAlle);
}
void RohAlle(benchmark::State& state) {
    RohLesen(state, kAlle);
}
BENCHMARK(Jahr)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RohJahr)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Alle)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RohAlle)->Unit(benchmark::kMillisecond)->Iterations(1);

// The longest wait of a 10 ms timer on the event loop while the whole
// history is written on a thread, and how many different counts it saw.
struct Takt {
    qint64 LaengsteWarteMs = -1;
    std::size_t Zaehlerstaende = 0;
};

Takt TaktMessen() {
    QTemporaryDir ordner;
    Auswertungsauftrag auftrag = Auftrag(kAlle, ordner);
    std::atomic<qint64> zaehler{0};
    auftrag.Zaehler = &zaehler;
    Takt takt;
    std::set<qint64> staende;
    QThread* thread = QThread::create([&auftrag] { Merixmodul::AuswertungSchreiben(auftrag); });
    QTimer timer;
    timer.setInterval(10);
    QElapsedTimer uhr;
    // Less the time the loop's thread stood ready while the machine's other
    // work had every CPU: that wait is the load's, not the report's.
    long long gewartet = bench::Wartezeit();
    bool bekannt = gewartet >= 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const long long jetzt = bench::Wartezeit();
        bekannt = bekannt && jetzt >= 0;
        const qint64 lastMs = bekannt ? (jetzt - gewartet) / 1000000 : 0;
        gewartet = jetzt;
        takt.LaengsteWarteMs = std::max(takt.LaengsteWarteMs, uhr.restart() - 10 - lastMs);
        staende.insert(zaehler.load());
    });
    QObject::connect(thread, &QThread::finished, &timer, &QTimer::stop);
    QObject::connect(thread, &QThread::finished, QCoreApplication::instance(),
                     &QCoreApplication::quit);
    uhr.start();
    timer.start();
    thread->start();
    QCoreApplication::exec();
    thread->wait();
    delete thread;
    takt.Zaehlerstaende = staende.size();
    if (!bekannt) takt.LaengsteWarteMs = -1;
    return takt;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Each report beside its raw reading in alternating pairs: whatever else
    // the machine does weighs on both runs of a pair alike.
    constexpr int kPaare = 3;
    using merix::bench::Wechselpaare;
    Wechselpaare paareJahr;
    Wechselpaare paareAlle;
    const bool gelaufen =
        paareJahr.Laufen("Jahr", "RohJahr", kPaare) && paareAlle.Laufen("Alle", "RohAlle", kPaare);
    benchmark::Shutdown();
    if (!gelaufen) return bench::NichtGemessen();
    const double jahr = Wechselpaare::Median(paareJahr.cpu.pruefling);
    const double alle = Wechselpaare::Median(paareAlle.cpu.pruefling);
    std::printf(
        "Sales report of one year: %.0f ms CPU; raw sqlite3 reading %.0f ms CPU; medians of %d "
        "alternating pairs\n",
        jahr, Wechselpaare::Median(paareJahr.cpu.mass), kPaare);
    std::printf(
        "Sales report of twenty years: %.0f ms CPU; raw sqlite3 reading %.0f ms CPU; medians "
        "of %d alternating pairs\n",
        alle, Wechselpaare::Median(paareAlle.cpu.mass), kPaare);
    std::printf("One year / twenty years: %.3f\n", jahr / alle);
    const Takt takt = TaktMessen();
    if (takt.LaengsteWarteMs < 0) return bench::NichtGemessen("the thread's wait for a CPU");
    std::printf(
        "While it runs: longest wait of a 10 ms timer %lld ms (less the wait for a CPU), %zu "
        "progress counts seen\n",
        static_cast<long long>(takt.LaengsteWarteMs), takt.Zaehlerstaende);
    bench::Ziele ziele;
    ziele.Hoechstens("one year / raw reading, median of the pairs' ratios (CPU time)",
                     Wechselpaare::Median(paareJahr.cpu.verhaeltnisse), kZielRoh);
    ziele.Hoechstens("twenty years / raw reading, median of the pairs' ratios (CPU time)",
                     Wechselpaare::Median(paareAlle.cpu.verhaeltnisse), kZielRoh);
    ziele.Hoechstens("longest wait of the 10 ms timer while it runs, less the wait for a CPU (ms)",
                     double(takt.LaengsteWarteMs), kZielTaktMs, "%.0f");
    const bool gezaehlt = takt.Zaehlerstaende >= 3;
    std::printf("the progress count advances while it runs: %s\n", gezaehlt ? "yes" : "no, missed");
    ziele.Vermerken(gezaehlt);
    return ziele.Status();
}
