// The four document list windows on the shop's twenty years (about 50,000
// offers): each window made and opened in the frame to its first screen
// (the visible rows painted offscreen), and its re-query when it becomes the
// active window again. Each is set beside its list's statement stepped
// through a bare sqlite3 loop for the rows of a first screen, on the same
// file with the program's list indexes.
//
// Goal for both: at most 50 ms, or at most 1.5 times the raw statement where
// SQLite itself needs longer. The ratio is of CPU times; the 50 ms are judged
// without the load of the machine, over the raw side's real / CPU time.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <string>

#include "Rohverbindung.h"
#include "Shopkopie.h"
#include "Zeitnehmer.h"
#include "controls/PrintableListbox.h"
#include "lists/Listenzeilenquelle.h"
#include "lists/gui/AktAuftragslistenfenster.h"
#include "lists/gui/Angebotslistenfenster.h"
#include "lists/gui/Kundenlistenfenster.h"
#include "lists/gui/Rechnungslistenfenster.h"
#include "lists/gui/ccSQLMainliste.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Rahmenfenster.h"

namespace {

using namespace merix;

using bench::DerShop;

// The rows of a first screen, as the raw loop reads them.
constexpr int kSichtbar = 40;

void Malen(ccSQLMainliste* liste) {
    benchmark::DoNotOptimize(liste->lbListe->viewport()->grab());
}

void Abarbeiten() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Made, opened and painted; closing (which stores the list's settings) is
// not timed.
template <class T, ccSQLMainliste* (T::*Liste)() const>
void Oeffnen(benchmark::State& state) {
    if (!DerShop().Bereit()) return state.SkipWithError("no shop data");
    for (auto _ : state) {
        auto* fenster = new T(QStringLiteral("BenchVorgaben"));
        fenster->Oeffnen();
        Malen((fenster->*Liste)());
        state.PauseTiming();
        fenster->Schliessen();
        Abarbeiten();
        state.ResumeTiming();
    }
}

template <class T, ccSQLMainliste* (T::*Liste)() const>
void Aktivieren(benchmark::State& state) {
    if (!DerShop().Bereit()) return state.SkipWithError("no shop data");
    auto* fenster = new T(QStringLiteral("BenchVorgaben"));
    fenster->Oeffnen();
    for (auto _ : state) {
        fenster->Aktivieren();
        Malen((fenster->*Liste)());
    }
    fenster->Schliessen();
    Abarbeiten();
}

template <class T, ccSQLMainliste* (T::*Liste)() const>
void Roh(benchmark::State& state) {
    if (!DerShop().Bereit()) return state.SkipWithError("no shop data");
    auto* fenster = new T(QStringLiteral("BenchVorgaben"));
    fenster->Oeffnen();
    const Listenzeilenquelle* zeilen = (fenster->*Liste)()->Zeilen();
    const QByteArray sql = zeilen ? zeilen->Abfrage().Anweisung().toUtf8() : QByteArray();
    fenster->Schliessen();
    Abarbeiten();
    for (auto _ : state) bench::RohLesen(DerShop().roh, sql, kSichtbar);
}

#define LISTENFENSTER(Name, Klasse, Liste)                                      \
    void Name##_Oeffnen(benchmark::State& s) {                                  \
        Oeffnen<Klasse, &Klasse::Liste>(s);                                     \
    }                                                                           \
    void Name##_Aktivieren(benchmark::State& s) {                               \
        Aktivieren<Klasse, &Klasse::Liste>(s);                                  \
    }                                                                           \
    void Name##_Roh(benchmark::State& s) {                                      \
        Roh<Klasse, &Klasse::Liste>(s);                                         \
    }                                                                           \
    BENCHMARK(Name##_Oeffnen)->Unit(benchmark::kMillisecond)->UseRealTime();    \
    BENCHMARK(Name##_Aktivieren)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK(Name##_Roh)->Unit(benchmark::kMillisecond)->UseRealTime();

LISTENFENSTER(Angebote, Angebotslistenfenster, Angebotsliste)
LISTENFENSTER(Auftraege, AktAuftragslistenfenster, Auftragsliste)
LISTENFENSTER(Rechnungen, Rechnungslistenfenster, Rechnungsliste)
LISTENFENSTER(Kunden, Kundenlistenfenster, Kundenliste)

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Rahmenfenster rahmen;
    rahmen.resize(1200, 900);
    rahmen.show();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();

    // The ratio in CPU time and the 50 ms without the load, which the raw
    // statement beside them shows as its real over its CPU time.
    bench::Ziele ziele;
    for (const char* name : {"Angebote", "Auftraege", "Rechnungen", "Kunden"}) {
        const std::string n(name);
        const double rohEcht = zeitnehmer.Echtzeit(n + "_Roh");
        const double rohCpu = bench::Zeit(zeitnehmer.cpu, n + "_Roh");
        for (const char* schritt : {"_Oeffnen", "_Aktivieren"}) {
            const double liste = zeitnehmer.Echtzeit(n + schritt);
            const double listeCpu = bench::Zeit(zeitnehmer.cpu, n + schritt);
            if (liste < 0 || rohEcht < 0 || listeCpu < 0 || rohCpu <= 0)
                return bench::NichtGemessen(name);
            std::printf("%s%s: %.2f ms / raw %.2f ms real, %.2f ms / raw %.2f ms CPU\n", name,
                        schritt, liste, rohEcht, listeCpu, rohCpu);
            ziele.Listenziel((n + schritt + ", CPU time over the raw run's").c_str(),
                             listeCpu / rohCpu, liste, rohEcht, rohCpu);
        }
    }
    return ziele.Status();
}
