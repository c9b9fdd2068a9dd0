// Switching the reading lines of a printable list box of 50,000 rows in
// on-demand mode, from the context menu: at most 50 ms, and the source is
// asked only for the rows the list shows (no row object is made). The time
// is judged beside a bare QTreeView over a minimal model asking the same
// source that repaints its rows and clears its selection, the least that
// switching the tint of every row can cost, run with it in alternating pairs
// so that the load of the machine cancels.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QTreeView>
#include <QWindow>
#include <cstdio>
#include <memory>

#include "Einstellungsdatei.h"
#include "Wechselrunden.h"
#include "Zaehlquelle.h"
#include "Zeitnehmer.h"
#include "controls/PrintableListbox.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Menueeintrag.h"

namespace {

using namespace merix;

constexpr int kZeilen = 50000;
constexpr int kSpalten = 6;
constexpr int kPaare = 5;
// Within 50 ms, where the bare view takes about 4600 us of CPU time.
constexpr double kZielUs = 50000;
constexpr double kRohRuhigUs = 4600;

using bench::RohesModell;
using Quelle = bench::Zaehlquelle;

// Shown and exposed, so that a repaint paints.
void Zeigen(QWidget& w) {
    w.show();
    for (int i = 0; i < 100 && !(w.windowHandle() && w.windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
}

int gZeilenobjekte = -1;
int gHoechsteZeile = -1;

// The "Leselinien" entry of the list's own menu.
Menueeintrag* Leselinien(Menueeintrag& wurzel) {
    for (int i = 0; i < wurzel.Count(); ++i) {
        Menueeintrag* eintrag = wurzel.Item(i);
        if (eintrag->Tag().toString() == u"LL"_qs) return eintrag;
        if (Menueeintrag* gefunden = Leselinien(*eintrag)) return gefunden;
    }
    return nullptr;
}

void PrintableListbox_Leselinien(benchmark::State& state) {
    auto quelle = std::make_shared<Quelle>(kZeilen);
    PrintableListbox liste;
    liste.resize(800, 600);
    liste.SetColumnCount(kSpalten);
    liste.SetColumnWidths(QStringLiteral("80,20%,*,*,2*,60"));
    liste.SetZeilenquelle(quelle);
    liste.ConstructContextualMenu = [](Menueeintrag&, int, int) { return true; };
    Zeigen(liste);
    Kontextmenue::Installieren([](Menueeintrag& wurzel, QPoint) { return Leselinien(wurzel); });
    const QPoint stelle(40, 40);
    for (auto _ : state) {
        liste.SetListIndex(3);
        quelle->gefragt.clear();
        QContextMenuEvent ereignis(QContextMenuEvent::Mouse, stelle,
                                   liste.viewport()->mapToGlobal(stelle));
        QApplication::sendEvent(liste.viewport(), &ereignis);
    }
    Kontextmenue::Installieren(nullptr);
    if (liste.ListIndex() != -1) state.SkipWithError("a row stayed selected");
    gZeilenobjekte = liste.Zeilenobjekte();
    gHoechsteZeile = quelle->gefragt.empty() ? -1 : *quelle->gefragt.rbegin();
}

void RoheBaumansicht_NeuZeichnen(benchmark::State& state) {
    Quelle quelle(kZeilen);
    RohesModell modell(quelle, kSpalten);
    QTreeView ansicht;
    ansicht.resize(800, 600);
    ansicht.setUniformRowHeights(true);
    ansicht.setRootIsDecorated(false);
    ansicht.setModel(&modell);
    Zeigen(ansicht);
    for (auto _ : state) {
        ansicht.setCurrentIndex(modell.index(3, 0));
        ansicht.viewport()->repaint();
        ansicht.selectionModel()->clearSelection();
    }
}

BENCHMARK(RoheBaumansicht_NeuZeichnen)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(PrintableListbox_Leselinien)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The list reads its tint from the settings when it opens.
    merix::bench::Einstellungsdatei einstellungen;
    if (!einstellungen.Bereit()) return 1;
    merix::bench::Ziele ziele;
    const bool gemessen = merix::bench::BeiseiteMessen(
        ziele, "Leselinien on 50,000 on-demand rows, beside a bare QTreeView's repaint",
        "PrintableListbox_Leselinien", "RoheBaumansicht_NeuZeichnen", kPaare, 1, kZielUs,
        kRohRuhigUs, "us");
    benchmark::Shutdown();
    if (!gemessen) return merix::bench::NichtGemessen();
    ziele.Hoechstens("row objects kept", gZeilenobjekte, 0, "%.0f");
    ziele.Hoechstens("highest row asked of the source", gHoechsteZeile, 99, "%.0f");
    return ziele.Status();
}
