// Opening an offer for editing on a copy of the shop-data file: from the
// opener to the shown and painted window, with the offer loaded, the
// customer picker, the texts, the addresses and the group editor filled.
// Measured for the shop's offer with the most positions and for a stored
// copy of it padded to 40 positions, after a first opening that is not timed
// (it pays once for what every later window finds ready); each must stay
// under 100 ms, judged without the load of the machine, which the bare
// sqlite3 read of the offer's rows shows beside it. Prints the absolute
// times and their ratio to that read.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <string>

#include "Editoroeffnung.h"
#include "Rohgruppen.h"
#include "Shopkopie.h"
#include "Zeitnehmer.h"
#include "database/Anwendungswerte.h"
#include "database/Grunddaten.h"
#include "database/gui/Bearbeiten.h"
#include "editors/Angebotseditor.h"
#include "editors/Editoren.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Rahmenfenster.h"
#include "records/Angebotsklasse.h"
#include "records/Einheitenregistrierung.h"
#include "records/PositionsGruppenKlasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/PositionsKlasse.h"

namespace {

constexpr double kZielMs = 100.0;
constexpr int kPositionen = 40;

quint64 gGroesstes = 0;
quint64 gAufgefuellt = 0;

// The shop's offer with the most positions.
quint64 GroesstesAngebot() {
    const auto satz = merix::Merixmodul::Datenbank()->SQLSelect(
        QStringLiteral("select g.AngID from PosGruppen g join Positionen p on p.GrpID = g.GrpID "
                       "where g.AngID > 0 group by g.AngID order by count(*) desc limit 1"));
    return satz && !satz->AtEnd() ? quint64(satz->IdxField(1).Int64Value()) : 0;
}

// A stored copy of the offer with positions added to its last group until
// it has kPositionen.
quint64 Aufgefuellt(quint64 quelle) {
    const merix::Angebotsklasse original(nullptr, quelle);
    merix::Angebotsklasse kopie(nullptr, original);
    auto& liste = *kopie.Positionen;
    if (liste.Gruppen.empty())
        liste.Gruppen.push_back(std::make_shared<merix::PositionsGruppenKlasse>(liste));
    int anzahl = 0;
    for (const auto& gruppe : liste.Gruppen) anzahl += gruppe->Count();
    auto& gruppe = *liste.Gruppen.back();
    for (int i = anzahl; i < kPositionen; ++i) {
        auto p = std::make_shared<merix::PositionsKlasse>(gruppe);
        gruppe.Positionen.push_back(p);
        p->SetBezeichnung(QStringLiteral("Position %1").arg(i + 1));
        p->SetEinheit(1);
        p->SetMenge(250);
        p->SetEinzelpreis(0.12 * (i + 1));
    }
    liste.Summieren();
    kopie.SetGeaendert(true);
    return kopie.SaveToDatabase() ? kopie.IDNr : 0;
}

void AngebotBearbeiten(qint64 id) {
    merix::Merixmodul::AngebotBearbeiten(quint64(id), false);
}

void Groesstes_Angebot(benchmark::State& state) {
    merix::bench::EditorOeffnen(state, qint64(gGroesstes), AngebotBearbeiten);
}
void Aufgefuelltes_Angebot(benchmark::State& state) {
    merix::bench::EditorOeffnen(state, qint64(gAufgefuellt), AngebotBearbeiten);
}

// The offer's rows with bare sqlite3, every column read as text: its own
// row, its groups and their positions.
void RohLaden(benchmark::State& state, quint64 id) {
    if (id == 0) return state.SkipWithError("no offer");
    sqlite3* db = merix::bench::DerShop().roh;
    for (auto _ : state) {
        qsizetype zeichen = 0;
        sqlite3_stmt* kopf = nullptr;
        merix::bench::Geprueft(
            sqlite3_prepare_v2(db, "Select * from Angebote where AngID=?", -1, &kopf, nullptr));
        merix::bench::Geprueft(sqlite3_bind_int64(kopf, 1, qint64(id)));
        while (merix::bench::Geprueft(sqlite3_step(kopf)) == SQLITE_ROW)
            zeichen += merix::bench::RohZeileLesen(kopf);
        merix::bench::Geprueft(sqlite3_finalize(kopf));
        zeichen += merix::bench::RohGruppenLesen(db, qint64(id));
        benchmark::DoNotOptimize(zeichen);
    }
}
void Groesstes_Roh(benchmark::State& state) {
    RohLaden(state, gGroesstes);
}
void Aufgefuelltes_Roh(benchmark::State& state) {
    RohLaden(state, gAufgefuellt);
}

BENCHMARK(Groesstes_Roh)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Groesstes_Angebot)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Aufgefuelltes_Roh)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Aufgefuelltes_Angebot)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The shop file as the start screen leaves it, with the program's indexes.
    if (!merix::bench::DerShop().Bereit()) {
        std::fprintf(stderr, "no shop data\n");
        return 1;
    }
    merix::EinheitenRegistrieren();
    merix::Merixmodul::EinheitenlisteLaden();
    merix::Merixmodul::StatistikgruppenLaden();
    merix::Merixmodul::EditorenRegistrieren();
    gGroesstes = GroesstesAngebot();
    gAufgefuellt = Aufgefuellt(gGroesstes);
    merix::Rahmenfenster rahmen;
    rahmen.resize(1200, 900);
    rahmen.show();
    // The first window pays once for what every later one finds ready.
    if (!merix::bench::ErstesFensterOeffnen(qint64(gGroesstes), AngebotBearbeiten)) {
        std::fprintf(stderr, "the first editor did not close\n");
        return 1;
    }
    merix::bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    // Judged as if the machine were quiet: the raw read beside it shows the
    // load as its real over its CPU time.
    merix::bench::Ziele ziele;
    for (const char* name : {"Groesstes", "Aufgefuelltes"}) {
        const std::string editor = std::string(name) + "_Angebot";
        const std::string roh = std::string(name) + "_Roh";
        const double us = zeitnehmer.Echtzeit(editor);
        if (us < 0 || zeitnehmer.Echtzeit(roh) <= 0)
            return merix::bench::NichtGemessen(editor.c_str());
        std::printf("%s: %.2f ms real; / raw sqlite3 read of its rows: %.2f\n", editor.c_str(),
                    us / 1000, us / zeitnehmer.Echtzeit(roh));
        ziele.OhneLast(editor.c_str(), us / 1000, zeitnehmer, roh, 1000, kZielMs, "ms");
    }
    return ziele.Status();
}
