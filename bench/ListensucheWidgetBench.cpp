// Type-to-search in the offer and the invoice list on the shop's twenty years
// (about 50,000 rows each, every key read, as the reading on idle leaves a
// list): the first key of a search (after a pause longer than the typing
// interval), and the keys of the word typed on, each with the list painted
// after it, in a text, a date, an amount and a yes/no column; and a text
// longer than any the database compares in one pattern, typed at once (an
// input method or a scanner sends such a text as one key). Beside them a
// bare QTreeView over a QStandardItemModel holding the same rows' first
// cells in memory searches one key with Qt's own type-to-search.
//
// Goal: every key answers within a frame, 16 ms, judged without the load of
// the machine (over the bare view's real / CPU time beside it). A key took
// 0.3-0.6 s in a text column, each searching every row and reading their
// cells from the file; in the other columns and for the long text it still
// did, 1.1-3.3 s.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QLocale>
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

// Longer than the 50,000 bytes of the database's longest pattern.
constexpr int kLangerText = 60'000;

// A column by its heading and a text its cells begin with; the long text
// begins with the word and runs on past every cell.
struct Fall {
    int liste;
    const char* spalte;
    const char* wort;
    bool lang = false;
};
// Words that few rows begin with, so that a search looks far.
const Fall kFaelle[] = {
    {0, "Titel", "Flyer"},         {1, "Rechnungsnr.", "R1903"}, {0, "Angebotsdatum", "29.02.08"},
    {0, "Liefertermin", "29.02."}, {0, "Auftrag?", "Ja"},        {1, "Rechnungsdatum", "29.02.12"},
    {1, "Stornodatum", "19.12."},  {1, "Nettobetrag", "9.9"},    {1, "USt.", "1.0"},
    {1, "Bruttobetrag", "9.9"},    {0, "Titel", "Flyer", true},  {1, "Bruttobetrag", "1.0", true},
};
constexpr int kFallzahl = int(std::size(kFaelle));

QString Getippt(const Fall& fall) {
    QString text = QString::fromLatin1(fall.wort);
    if (fall.lang) text += QString(kLangerText, u'9');
    return text;
}

// The list's typing clock: a pause is a jump past the typing interval.
qint64 gJetzt = 0;

class Liste : public ccSQLMainliste {
  public:
    explicit Liste(const std::function<void(Listenkonfiguration&)>& konfigurieren,
                   const char* spalte = nullptr) {
        konfigurieren(Konfiguration);
        // A prefix of its own: nothing the program stored changes the figures.
        Konfiguration.mPrefskennung = QStringLiteral("BenchListensuche");
        resize(800, 600);
        Event_Open();
        show();
        lbListe->ZeilenquelleGewachsen(true);
        // What the list reads on idle once every key is read.
        while (Zeilen()->TexteVorbereiten(2000)) {
        }
        lbListe->setFocus();
        if (spalte) mSpalte = SpalteWaehlen(spalte);
        Malen();
    }
    // Makes the column with that heading the current one; its index, or -1.
    int SpalteWaehlen(const char* ueberschrift) {
        for (int i = 0; i < lbListe->ColumnCount(); ++i)
            if (lbListe->Heading(i) == QString::fromUtf8(ueberschrift)) {
                const int zeile = std::max(lbListe->ListIndex(), 0);
                lbListe->setCurrentIndex(lbListe->model()->index(zeile, i));
                return i;
            }
        return -1;
    }
    // The searched column, -1 when the list lacks it.
    int Spalte() const { return mSpalte; }
    void Malen() { benchmark::DoNotOptimize(lbListe->viewport()->grab()); }
    void Tippen(const QString& text) {
        for (const QChar zeichen : text) Taste(QString(zeichen));
    }
    void Taste(const QString& text) {
        lbListe->keyboardSearch(text);
        Malen();
    }
    // The cell of the row found begins with the text.
    bool Gefunden(const QString& text) const {
        return lbListe->ListIndex() >= 0 &&
               lbListe->Cell(lbListe->ListIndex(), mSpalte).startsWith(text, Qt::CaseInsensitive);
    }

  private:
    int mSpalte = 0;
};

std::function<void(Listenkonfiguration&)> Konfiguration(int liste) {
    return liste == 0 ? &Dokumentlisten::Angebotsliste : &Dokumentlisten::Rechnungsliste;
}

void Liste_ErsteTaste(benchmark::State& state) {
    if (!DerShop().Bereit()) return state.SkipWithError("no shop data");
    const Fall& fall = kFaelle[state.range(0)];
    Liste liste(Konfiguration(fall.liste), fall.spalte);
    if (liste.Spalte() < 0) return state.SkipWithError("no such column");
    const QString taste = fall.lang ? Getippt(fall) : Getippt(fall).left(1);
    for (auto _ : state) {
        gJetzt += 10'000;
        liste.Taste(taste);
    }
    // No cell runs on as long as the long text: it finds nothing.
    if (liste.Gefunden(taste) == fall.lang) state.SkipWithError("the key found the wrong row");
}

// The first key in a column whose texts are not at hand: the list loaded
// anew a moment ago (a save of its kind) and has not read them on idle yet.
void Liste_ErsteTasteUngelesen(benchmark::State& state) {
    if (!DerShop().Bereit()) return state.SkipWithError("no shop data");
    const Fall& fall = kFaelle[state.range(0)];
    Liste liste(Konfiguration(fall.liste), fall.spalte);
    if (liste.Spalte() < 0) return state.SkipWithError("no such column");
    const QString taste = Getippt(fall).left(1);
    for (auto _ : state) {
        state.PauseTiming();
        gJetzt += 10'000;
        liste.BuildQuery();
        liste.Zeilen()->Zeilenzahl();
        liste.lbListe->ZeilenquelleGewachsen(true);
        liste.SpalteWaehlen(fall.spalte);
        state.ResumeTiming();
        liste.Taste(taste);
    }
    if (!liste.Gefunden(taste)) state.SkipWithError("the key found the wrong row");
}

// The letters after the first, within the typing interval; per key.
void Liste_Weitertippen(benchmark::State& state) {
    if (!DerShop().Bereit()) return state.SkipWithError("no shop data");
    const Fall& fall = kFaelle[state.range(0)];
    Liste liste(Konfiguration(fall.liste), fall.spalte);
    if (liste.Spalte() < 0) return state.SkipWithError("no such column");
    const QString wort = QString::fromLatin1(fall.wort);
    for (auto _ : state) {
        state.PauseTiming();
        gJetzt += 10'000;
        liste.Tippen(wort.left(1));
        state.ResumeTiming();
        liste.Tippen(wort.mid(1));
    }
    if (!liste.Gefunden(wort)) state.SkipWithError("the word found no row");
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
    const QString taste = QString::fromLatin1(kFaelle[state.range(0)].wort).left(1);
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

BENCHMARK(Liste_ErsteTaste)
    ->DenseRange(0, kFallzahl - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Liste_ErsteTasteUngelesen)
    ->DenseRange(2, 9)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// A long text is one key: nothing is typed on.
BENCHMARK(Liste_Weitertippen)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Roh_Taste)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

std::string Name(const char* funktion, int liste) {
    return std::string(funktion) + "/" + std::to_string(liste);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The shop's cells as a German shop sees them ("9.991,59 €", "29.02.12").
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Listenfeld::TastenuhrInstallieren([] { return gJetzt; });
    bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    const char* const listen[] = {"offer list", "invoice list"};
    bench::Ziele ziele;
    for (int i = 0; i < kFallzahl; ++i) {
        const Fall& fall = kFaelle[i];
        const std::string roheSeite = Name("Roh_Taste", fall.liste);
        const double roh = bench::Zeit(zeitnehmer.echt, roheSeite);
        const double erste = bench::Zeit(zeitnehmer.echt, Name("Liste_ErsteTaste", i));
        const std::string was = std::string(listen[fall.liste]) + ", \"" + fall.spalte + "\"" +
                                (fall.lang ? ", a text of 60,000 characters" : "");
        if (erste < 0 || roh < 0) return bench::NichtGemessen();
        std::printf("%s: first key %.2f ms, bare view %.2f ms; first key / raw %.2f\n", was.c_str(),
                    erste, roh, erste / roh);
        ziele.OhneLast((was + ", the first key").c_str(), erste, zeitnehmer, roheSeite, 1, kZielMs,
                       "ms");
        // No goal: the list reads the texts on idle as soon as every key is
        // read, a second or so after it loads.
        if (i >= 2 && i <= 9) {
            const double neu = bench::Zeit(zeitnehmer.echt, Name("Liste_ErsteTasteUngelesen", i));
            if (neu < 0) return bench::NichtGemessen();
            std::printf("%s: first key before the list read the texts %.2f ms; / raw %.2f\n",
                        was.c_str(), neu, neu / roh);
        }
        if (fall.lang) continue;
        const double weiter = bench::Zeit(zeitnehmer.echt, Name("Liste_Weitertippen", i));
        if (weiter < 0) return bench::NichtGemessen();
        const double jeTaste = weiter / double(std::strlen(fall.wort) - 1);
        std::printf("%s: keys typed on %.2f ms each; typed on / raw %.2f\n", was.c_str(), jeTaste,
                    jeTaste / roh);
        ziele.OhneLast((was + ", a key typed on").c_str(), jeTaste, zeitnehmer, roheSeite, 1,
                       kZielMs, "ms");
    }
    Listenfeld::TastenuhrInstallieren(nullptr);
    return ziele.Status();
}
