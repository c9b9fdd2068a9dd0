// Exporting a list of 10,000 rows and 10 columns to Windows-1252 must take
// well under 100 ms, delimited or in fixed widths. Each is judged beside the
// same text written by Qt alone (built in one piece, encoded to Windows-1252
// by Qt, one write), run with it in alternating pairs so that the load of
// the machine cancels; the ratio shows what the line-by-line export through
// the program's codec costs.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <vector>

#include "Rohpruefung.h"
#include "Wechselrunden.h"
#include "Zeitnehmer.h"
#include "documents/Exporttabelle.h"
#include "documents/Listenexport.h"

namespace {

using namespace merix;

constexpr int kZeilen = 10000;
constexpr int kSpalten = 10;
constexpr int kPaare = 5;
// Within 100 ms, where Qt alone takes about 5 ms of CPU time.
constexpr double kZielMs = 100;
constexpr double kRohRuhigMs = 5;

// An offer list as it is exported: numbers, dates, customers, titles, amounts.
class Angebotsliste : public Exporttabelle {
  public:
    Angebotsliste() {
        const QString kunden[] = {u"Offsetdruck Lindner KG"_qs, u"Müller & Söhne GmbH"_qs,
                                  u"Bäckerei Groß"_qs, u"Stadtwerke Neustadt"_qs};
        for (int r = 0; r < kZeilen; ++r) {
            zellen.push_back({QStringLiteral("A2024-%1").arg(r + 1, 4, 10, QLatin1Char('0')),
                              u"15.03.2024"_qs, QString::number(10001 + r % 3000), kunden[r % 4],
                              u"Visitenkarten 4/4-farbig, 350 g/m² \"Bilderdruck\" matt"_qs,
                              QString::number(250 * (1 + r % 8)),
                              QStringLiteral("%1,%2 €").arg(100 + r % 900).arg(r % 100),
                              u"offen"_qs, u"Herr Schmitt"_qs, QString::number(r % 2)});
        }
    }
    int ColumnCount() const override { return kSpalten; }
    int ListCount() const override { return kZeilen; }
    bool HasHeading() const override { return true; }
    QString Heading(int c) const override { return QStringLiteral("Spalte %1").arg(c); }
    QString Cell(int r, int c) const override { return zellen[size_t(r)][c]; }

    std::vector<QStringList> zellen;
};

const Angebotsliste& Liste() {
    static const Angebotsliste liste;
    return liste;
}

QString Zielpfad() {
    static QTemporaryDir ordner;
    return ordner.filePath(QStringLiteral("Export.txt"));
}

void Export(benchmark::State& state, bool festeBreite) {
    const Listenexport::Exportoptionen optionen{
        festeBreite, QStringLiteral("\t"), QStringLiteral("\""),
        Textkodierung::NachInternetName(u"windows-1252").value()};
    for (auto _ : state) {
        if (Listenexport::Schreiben(Liste(), Zielpfad(), optionen)) state.SkipWithError("failed");
    }
    state.SetItemsProcessed(state.iterations() * kZeilen);
}

void Getrennt(benchmark::State& state) {
    Export(state, false);
}
void FesteBreite(benchmark::State& state) {
    Export(state, true);
}

// The same delimited text by Qt alone, without doubling or checks, encoded
// in one piece.
void NurQt(benchmark::State& state) {
    for (auto _ : state) {
        const Angebotsliste& liste = Liste();
        QString text;
        for (int r = -1; r < kZeilen; ++r) {
            for (int c = 0; c < kSpalten; ++c) {
                if (c) text += QLatin1Char('\t');
                text += QLatin1Char('"');
                text += r < 0 ? liste.Heading(c) : liste.Cell(r, c);
                text += QLatin1Char('"');
            }
            text += QLatin1Char('\r');
        }
        // Qt's own Windows-1252 encoder, which must take every character.
        QStringEncoder kodierer("windows-1252");
        const QByteArray bytes = kodierer.isValid() ? kodierer.encode(text) : QByteArray();
        bench::Verlangt(kodierer.isValid() && !kodierer.hasError(),
                        "Qt encodes the text to Windows-1252");
        QFile datei(Zielpfad());
        bench::Verlangt(datei.open(QIODevice::WriteOnly) && datei.write(bytes) == bytes.size(),
                        "QFile writes the text");
    }
    state.SetItemsProcessed(state.iterations() * kZeilen);
}

BENCHMARK(NurQt)->Unit(benchmark::kMillisecond);
BENCHMARK(Getrennt)->Unit(benchmark::kMillisecond);
BENCHMARK(FesteBreite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Liste();
    merix::bench::Ziele ziele;
    const bool gemessen =
        merix::bench::BeiseiteMessen(ziele, "export 10,000 x 10, Windows-1252, delimited",
                                     "Getrennt", "NurQt", kPaare, 1, kZielMs, kRohRuhigMs, "ms") &&
        merix::bench::BeiseiteMessen(ziele, "export 10,000 x 10, Windows-1252, fixed width",
                                     "FesteBreite", "NurQt", kPaare, 1, kZielMs, kRohRuhigMs, "ms");
    benchmark::Shutdown();
    if (!gemessen) return merix::bench::NichtGemessen();
    return ziele.Status();
}
