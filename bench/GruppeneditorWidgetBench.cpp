// Opening a document in the position-group editor, as the offer editor does
// each time it opens: the container with its controls built in a record
// editor window over a copy of the shop-data file, the product-group menu
// and the print formats read, the document's three groups listed and the
// first group's positions shown (40 positions in all), within 50 ms, judged
// beside the bare Qt widgets (two tree widgets filled with as many rows of
// texts), run with them in alternating pairs so that the load of the machine
// cancels; prints the absolute time and the ratio.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>
#include <QTreeWidget>
#include <cstdio>

#include "Gruppeneditorbeleg.h"
#include "platform/gui/Listenfeld.h"

namespace {

using merix::bench::Dokument;
using merix::bench::Editorfenster;

constexpr int kPaare = 5;
// Within 50 ms, where the bare widgets take about 3800 us of CPU time.
constexpr double kZielUs = 50000;
constexpr double kRohRuhigUs = 3800;
constexpr int kGruppen = 3;
constexpr int kPositionen = 40;

int gZeilen = 0;

void Gruppeneditor_Oeffnen(benchmark::State& state) {
    Dokument dokument(kGruppen, kPositionen);
    for (auto _ : state) {
        auto* fenster = merix::Fenster::Neu<Editorfenster>(dokument);
        fenster->editor->lbGruppen->SetListIndex(0);
        gZeilen = fenster->editor->lbGruppen->ListCount() + fenster->editor->lbPosten->ListCount();
        // Shown and painted, as the bare widgets are.
        QApplication::processEvents();
        state.PauseTiming();
        fenster->Schliessen();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// The same numbers of rows and cells in bare tree widgets, the amounts
// formatted by the locale.
void RohesQt(benchmark::State& state) {
    const QLocale locale;
    for (auto _ : state) {
        auto* fenster = new QWidget;
        fenster->resize(640, 508);
        auto* gruppen = new QTreeWidget(fenster);
        gruppen->setGeometry(10, 0, 296, 156);
        gruppen->setColumnCount(2);
        for (int g = 0; g < kGruppen; ++g)
            new QTreeWidgetItem(gruppen, {QStringLiteral("Gruppe %1").arg(g + 1),
                                          locale.toCurrencyString(1234.5 * g)});
        auto* posten = new QTreeWidget(fenster);
        posten->setGeometry(10, 190, 620, 158);
        posten->setColumnCount(10);
        for (int i = 0; i < kPositionen / kGruppen + 1; ++i) {
            QStringList zellen;
            zellen << QStringLiteral("Position %1").arg(i + 1) << locale.toString(250 * i)
                   << QStringLiteral("Stück") << locale.toCurrencyString(0.12345 * i)
                   << locale.toCurrencyString(30.86 * i) << QStringLiteral("ja")
                   << QStringLiteral("ja") << QStringLiteral("Keine Zuordnung")
                   << QString::number(i % 3) << locale.toString(2.5);
            new QTreeWidgetItem(posten, zellen);
        }
        fenster->show();
        QApplication::processEvents();
        state.PauseTiming();
        delete fenster;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(RohesQt)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Gruppeneditor_Oeffnen)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    const int status =
        merix::bench::Messen(argc, argv, "Gruppeneditor_Oeffnen",
                             "document opened in the group editor, beside bare Qt widgets", kPaare,
                             kZielUs, kRohRuhigUs);
    std::printf("rows shown: %d\n", gZeilen);
    return status;
}
