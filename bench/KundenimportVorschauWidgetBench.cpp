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
//
// Then two files at the bounds a file may reach: one line of 63 MB (one
// heading) and ten million fields (a million records of ten). The window
// opens on each and shows its sample, painted, within 2 s (it took minutes:
// every text was measured whole and every record put into the list). Beside
// it Qt alone reads and splits the same file and shows the same sample in a
// bare QTreeView over a QStandardItemModel.

#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QStandardItemModel>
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
#include "preferences/Prefs.h"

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
// What the sample shows of a file.
constexpr int kGezeigteFelder = 5000;
constexpr int kGezeigteDatensaetze = 1000;
constexpr qsizetype kGezeigteZeichen = 250;
// Within 2 s, where Qt alone takes about 230 ms of CPU time for the long line
// and 1.7 s for the ten million fields (most of it making a text of each
// field, which the import needs as well).
constexpr double kGrenzzielMs = 2000;
// One line of 63 MB, and one record past the heading short of a million
// records of ten fields: ten million fields in all.
constexpr qsizetype kLangeZeile = qint64(63) * 1024 * 1024;
constexpr int kGrenzsaetze = 999'999;
constexpr int kGrenzfelder = 10;
struct Grenzdatei {
    const char* Name;
    const char* Was;
    int Trennzeichen;  // as the window's popup lists it
    char16_t Trenner;
    // The sample it shows.
    int Spalten;
    int Zeilen;
    double RohRuhigMs;  // Qt alone's CPU time on a quiet machine
};
const Grenzdatei kGrenzdateien[] = {
    {"zeile.csv", "one line of 63 MB", kTabulator, u'\t', 1, 0, 230},
    {"felder.csv", "ten million fields", kSemikolon, u';', kGrenzfelder, kGezeigteDatensaetze,
     1700},
};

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

bool GrenzdateienSchreiben() {
    QFile zeile(Ordner().filePath(QString::fromLatin1(kGrenzdateien[0].Name)));
    const QByteArray text =
        QByteArray("Kundenname ").repeated(kLangeZeile / 11 + 1).left(kLangeZeile);
    if (!zeile.open(QIODevice::WriteOnly) || zeile.write(text) != text.size()) return false;
    QByteArrayList felder;
    for (int k = 0; k < kGrenzfelder; ++k) felder << "Feld" + QByteArray::number(k);
    const QByteArray satz = felder.join(';') + "\r\n";
    QFile saetze(Ordner().filePath(QString::fromLatin1(kGrenzdateien[1].Name)));
    const QByteArray inhalt = satz.repeated(1 + kGrenzsaetze);
    return saetze.open(QIODevice::WriteOnly) && saetze.write(inhalt) == inhalt.size();
}

// A fresh window on the file, open and its sample painted.
void Grenzvorschau(benchmark::State& state) {
    const Grenzdatei& datei = kGrenzdateien[state.range(0)];
    const QString pfad = Ordner().filePath(QString::fromLatin1(datei.Name));
    // The window reads the file with the separator kept from the last one.
    const QString trennung = QStringLiteral("KundenimportSpaltentrennzeichen");
    Prefs::PrefSetInteger(trennung, false, true, datei.Trennzeichen);
    for (auto _ : state) {
        auto* fenster = new KundenImportFenster(pfad);
        fenster->Oeffnen();
        QApplication::processEvents();
        benchmark::DoNotOptimize(fenster->lbMuster->grab());
        state.PauseTiming();
        if (fenster->lbMuster->ColumnCount() != datei.Spalten ||
            fenster->lbMuster->ListCount() != datei.Zeilen)
            state.SkipWithError("the sample is not the file's head");
        fenster->Schliessen();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    Prefs::PrefSetInteger(trennung, false, true, kTabulator);
}

// A bare view of the sample list's size over the raw side's model.
void VergleichsansichtZeigen(QTreeView& ansicht, QAbstractItemModel& modell) {
    ansicht.resize(520, 180);
    ansicht.setRootIsDecorated(false);
    ansicht.setUniformRowHeights(true);
    ansicht.header()->setStretchLastSection(false);
    ansicht.setModel(&modell);
    ansicht.show();
}

// Qt alone: the file read, decoded and split whole (what the import reads),
// and the same head shown in a bare view.
void RoheGrenzvorschau(benchmark::State& state) {
    const Grenzdatei& grenzdatei = kGrenzdateien[state.range(0)];
    const QString pfad = Ordner().filePath(QString::fromLatin1(grenzdatei.Name));
    const QString trenner(QChar(grenzdatei.Trenner));
    QStandardItemModel modell;
    QTreeView ansicht;
    VergleichsansichtZeigen(ansicht, modell);
    QApplication::processEvents();
    const auto kopf = [](const QString& text) {
        return text.size() > kGezeigteZeichen ? text.left(kGezeigteZeichen) + u'…' : text;
    };
    for (auto _ : state) {
        QFile datei(pfad);
        bench::Verlangt(datei.open(QIODevice::ReadOnly), "open the file");
        const QStringList saetze =
            QString::fromLatin1(datei.readAll()).split(QStringLiteral("\r\n"));
        std::vector<QStringList> felder;
        felder.reserve(std::size_t(saetze.size()));
        for (const QString& satz : saetze) felder.push_back(satz.split(trenner));
        const QStringList& ueberschriften = felder.front();
        const int spalten = int(std::min<qsizetype>(ueberschriften.size(), kGezeigteFelder));
        const int zeilen = int(std::min<std::size_t>(felder.size() - 1, kGezeigteDatensaetze));
        modell.clear();
        modell.setColumnCount(spalten);
        for (int k = 0; k < spalten; ++k)
            modell.setHorizontalHeaderItem(k, new QStandardItem(kopf(ueberschriften[k])));
        for (int r = 0; r < zeilen; ++r) {
            QList<QStandardItem*> zeile;
            for (int k = 0; k < spalten; ++k)
                zeile << new QStandardItem(kopf(felder[std::size_t(r) + 1].value(k)));
            modell.appendRow(zeile);
        }
        ansicht.header()->resizeSections(QHeaderView::ResizeToContents);
        QApplication::processEvents();
        benchmark::DoNotOptimize(ansicht.grab());
        state.PauseTiming();
        bench::Verlangt(
            modell.columnCount() == grenzdatei.Spalten && modell.rowCount() == grenzdatei.Zeilen,
            "show the file's head");
        state.ResumeTiming();
    }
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
        if (muster->ColumnCount() != std::min(spalten, kGezeigteFelder) ||
            muster->ListCount() != kDatensaetze)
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
    VergleichsansichtZeigen(ansicht, modell);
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
BENCHMARK(Grenzvorschau)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RoheGrenzvorschau)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    if (!GrenzdateienSchreiben()) return bench::NichtGemessen("the files were not written");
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
    double grenzzeit[2];
    double rohzeit[2];
    for (int i = 0; i < 2; ++i) {
        grenzzeit[i] = bench::Zeit(runden.cpu, Name("Grenzvorschau", i));
        rohzeit[i] = bench::Zeit(runden.cpu, Name("RoheGrenzvorschau", i));
        if (grenzzeit[i] <= 0 || rohzeit[i] <= 0) return bench::NichtGemessen();
    }
    bench::Ziele ziele;
    for (int i = 0; i < 2; ++i) {
        const Grenzdatei& datei = kGrenzdateien[i];
        const std::string was = std::string("window opened on ") + datei.Was + ", sample painted";
        ziele.Beiseite(was.c_str(), grenzzeit[i], rohzeit[i], kGrenzzielMs, datei.RohRuhigMs, "ms");
    }
    ziele.Hoechstens("preview, cost a column, 50,000 over 5,000 columns",
                     vorschau[50000] / vorschau[5000], kZielWachstum);
    ziele.Beiseite("preview of 5,000 columns", vorschau[5000] * 5, roh[5000] * 5, kZielMs,
                   kRohRuhigMs, "ms");
    return ziele.Status();
}
