// Opening a digital press for editing on a copy of the shop-data file: from
// the opener to the shown and painted window, with the press, its hour-rate
// description and its impression prices loaded and shown. The shop has no
// digital press, so one is first stored as its editor would store a
// described press. Beside it the bare sqlite3 read of the press's row, every
// column as text, for the ratio. The editor must open in under 100 ms.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QStandardPaths>
#include <cstdio>
#include <memory>

#include "Editoroeffnung.h"
#include "Shopkopie.h"
#include "Zeitnehmer.h"
#include "database/gui/Bearbeiten.h"
#include "editors/Editoren.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Rahmenfenster.h"
#include "records/Indigoklasse.h"
#include "records/Maschinenstundensatz.h"

namespace {

using namespace merix;

qint64 gPresse = 0;

// A press as a shop describes one it costs: purchase, running costs, hours,
// speeds and a full table of impression prices.
qint64 PresseAnlegen() {
    Indigoklasse presse(0);
    presse.Name = QStringLiteral("Indigo 7900");
    presse.Farbwerke = 7;
    presse.ImpProStd = {4600, 2300};
    for (std::size_t art = 0; art < 3; ++art)
        for (std::size_t stufe = 0; stufe < 4; ++stufe)
            presse.Impressions[art][stufe] = 0.12 - 0.01 * double(stufe) + 0.04 * double(art);
    presse.Einrichtungspauschale = 15;
    Maschinenkosten kosten = Maschinenkosten::Vorgabe();
    kosten.Kaufpreis = 350000;
    kosten.Abschreibungsjahre = 6;
    kosten.Finanzprozent = 60;
    kosten.Zinssatz = 5;
    kosten.Monatsbelastung = 1200;
    kosten.Lohnkosten = 48000;
    kosten.Wartungskosten = 18000;
    kosten.SonstigeKosten = 2500;
    kosten.Wochenzahl = 46;
    kosten.Wochenstunden = 40;
    kosten.Auslastung = 60;
    // With the hour rate the description gives, as the editor stores it: a
    // press whose rate disagrees is changed on opening and asks on close.
    presse.Grundkalkulation = MaschinenbeschreibungSchreiben(kosten);
    presse.Stundenpreis = StundensatzBerechnen(kosten, Stundensatzart::Standard).Stundenpreis;
    return presse.SaveToDatabase() ? qint64(presse.ID) : 0;
}

void Indigoeditor_oeffnen(benchmark::State& state) {
    bench::EditorOeffnen(state, gPresse, Merixmodul::IndigoBearbeiten);
}
BENCHMARK(Indigoeditor_oeffnen)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The press's row as the record reads it, every column read as text.
void Rohe_Zeile(benchmark::State& state) {
    bench::RohZeileLesen(state, gPresse, "Select * from Indigo where IndId=?",
                         bench::RohAllesLesen);
}
BENCHMARK(Rohe_Zeile)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    bench::EditorbenchUmgebung();
    QApplication app(argc, argv);
    if (!bench::EditorbenchBereit(argc, argv)) return 1;
    gPresse = PresseAnlegen();
    if (gPresse == 0) {
        std::fprintf(stderr, "no press could be stored on the shop copy\n");
        return 1;
    }
    std::printf("Digital press %lld\n", static_cast<long long>(gPresse));
    bench::Zeitnehmer zeitnehmer;
    const double us = bench::EditoroeffnungMessen(
        zeitnehmer, gPresse, Merixmodul::IndigoBearbeiten, "Indigoeditor_oeffnen", "Rohe_Zeile",
        "Opening the digital press editor", "editor / raw sqlite3 row");
    if (us < 0) return 1;
    return bench::EditorzielErreicht(zeitnehmer, us, "Rohe_Zeile",
                                     "Opening the digital press editor")
               ? 0
               : 2;
}
