// The sample of the customer import on files of 1,000, 5,000 and 50,000
// fields a line (a heading and three records): from the one column the
// window shows while the file is read with tabs, to every column headed, as
// wide as its heading and painted, when the user chooses semicolons. Beside
// it a bare QTreeView over a minimal model reads and splits the same file,
// is given the same headings and rows, and sizes its columns to them with
// its header's own ResizeToContents.
//
// Goals: the preview is linear in the columns, its cost per column at
// 50,000 columns at most 1.5 times that at 5,000 (it was quadratic: each
// heading set measured every column again, and 5,000 columns took 70 s);
// and 5,000 columns take at most 1 s, judged beside the bare view. Both
// sides take turns in rounds, and the best CPU time of each counts.

#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeView>
#include <cstdio>
#include <map>
#include <vector>

#include "Einstellungsdatei.h"
#include "Rohpruefung.h"
#include "Wechselrunden.h"
#include "Zeitnehmer.h"
#include "exchange/gui/KundenImportFenster.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Rahmenfenster.h"

namespace {

using namespace merix;

constexpr int kSpalten[] = {1000, 5000, 50000};
constexpr int kDatensaetze = 3;
constexpr int kRunden = 3;
constexpr double kZielWachstum = 1.5;
// Within 1 s at 5,000 columns, where the bare view takes about 120 ms of CPU
// time.
constexpr double kZielMs = 1000;
constexpr double kRohRuhigMs = 120;
constexpr int kTabulator = 0;
constexpr int kSemikolon = 1;

QTemporaryDir& Ordner() {
    static QTemporaryDir ordner;
    return ordner;
}

QString Pfad(int spalten) {
    return Ordner().filePath(QStringLiteral("breit-%1.csv").arg(spalten));
}

bool DateiSchreiben(int spalten) {
    QStringList felder;
    for (int k = 0; k < spalten; ++k) felder << QStringLiteral("Feld %1").arg(k);
    QFile datei(Pfad(spalten));
    const QByteArray zeile = felder.join(u';').toLatin1() + "\r\n";
    return datei.open(QIODevice::WriteOnly) &&
           datei.write(zeile.repeated(1 + kDatensaetze)) == zeile.size() * (1 + kDatensaetze);
}

void Vorschau(benchmark::State& state) {
    const int spalten = int(state.range(0));
    auto* fenster = new KundenImportFenster(Pfad(spalten));
    fenster->Oeffnen();
    QApplication::processEvents();
    Listenfeld* muster = fenster->lbMuster;
    if (fenster->pmSpalten->ListIndex() != kTabulator || muster->ColumnCount() != 1)
        state.SkipWithError("the window did not read the file with tabs");
    for (auto _ : state) {
        if (muster->ColumnCount() != 1) break;
        fenster->pmSpalten->SetListIndex(kSemikolon);
        QApplication::processEvents();
        benchmark::DoNotOptimize(muster->grab());
        state.PauseTiming();
        if (muster->ColumnCount() != spalten || muster->ListCount() != kDatensaetze)
            state.SkipWithError("the sample lacks columns or records");
        fenster->pmSpalten->SetListIndex(kTabulator);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    fenster->Schliessen();
    QApplication::processEvents();
}

// The least a Qt model needs to show a table with headings.
class RoheTabelle : public QAbstractTableModel {
  public:
    void Setzen(QStringList kopf, std::vector<QStringList> zeilen) {
        beginResetModel();
        mKopf = std::move(kopf);
        mZeilen = std::move(zeilen);
        endResetModel();
    }
    int rowCount(const QModelIndex& eltern) const override {
        return eltern.isValid() ? 0 : int(mZeilen.size());
    }
    int columnCount(const QModelIndex& eltern) const override {
        return eltern.isValid() ? 0 : int(mKopf.size());
    }
    QVariant data(const QModelIndex& index, int rolle) const override {
        if (rolle != Qt::DisplayRole) return {};
        return mZeilen[std::size_t(index.row())].value(index.column());
    }
    QVariant headerData(int spalte, Qt::Orientation richtung, int rolle) const override {
        if (richtung != Qt::Horizontal || rolle != Qt::DisplayRole) return {};
        return mKopf.value(spalte);
    }

  private:
    QStringList mKopf;
    std::vector<QStringList> mZeilen;
};

void RoheAnsicht(benchmark::State& state) {
    const int spalten = int(state.range(0));
    RoheTabelle modell;
    modell.Setzen({QStringLiteral("Feld")}, {});
    QTreeView ansicht;
    ansicht.resize(520, 180);
    ansicht.setRootIsDecorated(false);
    ansicht.setUniformRowHeights(true);
    ansicht.header()->setStretchLastSection(false);
    ansicht.setModel(&modell);
    ansicht.show();
    QApplication::processEvents();
    for (auto _ : state) {
        QFile datei(Pfad(spalten));
        bench::Verlangt(datei.open(QIODevice::ReadOnly), "open the file");
        QStringList zeilen =
            QString::fromLatin1(datei.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        bench::Verlangt(zeilen.size() == 1 + kDatensaetze, "read the file");
        const QStringList kopf = zeilen.takeFirst().split(u';');
        std::vector<QStringList> saetze;
        for (const QString& zeile : std::as_const(zeilen)) saetze.push_back(zeile.split(u';'));
        modell.Setzen(kopf, std::move(saetze));
        ansicht.header()->resizeSections(QHeaderView::ResizeToContents);
        QApplication::processEvents();
        benchmark::DoNotOptimize(ansicht.grab());
        state.PauseTiming();
        bench::Verlangt(ansicht.header()->count() == spalten, "head every column");
        modell.Setzen({QStringLiteral("Feld")}, {});
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void Breiten(benchmark::internal::Benchmark* benchmark) {
    for (const int spalten : kSpalten) benchmark->Arg(spalten);
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(Vorschau)->Apply(Breiten);
BENCHMARK(RoheAnsicht)->Apply(Breiten);

std::string Name(const char* funktion, int spalten) {
    return std::string(funktion) + "/" + std::to_string(spalten);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window keeps its settings in the client's preferences.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::Einstellungsdatei einstellungen;
    if (!einstellungen.Bereit() || !Ordner().isValid()) return bench::NichtGemessen("no client");
    for (const int spalten : kSpalten)
        if (!DateiSchreiben(spalten)) return bench::NichtGemessen("the files were not written");
    Rahmenfenster rahmen;
    rahmen.resize(1000, 700);
    rahmen.show();

    bench::Wechselrunden runden;
    runden.Laufen(kRunden);
    benchmark::Shutdown();

    // CPU time per column in microseconds, of each side at each width.
    std::map<int, double> vorschau;
    std::map<int, double> roh;
    for (const int spalten : kSpalten) {
        const double v = bench::Zeit(runden.cpu, Name("Vorschau", spalten));
        const double r = bench::Zeit(runden.cpu, Name("RoheAnsicht", spalten));
        if (v <= 0 || r <= 0) return bench::NichtGemessen();
        vorschau[spalten] = v * 1000 / spalten;
        roh[spalten] = r * 1000 / spalten;
        std::printf(
            "%6d columns: preview %.2f us a column, bare view %.2f us; preview / raw %.2f\n",
            spalten, vorschau[spalten], roh[spalten], v / r);
    }
    std::printf("cost a column, 5,000 over 1,000 columns: preview %.2f, bare view %.2f\n",
                vorschau[5000] / vorschau[1000], roh[5000] / roh[1000]);
    std::printf("bare view, cost a column, 50,000 over 5,000 columns: %.2f\n",
                roh[50000] / roh[5000]);
    bench::Ziele ziele;
    ziele.Hoechstens("preview, cost a column, 50,000 over 5,000 columns",
                     vorschau[50000] / vorschau[5000], kZielWachstum);
    ziele.Beiseite("preview of 5,000 columns", vorschau[5000] * 5, roh[5000] * 5, kZielMs,
                   kRohRuhigMs, "ms");
    return ziele.Status();
}
