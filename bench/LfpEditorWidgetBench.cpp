// Opening a large-format printer for editing on a copy of the shop-data file:
// from the opener to the shown and painted window, with the printer, its
// qualities, inks and hour-rate description loaded and shown. The shop has no
// large-format printer, so one of six qualities and eight inks is added first,
// described as a shop describes a printer it costs. Beside it the bare sqlite3
// read of the printer's row with pugixml parsing its two lists, for the ratio.
// The editor must open in under 100 ms.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QStandardPaths>
#include <cstdio>
#include <memory>

#include "Editoroeffnung.h"
#include "Grossformatdrucker.h"
#include "Shopkopie.h"
#include "Zeitnehmer.h"
#include "database/gui/Bearbeiten.h"
#include "editors/Editoren.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Rahmenfenster.h"
#include "records/LFPklasse.h"
#include "records/Maschinenstundensatz.h"

namespace {

using namespace merix;

qint64 gDrucker = 0;

qint64 DruckerAnlegen() {
    LFPklasse drucker(0, nullptr);
    drucker.SetName(QStringLiteral("Rollendrucker 160"));
    drucker.SetMaxbreite(1600);
    drucker.SetqmKlick(1.2);
    drucker.SetTintenverbrauch(8.5);
    bench::StufenUndTintenEinsetzen(drucker);
    Maschinenkosten kosten = Maschinenkosten::Vorgabe();
    kosten.Kaufpreis = 38000;
    kosten.Abschreibungsjahre = 5;
    kosten.Finanzprozent = 50;
    kosten.Zinssatz = 4;
    kosten.Wartungskosten = 1800;
    kosten.Wochenzahl = 46;
    kosten.Wochenstunden = 38.5;
    // With the rate its description gives, as the editor stores it: a printer
    // whose rate disagrees is changed on opening and asks on close.
    drucker.SetGrundkalkulation(MaschinenbeschreibungSchreiben(kosten));
    drucker.SetStundenpreis(StundensatzBerechnen(kosten, Stundensatzart::Standard).Stundenpreis);
    if (!drucker.SaveToDatabase()) return 0;
    return Merixmodul::OffeneDatenbank()
        .SelectValue(QStringLiteral("Select max(LfpID) from LFPmachine"))
        .toLongLong();
}

void LfpEditor_oeffnen(benchmark::State& state) {
    bench::EditorOeffnen(state, gDrucker, Merixmodul::LfpBearbeiten);
}
BENCHMARK(LfpEditor_oeffnen)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The printer's row read column by column, and its two list texts parsed by
// pugixml into a tree that is walked once, without building any object.
void Rohe_Zeile_und_Listen(benchmark::State& state) {
    bench::RohZeileLesen(state, gDrucker, "Select * from LFPmachine where LfpID=?",
                         bench::RohZeileMitXmlLesen);
}
BENCHMARK(Rohe_Zeile_und_Listen)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    bench::EditorbenchUmgebung();
    QApplication app(argc, argv);
    if (!bench::EditorbenchBereit(argc, argv)) return 1;
    gDrucker = DruckerAnlegen();
    if (gDrucker == 0) {
        std::fprintf(stderr, "no printer could be stored on the shop copy\n");
        return 1;
    }
    std::printf("Printer %lld\n", static_cast<long long>(gDrucker));
    bench::Zeitnehmer zeitnehmer;
    const double us = bench::EditoroeffnungMessen(zeitnehmer, gDrucker, Merixmodul::LfpBearbeiten,
                                                  "LfpEditor_oeffnen", "Rohe_Zeile_und_Listen",
                                                  "Opening the large-format printer editor",
                                                  "editor / raw sqlite3 row + pugixml lists");
    if (us < 0) return 1;
    return bench::EditorzielErreicht(zeitnehmer, us, "Rohe_Zeile_und_Listen",
                                     "Opening the large-format printer editor")
               ? 0
               : 2;
}
