// The offer list control on the shop's twenty years (about 50,000 offers, with
// the program's list indexes):
// the first screen (opened, the visible rows painted offscreen) with the
// default configuration, a re-sort by "Angebotsdatum", single scroll steps
// (a page down, a jump to row 25,000 and to the end), and what the list holds
// after scrolling from top to bottom. The list's runs are set beside the same
// statement stepped through a bare sqlite3 loop for the same rows, and the
// first screen also beside the row source alone.
//
// Goals: first screen and re-sort at most 50 ms, or at most 1.5 times the raw
// statement where SQLite itself needs longer; each scroll step at most 16 ms;
// no row objects and under 8 MB of list data after scrolling through. The
// milliseconds are judged without the load of the machine: over the raw
// first screen's real / CPU time beside them.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "Rohverbindung.h"
#include "Shopkopie.h"
#include "Zeitnehmer.h"
#include "controls/PrintableListbox.h"
#include "lists/Dokumentlisten.h"
#include "lists/Listenzeilenquelle.h"
#include "lists/gui/ccSQLMainliste.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"

namespace {

using namespace merix;

// The offer list, opened as its window opens it.
class Angebotsliste : public ccSQLMainliste {
  public:
    Angebotsliste() {
        Dokumentlisten::Angebotsliste(Konfiguration);
        // A prefix of its own: nothing the program stored changes the figures.
        Konfiguration.mPrefskennung = QStringLiteral("BenchAngebotsliste");
        resize(800, 600);
    }
    void Oeffnen() {
        Event_Open();
        show();
    }
    void Malen() { benchmark::DoNotOptimize(lbListe->viewport()->grab()); }
};

using bench::DerShop;

// The rows of a first screen, as the row source bench reads them.
constexpr int kSichtbar = 40;
int gZeilen = 0;
int gZeilenobjekte = -1;
qsizetype gBytes = -1;
int gGehalten = -1;

// The statement of the list's current load, as the raw loop runs it.
QByteArray Anweisung(const Angebotsliste& liste) {
    return liste.Zeilen() ? liste.Zeilen()->Abfrage().Anweisung().toUtf8() : QByteArray();
}

void Liste_ErsterBildschirm(benchmark::State& state) {
    if (!DerShop().Bereit()) return state.SkipWithError("no shop data");
    for (auto _ : state) {
        Angebotsliste liste;
        liste.Oeffnen();
        liste.Malen();
    }
}

// The row source alone for the same rows: what the control adds to it.
void Quelle_ErsterBildschirm(benchmark::State& state) {
    if (!DerShop().Bereit()) return state.SkipWithError("no shop data");
    Listenkonfiguration k;
    Dokumentlisten::Angebotsliste(k);
    k.SB = k.Standardbelegung;
    k.Aufbauen();
    k.Basiseinstellungen();
    for (auto _ : state) {
        Listenzeilenquelle quelle(*Merixmodul::Datenbank(),
                                  Listenabfrage::Zusammensetzen(k, {}, {0, 0}), k.Typenliste,
                                  k.Formateliste);
        quelle.Laden();
        quelle.Weiterlesen(kSichtbar);
        for (int i = 0; i < kSichtbar && i < quelle.GeleseneZeilen(); ++i)
            for (int j = 0; j < quelle.Spaltenzahl(); ++j)
                benchmark::DoNotOptimize(quelle.Zelle(i, j));
    }
}

void Roh_ErsterBildschirm(benchmark::State& state) {
    if (!DerShop().Bereit()) return state.SkipWithError("no shop data");
    Angebotsliste liste;
    liste.Oeffnen();
    const QByteArray sql = Anweisung(liste);
    for (auto _ : state) bench::RohLesen(DerShop().roh, sql, kSichtbar);
}

void Liste_Angebotsdatum(benchmark::State& state) {
    if (!DerShop().Bereit()) return state.SkipWithError("no shop data");
    Angebotsliste liste;
    liste.Oeffnen();
    int richtung = 1;
    for (auto _ : state) {
        liste.SetSortierung({2, richtung});
        liste.BuildQuery();
        liste.Malen();
        richtung = -richtung;
    }
}

void Roh_Angebotsdatum(benchmark::State& state) {
    if (!DerShop().Bereit()) return state.SkipWithError("no shop data");
    Angebotsliste liste;
    liste.Oeffnen();
    QByteArray sql[2];
    for (int i = 0; i < 2; ++i) {
        liste.SetSortierung({2, i == 0 ? 1 : -1});
        liste.BuildQuery();
        sql[i] = Anweisung(liste);
    }
    int i = 0;
    for (auto _ : state) bench::RohLesen(DerShop().roh, sql[i++ % 2], kSichtbar);
}

// One page down at a time, from the top to the end and round again.
void Liste_Bildlauf(benchmark::State& state) {
    if (!DerShop().Bereit()) return state.SkipWithError("no shop data");
    Angebotsliste liste;
    liste.Oeffnen();
    liste.lbListe->ZeilenquelleGewachsen(true);
    QScrollBar* balken = liste.lbListe->verticalScrollBar();
    for (auto _ : state) {
        balken->setValue(
            balken->value() >= balken->maximum() ? 0 : balken->value() + balken->pageStep());
        liste.Malen();
    }
}

// A jump of the scroll bar on a freshly loaded list.
void Springen(benchmark::State& state, bool ansEnde) {
    if (!DerShop().Bereit()) return state.SkipWithError("no shop data");
    Angebotsliste liste;
    liste.Oeffnen();
    PrintableListbox* lb = liste.lbListe;
    for (auto _ : state) {
        state.PauseTiming();
        liste.BuildQuery();
        // As the reading on idle leaves the list before the user jumps.
        lb->ZeilenquelleGewachsen(true);
        liste.Malen();
        state.ResumeTiming();
        if (ansEnde)
            lb->verticalScrollBar()->setValue(lb->verticalScrollBar()->maximum());
        else
            lb->scrollTo(lb->model()->index(25000, 0), QAbstractItemView::PositionAtTop);
        liste.Malen();
    }
}

void Liste_Sprung25000(benchmark::State& state) {
    Springen(state, false);
}

void Liste_SprungEnde(benchmark::State& state) {
    Springen(state, true);
}

// Every page painted from top to bottom: what the list holds afterwards.
void Liste_Durchgeblaettert(benchmark::State& state) {
    if (!DerShop().Bereit()) return state.SkipWithError("no shop data");
    for (auto _ : state) {
        Angebotsliste liste;
        liste.Oeffnen();
        liste.lbListe->ZeilenquelleGewachsen(true);
        gZeilen = liste.lbListe->ListCount();
        QScrollBar* balken = liste.lbListe->verticalScrollBar();
        for (;;) {
            liste.Malen();
            if (balken->value() >= balken->maximum()) break;
            balken->setValue(balken->value() + balken->pageStep());
        }
        gZeilenobjekte = liste.lbListe->Zeilenobjekte();
        gBytes = liste.Zeilen()->GehalteneBytes();
        gGehalten = liste.Zeilen()->GehalteneZeilen();
    }
}

BENCHMARK(Liste_ErsterBildschirm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Quelle_ErsterBildschirm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Roh_ErsterBildschirm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Liste_Angebotsdatum)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Roh_Angebotsdatum)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Liste_Bildlauf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Liste_Sprung25000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Liste_SprungEnde)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Liste_Durchgeblaettert)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    const auto& ms = zeitnehmer.echt;
    auto zeit = [&](const char* name) {
        const auto it = ms.find(name);
        return it == ms.end() ? -1.0 : it->second;
    };
    auto verhaeltnis = [&](double liste, double roh) { return roh > 0 ? liste / roh : 0.0; };
    const double erster = zeit("Liste_ErsterBildschirm");
    const double ersterRoh = zeit("Roh_ErsterBildschirm");
    const double sortiert = zeit("Liste_Angebotsdatum");
    const double sortiertRoh = zeit("Roh_Angebotsdatum");
    const double bildlauf = zeit("Liste_Bildlauf");
    const double sprung = zeit("Liste_Sprung25000");
    const double ende = zeit("Liste_SprungEnde");
    if (erster < 0) return merix::bench::NichtGemessen();
    std::printf("offer list, %d rows; raw runs read %d rows\n", gZeilen, kSichtbar);
    std::printf("first screen: %.2f ms / raw %.2f ms = %.2f, real time\n", erster, ersterRoh,
                verhaeltnis(erster, ersterRoh));
    std::printf("first screen / the row source alone (%.2f ms) = %.2f\n",
                zeit("Quelle_ErsterBildschirm"),
                verhaeltnis(erster, zeit("Quelle_ErsterBildschirm")));
    std::printf("re-sort by Angebotsdatum: %.2f ms / raw %.2f ms = %.2f, real time\n", sortiert,
                sortiertRoh, verhaeltnis(sortiert, sortiertRoh));
    std::printf("page down %.2f ms, jump to 25,000 %.2f ms, to the end %.2f ms, real time\n",
                bildlauf, sprung, ende);
    std::printf("after scrolling through: %d row objects, %d rows of cells, %.2f MB\n",
                gZeilenobjekte, gGehalten, double(gBytes) / (1024.0 * 1024.0));
    // The ratios in CPU time and the absolute goals without the load, which
    // the raw first screen shows beside them as its real over its CPU time.
    const auto cpu = [&](const char* name) { return bench::Zeit(zeitnehmer.cpu, name); };
    const auto cpuVerhaeltnis = [&](const char* liste, const char* roh) {
        return cpu(liste) >= 0 && cpu(roh) > 0 ? cpu(liste) / cpu(roh) : -1.0;
    };
    bench::Ziele ziele;
    ziele.Listenziel("first screen, CPU time over the raw run's",
                     cpuVerhaeltnis("Liste_ErsterBildschirm", "Roh_ErsterBildschirm"), erster,
                     ersterRoh, cpu("Roh_ErsterBildschirm"));
    ziele.Listenziel("re-sort by Angebotsdatum, CPU time over the raw run's",
                     cpuVerhaeltnis("Liste_Angebotsdatum", "Roh_Angebotsdatum"), sortiert,
                     sortiertRoh, cpu("Roh_Angebotsdatum"));
    ziele.OhneLast("page down", bildlauf, zeitnehmer, "Roh_ErsterBildschirm", 1, 16, "ms");
    ziele.OhneLast("jump to row 25,000", sprung, zeitnehmer, "Roh_ErsterBildschirm", 1, 16, "ms");
    ziele.OhneLast("jump to the end", ende, zeitnehmer, "Roh_ErsterBildschirm", 1, 16, "ms");
    ziele.Hoechstens("row objects after scrolling through", gZeilenobjekte, 0, "%.0f");
    const bool unter8MB = gBytes >= 0 && gBytes < 8 * 1024 * 1024;
    std::printf("list data after scrolling through under 8 MB: %s\n",
                unter8MB ? "yes" : "no, missed");
    ziele.Vermerken(unter8MB);
    return ziele.Status();
}
