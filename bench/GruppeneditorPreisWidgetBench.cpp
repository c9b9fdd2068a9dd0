// Leaving an edited unit price in the position-group editor: the cell's
// text stored into a group of 200 positions, the position priced, the group
// and the document summed, both lists refilled and the window painted,
// within 16 ms (one frame), judged beside the bare Qt widgets (a tree widget
// of 200 rows of ten formatted cells refilled and painted), run with them in
// alternating pairs so that the load of the machine cancels; prints the
// absolute time and the ratio.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTreeWidget>
#include <cstdio>

#include "Gruppeneditorbeleg.h"
#include "platform/gui/Listenfeld.h"

namespace {

using merix::bench::Dokument;
using merix::bench::Editorfenster;

constexpr int kPaare = 5;
// Within 16 ms, where the bare widgets take about 4100 us of CPU time.
constexpr double kZielUs = 16000;
constexpr double kRohRuhigUs = 4100;
constexpr int kPositionen = 200;

void Preis_Verlassen(benchmark::State& state) {
    Dokument dokument(1, kPositionen);
    auto* fenster = merix::Fenster::Neu<Editorfenster>(dokument);
    merix::Listenfeld* posten = fenster->editor->lbPosten;
    fenster->editor->lbGruppen->SetListIndex(0);
    QApplication::processEvents();
    int zeile = 0;
    for (auto _ : state) {
        state.PauseTiming();
        zeile = (zeile + 37) % kPositionen;
        posten->EditCell(zeile, 3);
        auto* feld = qobject_cast<QLineEdit*>(posten->ActiveCell());
        if (!feld) {
            state.SkipWithError("no cell opened");
            break;
        }
        feld->setText(QStringLiteral("%1,5").arg(zeile + 2));
        state.ResumeTiming();
        posten->EditierenBeenden();
        QApplication::processEvents();
    }
    dokument.beleg->SetGeaendert(false);
    fenster->Schliessen();
    QApplication::processEvents();
}

// The same rows and cells refilled into a bare tree widget, the amounts
// formatted by the locale, and painted.
void RohesQt(benchmark::State& state) {
    const QLocale locale;
    QWidget fenster;
    fenster.resize(640, 508);
    auto* posten = new QTreeWidget(&fenster);
    posten->setGeometry(10, 190, 620, 158);
    posten->setColumnCount(10);
    fenster.show();
    double summe = 0;
    for (auto _ : state) {
        posten->clear();
        for (int i = 0; i < kPositionen; ++i) {
            const double preis = 0.12345 * (i + 1);
            summe += preis * 250;
            new QTreeWidgetItem(
                posten,
                {QStringLiteral("Position %1").arg(i + 1), locale.toString(250 * (1 + i % 7)),
                 QStringLiteral("Stück"), locale.toCurrencyString(preis),
                 locale.toCurrencyString(preis * 250), QStringLiteral("ja"), QStringLiteral("ja"),
                 QStringLiteral("Keine Zuordnung"), QString::number(i % 3), locale.toString(2.5)});
        }
        QApplication::processEvents();
    }
    benchmark::DoNotOptimize(summe);
}

BENCHMARK(RohesQt)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Preis_Verlassen)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return merix::bench::Messen(argc, argv, "Preis_Verlassen",
                                "unit price left in 200 positions, beside bare Qt widgets", kPaare,
                                kZielUs, kRohRuhigUs);
}
