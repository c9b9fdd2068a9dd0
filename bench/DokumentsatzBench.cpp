// Laying out an offer of three groups with forty positions into the form
// writer: the stored form and group format read from the client database,
// the sheet blocks, the texts around the list, one template per group, the
// placement over two pages and the page-number pass; the file is not written.
// Measured beside the bare Qt text layout of the same cell texts, which is
// the heart of the work. The goal is 20 ms for the whole layout, judged
// without the load of the machine, which the bare layout shows beside it.

#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextLayout>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Angebotsformular.h"
#include "Zeitnehmer.h"
#include "database/Datenbankschema.h"
#include "documents/Dokumentsatz.h"
#include "platform/Datenbank.h"

namespace {

using namespace merix;
using Werte = Formularschreiber::Werte;

constexpr double kZielMillisekunden = 20;

class Gruppe : public Satzgruppe {
  public:
    QString Gruppenname;
    std::vector<std::pair<QString, QString>> Positionen;
    QString Anzeige() const override { return QStringLiteral("Standard"); }
    QString Name() const override { return Gruppenname; }
    void SetDictionaryValues(Werte& werte, qint64 nummer) const override {
        werte.SetValue(QStringLiteral("gnm"), Gruppenname);
        werte.SetValue(QStringLiteral("gnr"), nummer);
        werte.SetValue(QStringLiteral("ggw"), QStringLiteral("1.234,00"));
    }
    qint64 Positionsanzahl() const override { return qint64(Positionen.size()); }
    bool Zeigen(qint64) const override { return true; }
    void PositionswerteSetzen(Werte& werte, qint64 position, qint64 nummer) const override {
        werte.SetValue(QStringLiteral("pnr"), nummer);
        werte.SetValue(QStringLiteral("pbz"), Positionen[std::size_t(position)].first);
        werte.SetValue(QStringLiteral("pgp"), Positionen[std::size_t(position)].second);
    }
};

struct Mandant {
    QTemporaryDir Ordner;
    std::vector<Gruppe> Gruppen;
    Dokumentsatz::Gruppenliste Liste;

    Mandant() {
        Merixmodul::DatenbankSetzen(
            Merixmodul::DatenbankschemaAnlegen(Ordner.filePath(QStringLiteral("bench.mxb"))));
        if (!bench::AngebotsformularSpeichern()) {
            std::fprintf(stderr, "forms not stored\n");
            std::exit(1);
        }
        int k = 0;
        for (int anzahl : {12, 15, 13}) {
            Gruppe gruppe;
            gruppe.Gruppenname = QStringLiteral("Gruppe %1").arg(Gruppen.size() + 1);
            for (int p = 0; p < anzahl; ++p, ++k)
                gruppe.Positionen.emplace_back(
                    QStringLiteral("Visitenkarten 4/4-farbig, 350 g/m² Bilderdruck matt, "
                                   "Sorte %1")
                        .arg(k),
                    QStringLiteral("%1,50 €").arg(100 + 7 * k));
            Gruppen.push_back(gruppe);
        }
        for (const Gruppe& gruppe : Gruppen) Liste.push_back(&gruppe);
    }
};

Mandant& Bestand() {
    static Mandant mandant;
    return mandant;
}

void BM_Dokumentsatz(benchmark::State& state) {
    Mandant& mandant = Bestand();
    for (auto _ : state) {
        Werte werte;
        werte.SetValue(QStringLiteral("onr"), QStringLiteral("A2024-0815"));
        werte.SetValue(QStringLiteral("ovl"), QStringLiteral("9.876,50 €"));
        Formularschreiber schreiber;
        const auto abgeschnitten = Dokumentsatz::Setzen(
            schreiber, std::make_shared<PDFFormularformat>(QStringLiteral("AG")), werte,
            mandant.Liste, false);
        if (schreiber.GetPageCount() != 2 || !abgeschnitten.isEmpty()) {
            state.SkipWithError("not laid out over two pages");
            return;
        }
        benchmark::DoNotOptimize(schreiber.GetPageCount());
    }
}
BENCHMARK(BM_Dokumentsatz)->Unit(benchmark::kMicrosecond);

// Qt alone: each cell text broken into lines at its width once.
void BM_QtTextLayout(benchmark::State& state) {
    Mandant& mandant = Bestand();
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPointSizeF(10);
    for (auto _ : state) {
        double hoehe = 0;
        auto setzen = [&](const QString& text, double breite) {
            QTextLayout layout(text, schrift);
            layout.beginLayout();
            for (QTextLine zeile = layout.createLine(); zeile.isValid();
                 zeile = layout.createLine()) {
                zeile.setLineWidth(breite);
                hoehe += zeile.height();
            }
            layout.endLayout();
        };
        for (const Gruppe& gruppe : mandant.Gruppen) {
            setzen(gruppe.Gruppenname, 510);
            for (const auto& [text, betrag] : gruppe.Positionen) {
                setzen(QString::number(&text - &gruppe.Positionen.front().first), 40);
                setzen(text, 370);
                setzen(betrag, 100);
            }
            setzen(QStringLiteral("Summe ") + gruppe.Gruppenname, 410);
            setzen(QStringLiteral("1.234,00"), 100);
        }
        benchmark::DoNotOptimize(hoehe);
    }
}
BENCHMARK(BM_QtTextLayout)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    const double zeit = bench::Zeitnehmer::Vergleich(
        zeitnehmer.echt, "BM_QtTextLayout", "BM_Dokumentsatz", "Angebot mit 40 Positionen setzen",
        "Verhältnis zum Qt-Textsatz allein", "");
    benchmark::Shutdown();
    Merixmodul::DatenbankSchliessen();
    if (zeit < 0) return bench::NichtGemessen();
    // Judged as if the machine were quiet: the bare layout beside it shows the
    // load as its real over its CPU time.
    bench::Ziele ziele;
    ziele.OhneLast("Angebot mit 40 Positionen setzen", zeit / 1000, zeitnehmer, "BM_QtTextLayout",
                   1000, kZielMillisekunden, "ms");
    return ziele.Status();
}
