// The sales evaluation on the client file of a shop with twenty years of
// history: one year ("Jahr" 2024) and the whole history, each written into a
// workbook file on the report's own connection, as the window's worker does.
// Each must take under 10 s. Beside them bare sqlite3 reading the same
// invoices and their positions (every column as text), for the ratio. Last,
// the whole history is written on a thread while the event loop runs a 10 ms
// timer: the progress count must advance and no tick may wait longer than
// 50 ms.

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

#include "Rohpruefung.h"
#include "Rohverbindung.h"
#include "Shopkopie.h"
#include "Zeitnehmer.h"
#include "exchange/Auswertungslauf.h"

namespace {

using namespace merix;

constexpr double kZielMs = 10000;
constexpr double kZielTaktMs = 50;

const QString kStorno = QStringLiteral(" and (RngStornodatum like '0%' or RngStornodatum like '')");
const QString kJahr = QStringLiteral("where RngDatum like '2024%'") + kStorno;
const QString kAlle = QStringLiteral("where RngDatum like '2%'") + kStorno;

Auswertungsauftrag Auftrag(const QString& filter, const QTemporaryDir& ordner) {
    Auswertungsauftrag auftrag;
    auftrag.Datenbankdatei = bench::Shopkopie::Holen().pfad;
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

// The invoices with their customers, and the positions of their orders.
void RohLesen(benchmark::State& state, const QString& filter) {
    sqlite3* roh = bench::RohOeffnen(bench::Shopkopie::Holen().pfad);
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
                        "Rechnungen join PosGruppen on PosGruppen.AufNummer = "
                        "Rechnungen.AufNummer collate nocase and +PosGruppen.AngID = 0 join "
                        "Positionen on Positionen.GrpID = PosGruppen.GrpID ") +
         filter)
            .toUtf8();
    for (auto _ : state) {
        qint64 bytes = 0;
        for (const QByteArray* sql : {&rechnungen, &positionen}) {
            sqlite3_stmt* stmt = nullptr;
            bench::Geprueft(sqlite3_prepare_v2(roh, sql->constData(), -1, &stmt, nullptr));
            while (bench::Geprueft(sqlite3_step(stmt)) == SQLITE_ROW)
                for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                    sqlite3_column_text(stmt, i);
                    bytes += sqlite3_column_bytes(stmt, i);
                }
            bench::Geprueft(sqlite3_finalize(stmt));
        }
        benchmark::DoNotOptimize(bytes);
    }
    bench::Geprueft(sqlite3_close(roh));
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
    QObject::connect(&timer, &QTimer::timeout, [&] {
        takt.LaengsteWarteMs = std::max(takt.LaengsteWarteMs, uhr.restart() - 10);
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
    return takt;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    merix::bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    const auto zeit = [&zeitnehmer](const char* name) { return zeitnehmer.Echtzeit(name); };
    const double jahr = zeit("Jahr");
    const double alle = zeit("Alle");
    if (jahr < 0 || alle < 0) return 0;
    std::printf("Sales report of one year: %.0f ms; / raw sqlite3 reading: %.2f\n", jahr,
                jahr / zeit("RohJahr"));
    std::printf("Sales report of twenty years: %.0f ms; / raw sqlite3 reading: %.2f\n", alle,
                alle / zeit("RohAlle"));
    const Takt takt = TaktMessen();
    std::printf("While it runs: longest wait of a 10 ms timer %lld ms, %zu progress counts seen\n",
                static_cast<long long>(takt.LaengsteWarteMs), takt.Zaehlerstaende);
    int ergebnis = 0;
    if (jahr >= kZielMs || alle >= kZielMs) {
        std::printf("Goal missed: each report must take under %.0f ms\n", kZielMs);
        ergebnis = 2;
    }
    if (takt.LaengsteWarteMs > kZielTaktMs || takt.Zaehlerstaende < 3) {
        std::printf(
            "Goal missed: the event loop must wait at most %.0f ms and see the count "
            "advance\n",
            kZielTaktMs);
        ergebnis = 2;
    }
    return ergebnis;
}
