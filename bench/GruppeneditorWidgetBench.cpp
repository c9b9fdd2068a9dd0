// Opening a document in the position-group editor, as the offer editor does
// each time it opens: the container with its controls built in a record
// editor window over a copy of the shop-data file, the product-group menu
// and the print formats read, the document's three groups listed and the
// first group's positions shown (40 positions in all), within 50 ms. Beside
// it the bare Qt widgets: two tree widgets filled with as many rows of
// texts; prints the absolute time and the ratio.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>

#include "Shopdaten.h"
#include "Zeitnehmer.h"
#include "controls/CoCoGruppeneditor.h"
#include "database/Anwendungswerte.h"
#include "database/Grunddaten.h"
#include "editors/Struktureditoren.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Rahmenfenster.h"
#include "records/Einheitenregistrierung.h"
#include "records/Gruppenbeleg.h"
#include "records/PositionsGruppenKlasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/PositionsKlasse.h"

namespace {

constexpr double kZielMs = 50.0;
constexpr int kGruppen = 3;
constexpr int kPositionen = 40;

// A copy, so that the shared fixture is never opened for writing.
struct Arbeitskopie {
    QTemporaryDir ordner;
    QString pfad;

    Arbeitskopie() : pfad(ordner.filePath(QStringLiteral("shop.mxb"))) {
        QString fehler;
        const QString shop = merix::test::Shopdatei(&fehler);
        if (shop.isEmpty() || !QFile::copy(shop, pfad)) {
            std::fprintf(stderr, "Arbeitskopie: %s\n", qPrintable(fehler));
            std::abort();
        }
    }
};

const Arbeitskopie& Kopie() {
    static const Arbeitskopie kopie;
    return kopie;
}

class Beleg : public merix::Gruppenbeleg {
  public:
    bool Changed() const override { return mGeaendert; }
    bool Geaendert() const override { return mGeaendert; }
    void SetGeaendert(bool value) override { mGeaendert = value; }
    void ReadXML(const merix::XmlElement&) override {}
    bool SaveToDatabase() override { return true; }
    merix::XmlDocument XML() const override { return merix::XmlDocument::Null(); }
    Schluessel Gruppenschluessel() const override { return {true, 1, QString()}; }

  private:
    bool mGeaendert = false;
};

// An offer of three groups with 40 positions between them.
struct Dokument {
    std::shared_ptr<Beleg> beleg = std::make_shared<Beleg>();
    merix::PositionsGruppenListenKlasse liste{beleg.get()};

    Dokument() {
        for (int g = 0; g < kGruppen; ++g) {
            auto gruppe = std::make_shared<merix::PositionsGruppenKlasse>(liste);
            gruppe->SetName(QStringLiteral("Gruppe %1").arg(g + 1));
            liste.Gruppen.push_back(gruppe);
        }
        for (int i = 0; i < kPositionen; ++i) {
            auto& gruppe = *liste.Gruppen[size_t(i * kGruppen / kPositionen)];
            auto p = std::make_shared<merix::PositionsKlasse>(gruppe);
            gruppe.Positionen.push_back(p);
            p->SetBezeichnung(QStringLiteral("Position %1").arg(i + 1));
            p->SetEinheit(1);
            p->SetMenge(double(1 + i % 7) * 250);
            p->SetEinzelpreis(0.12345 * (i + 1));
            p->SetSteuerklasse(quint8(i % 3));
            p->SetRabatt(i % 4 == 0 ? 2.5 : 0);
        }
        liste.Summieren();
    }
};

class Editorfenster : public merix::Struktureditoren {
  public:
    explicit Editorfenster(Dokument& dokument) {
        ObjectToEdit = dokument.beleg;
        PreferenceName = QStringLiteral("Gruppeneditorbench");
        Constructor();
        resize(640, 508);
        editor = new merix::CoCoGruppeneditor(this);
        editor->Platzieren(0, 0, 640, 508);
        editor->Open = [this, &dokument] { editor->Gruppenliste = &dokument.liste; };
    }
    merix::CoCoGruppeneditor* editor;
};

int gZeilen = 0;

void Gruppeneditor_Oeffnen(benchmark::State& state) {
    Dokument dokument;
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    auto db = std::make_unique<merix::SQLiteDatabase>(Kopie().pfad);
    if (!db->Connect()) {
        std::fprintf(stderr, "Connect failed\n");
        return 1;
    }
    merix::Merixmodul::DatenbankSetzen(std::move(db));
    merix::EinheitenRegistrieren();
    merix::Merixmodul::EinheitenlisteLaden();
    merix::Merixmodul::StatistikgruppenLaden();
    merix::Rahmenfenster rahmen;
    rahmen.resize(1000, 700);
    rahmen.show();
    merix::bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    const double us = zeitnehmer.Vergleich(zeitnehmer.echt, "RohesQt", "Gruppeneditor_Oeffnen",
                                           "document opened in the group editor",
                                           "group editor / bare Qt widgets", "");
    merix::Merixmodul::DatenbankSchliessen();
    if (us < 0) return 0;
    std::printf("rows shown: %d; goal %.0f ms\n", gZeilen, kZielMs);
    return us <= kZielMs * 1000 ? 0 : 2;
}
