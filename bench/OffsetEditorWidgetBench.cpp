// Opening an offset press for editing and the offset ink list's first fill,
// on a copy of the shop-data file. The press measured is the shop's larger
// one, first given what a described press holds (a cost description and the
// rate that goes with it). The editor is measured from the opener to the
// shown and painted window, beside the bare sqlite3 read of the press's row;
// the ink list from its making to its filled rows, beside the bare run of its
// statement. Prints the absolute times and the ratios; exits 2 when the
// editor takes 100 ms or more, or the list misses the lists' rule.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QStandardPaths>
#include <cstdio>

#include "Editoroeffnung.h"
#include "Rohpruefung.h"
#include "Shopkopie.h"
#include "Zeitnehmer.h"
#include "database/gui/Bearbeiten.h"
#include "editors/Editoren.h"
#include "masterdata_editors/OffsetFarbenliste.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Rahmenfenster.h"
#include "records/Maschinenstundensatz.h"
#include "records/Offsetklasse.h"

namespace {

using namespace merix;

qint64 gPresse = 0;
int gFarben = 0;

// The shop's last press, described as a shop describes a press it costs.
qint64 PresseBeschreiben() {
    const qint64 id = Merixmodul::OffeneDatenbank()
                          .SelectValue(QStringLiteral("Select max(ODID) from OffsetMaschine"))
                          .toLongLong();
    if (id <= 0) return 0;
    Offsetklasse presse(static_cast<quint64>(id), nullptr);
    Maschinenkosten kosten = Maschinenkosten::Vorgabe();
    kosten.Kaufpreis = 240000;
    kosten.Abschreibungsjahre = 8;
    kosten.Finanzprozent = 60;
    kosten.Zinssatz = 5;
    kosten.Monatsbelastung = 900;
    kosten.Lohnkosten = 52000;
    kosten.Wartungskosten = 6000;
    kosten.SonstigeKosten = 2500;
    kosten.Wochenstunden = 38.5;
    // With the rate the description gives, as the editor stores it: a press
    // whose rate disagrees is changed on opening and asks on close.
    presse.SetGrundkalkulation(MaschinenbeschreibungSchreiben(kosten));
    presse.SetStundenpreis(StundensatzBerechnen(kosten, Stundensatzart::Standard).Stundenpreis);
    return presse.SaveToDatabase() ? id : 0;
}

void OffsetEditor_oeffnen(benchmark::State& state) {
    bench::EditorOeffnen(state, gPresse, Merixmodul::OffsetmaschineBearbeiten);
}
BENCHMARK(OffsetEditor_oeffnen)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The press's row as the record reads it, every column read as text.
void Presse_Roh(benchmark::State& state) {
    bench::RohZeileLesen(state, gPresse, "Select * from OffsetMaschine where ODID=?",
                         bench::RohAllesLesen);
}
BENCHMARK(Presse_Roh)->Unit(benchmark::kMicrosecond)->UseRealTime();

void Farbenliste_fuellen(benchmark::State& state) {
    for (auto _ : state) {
        OffsetFarbenliste liste;
        liste.IndFarbenlisteFuellen();
        gFarben = liste.lbODFarben->ListCount();
        benchmark::DoNotOptimize(gFarben);
    }
}
BENCHMARK(Farbenliste_fuellen)->Unit(benchmark::kMicrosecond)->UseRealTime();

void Farbenliste_Roh(benchmark::State& state) {
    sqlite3* db = bench::DerShop().roh;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        bench::Geprueft(sqlite3_prepare_v2(db, "Select * from OffsetFarben order by OFName", -1,
                                           &stmt, nullptr));
        benchmark::DoNotOptimize(bench::RohAllesLesen(stmt));
    }
}
BENCHMARK(Farbenliste_Roh)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    bench::EditorbenchUmgebung();
    QApplication app(argc, argv);
    if (!bench::EditorbenchBereit(argc, argv)) return 1;
    gPresse = PresseBeschreiben();
    if (gPresse == 0) {
        std::fprintf(stderr, "no press could be described on the shop copy\n");
        return 1;
    }
    bench::Zeitnehmer zeitnehmer;
    const double editor = bench::EditoroeffnungMessen(
        zeitnehmer, gPresse, Merixmodul::OffsetmaschineBearbeiten, "OffsetEditor_oeffnen",
        "Presse_Roh", "Opening the offset press editor", "editor / raw sqlite3 row");
    std::printf("Press %lld; inks listed: %d\n", static_cast<long long>(gPresse), gFarben);
    const double liste = bench::Zeitnehmer::Vergleich(
        zeitnehmer.echt, "Farbenliste_Roh", "Farbenliste_fuellen", "Offset ink list, first fill",
        "list / raw sqlite3 statement", " real");
    if (editor < 0 || liste < 0) return 1;
    const bool editorErreicht = bench::EditorzielErreicht(zeitnehmer, editor, "Presse_Roh",
                                                          "Opening the offset press editor");
    // The ratio in CPU time and the 50 ms without the load, which the raw
    // statement beside them shows as its real over its CPU time.
    const double listeCpu = bench::Zeit(zeitnehmer.cpu, "Farbenliste_fuellen");
    const double rohCpu = bench::Zeit(zeitnehmer.cpu, "Farbenliste_Roh");
    if (listeCpu < 0 || rohCpu <= 0) return bench::NichtGemessen("Farbenliste_fuellen");
    bench::Ziele ziele;
    const bool listeErreicht = ziele.Listenziel(
        "Offset ink list, first fill, CPU time over the raw run's", listeCpu / rohCpu, liste / 1000,
        zeitnehmer.Echtzeit("Farbenliste_Roh") / 1000, rohCpu / 1000);
    return editorErreicht && listeErreicht ? 0 : 2;
}
