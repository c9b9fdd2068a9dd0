// Type-to-search in the offer and the invoice list on the shop's twenty years
// (about 50,000 rows each, every key read, as the reading on idle leaves a
// list): the first key of a search ("F", after a pause longer than the
// typing interval), and the keys of the word typed on ("lyer"), each with the
// list painted after it. Beside them a bare QTreeView over a QStandardItemModel
// holding the same rows' first cells in memory searches the same key with
// Qt's own type-to-search.
//
// Goal: every key answers within a frame, 16 ms, judged without the load of
// the machine (over the bare view's real / CPU time beside it). A key took
// 0.3-0.6 s: each searched every row, reading their cells from the file.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "Rohpruefung.h"
#include "Rohverbindung.h"
#include "Shopkopie.h"
#include "Zeitnehmer.h"
#include "controls/PrintableListbox.h"
#include "lists/Dokumentlisten.h"
#include "lists/Listenzeilenquelle.h"
#include "lists/gui/ccSQLMainliste.h"
#include "platform/gui/Listenfeld.h"

namespace {

using namespace merix;
using bench::DerShop;

constexpr double kZielMs = 16;
// A word each list's first column holds: a title of offers, a number of
// invoices.
const char* const kWorte[] = {"Flyer", "R1903"};

// The list's typing clock: a pause is a jump past the typing interval.
qint64 gJetzt = 0;

class Liste : public ccSQLMainliste {
  public:
    explicit Liste(const std::function<void(Listenkonfiguration&)>& konfigurieren) {
        konfigurieren(Konfiguration);
        // A prefix of its own: nothing the program stored changes the figures.
        Konfiguration.mPrefskennung = QStringLiteral("BenchListensuche");
        resize(800, 600);
        Event_Open();
        show();
        lbListe->ZeilenquelleGewachsen(true);
        lbListe->setFocus();
        Malen();
    }
    void Malen() { benchmark::DoNotOptimize(lbListe->viewport()->grab()); }
    void Tippen(const QString& text) {
        for (const QChar zeichen : text) {
            lbListe->keyboardSearch(QString(zeichen));
            Malen();
        }
    }
};

std::function<void(Listenkonfiguration&)> Konfiguration(int liste) {
    return liste == 0 ? &Dokumentlisten::Angebotsliste : &Dokumentlisten::Rechnungsliste;
}

void Liste_ErsteTaste(benchmark::State& state) {
    if (!DerShop().Bereit()) return state.SkipWithError("no shop data");
    Liste liste(Konfiguration(int(state.range(0))));
    const QString taste = QString::fromLatin1(kWorte[state.range(0)]).left(1);
    for (auto _ : state) {
        gJetzt += 10'000;
        liste.Tippen(taste);
    }
    if (!liste.lbListe->Cell(liste.lbListe->ListIndex(), 0).startsWith(taste, Qt::CaseInsensitive))
        state.SkipWithError("the key found no row");
}

// The letters after the first, within the typing interval; per key.
void Liste_Weitertippen(benchmark::State& state) {
    if (!DerShop().Bereit()) return state.SkipWithError("no shop data");
    Liste liste(Konfiguration(int(state.range(0))));
    const QString wort = QString::fromLatin1(kWorte[state.range(0)]);
    for (auto _ : state) {
        state.PauseTiming();
        gJetzt += 10'000;
        liste.Tippen(wort.left(1));
        state.ResumeTiming();
        liste.Tippen(wort.mid(1));
    }
    const PrintableListbox* lb = liste.lbListe;
    if (!lb->Cell(lb->ListIndex(), 0).startsWith(wort, Qt::CaseInsensitive))
        state.SkipWithError("the word found no row");
}

// The same rows' first cells, in memory, and Qt's own search of one key.
void Roh_Taste(benchmark::State& state) {
    if (!DerShop().Bereit()) return state.SkipWithError("no shop data");
    QStandardItemModel modell;
    {
        Liste liste(Konfiguration(int(state.range(0))));
        const QByteArray sql = liste.Zeilen()->Abfrage().Anweisung().toUtf8();
        sqlite3_stmt* stmt = nullptr;
        bench::Geprueft(sqlite3_prepare_v2(DerShop().roh, sql.constData(), -1, &stmt, nullptr));
        QList<QStandardItem*> zeilen;
        while (bench::Geprueft(sqlite3_step(stmt)) == SQLITE_ROW)
            zeilen << new QStandardItem(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                  sqlite3_column_bytes(stmt, 0)));
        sqlite3_finalize(stmt);
        bench::Verlangt(zeilen.size() == liste.lbListe->ListCount(), "read every row");
        modell.appendColumn(zeilen);
    }
    const QString taste = QString::fromLatin1(kWorte[state.range(0)]).left(1);
    QTreeView ansicht;
    ansicht.resize(800, 600);
    ansicht.setRootIsDecorated(false);
    ansicht.setUniformRowHeights(true);
    ansicht.setModel(&modell);
    ansicht.show();
    ansicht.setFocus();
    benchmark::DoNotOptimize(ansicht.viewport()->grab());
    for (auto _ : state) {
        state.PauseTiming();
        // An empty search starts anew; the key then searches by itself.
        ansicht.keyboardSearch(QString());
        state.ResumeTiming();
        ansicht.keyboardSearch(taste);
        benchmark::DoNotOptimize(ansicht.viewport()->grab());
    }
    bench::Verlangt(ansicht.currentIndex().data().toString().startsWith(taste, Qt::CaseInsensitive),
                    "find the row");
}

BENCHMARK(Liste_ErsteTaste)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Liste_Weitertippen)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Roh_Taste)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

std::string Name(const char* funktion, int liste) {
    return std::string(funktion) + "/" + std::to_string(liste);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Listenfeld::TastenuhrInstallieren([] { return gJetzt; });
    bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    const char* const listen[] = {"offer list", "invoice list"};
    bench::Ziele ziele;
    for (int i = 0; i < 2; ++i) {
        const double erste = bench::Zeit(zeitnehmer.echt, Name("Liste_ErsteTaste", i));
        const double weiter = bench::Zeit(zeitnehmer.echt, Name("Liste_Weitertippen", i));
        const double roh = bench::Zeit(zeitnehmer.echt, Name("Roh_Taste", i));
        if (erste < 0 || weiter < 0 || roh < 0) return bench::NichtGemessen();
        const double jeTaste = weiter / double(std::strlen(kWorte[i]) - 1);
        std::printf(
            "%s: first key %.2f ms, keys typed on %.2f ms each, bare view %.2f ms; "
            "first key / raw %.2f, typed on / raw %.2f\n",
            listen[i], erste, jeTaste, roh, erste / roh, jeTaste / roh);
        const std::string roheSeite = Name("Roh_Taste", i);
        ziele.OhneLast((std::string(listen[i]) + ", the first key").c_str(), erste, zeitnehmer,
                       roheSeite, 1, kZielMs, "ms");
        ziele.OhneLast((std::string(listen[i]) + ", a key typed on").c_str(), jeTaste, zeitnehmer,
                       roheSeite, 1, kZielMs, "ms");
    }
    Listenfeld::TastenuhrInstallieren(nullptr);
    return ziele.Status();
}
