// Opening a toner machine for editing on a copy of the shop-data file: from
// the opener to the shown and painted window, with the machine, its speeds
// and its hour-rate description loaded and shown. The shop's machines come
// bare, so the one measured is first given what a described machine holds (a
// cost description and three speeds). Beside it the bare sqlite3 read of the
// machine's row, every column as text, for the ratio. The editor must open
// in under 100 ms.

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
#include "records/Maschinenklasse.h"
#include "records/Maschinenstundensatz.h"
#include "records/Maschinentempoklasse.h"

namespace {

using namespace merix;

qint64 gMaschine = 0;

// The shop's first machine, described as a shop describes a press it costs:
// purchase, running costs, hours, and speeds for three grammage steps.
qint64 MaschineBeschreiben() {
    const qint64 id = Merixmodul::OffeneDatenbank()
                          .SelectValue(QStringLiteral("Select min(msid) from maschinen"))
                          .toLongLong();
    if (id <= 0) return 0;
    Maschinenklasse maschine(static_cast<quint64>(id));
    if (maschine.ID != static_cast<quint64>(id)) return 0;
    Maschinenkosten kosten = Maschinenkosten::Vorgabe();
    kosten.Kaufpreis = 48000;
    kosten.Abschreibungsjahre = 5;
    kosten.Zinssatz = 4;
    kosten.Monatsbelastung = 350;
    kosten.Lohnkosten = 42000;
    kosten.Wartungskosten = 2400;
    kosten.SonstigeKosten = 600;
    kosten.Wochenstunden = 38.5;
    // With the hour rate the description gives, as the editor stores it: a
    // machine whose rate disagrees is changed on opening and asks on close.
    maschine.Grundkalkulation = MaschinenbeschreibungSchreiben(kosten);
    maschine.Stundenpreis = StundensatzBerechnen(kosten, Stundensatzart::Toner).Stundenpreis;
    maschine.Tempi.clear();
    for (const auto& [proStunde, grammatur] :
         {std::pair<qint64, qint64>{3000, 80}, {2500, 120}, {2000, 200}})
        maschine.Tempi.push_back(std::make_shared<Maschinentempoklasse>(proStunde, grammatur));
    return maschine.SaveToDatabase() ? id : 0;
}

void Maschineneditor_oeffnen(benchmark::State& state) {
    bench::EditorOeffnen(state, gMaschine, Merixmodul::MaschineBearbeiten);
}
BENCHMARK(Maschineneditor_oeffnen)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The machine's row as the record reads it, every column read as text.
void Rohe_Zeile(benchmark::State& state) {
    bench::RohZeileLesen(state, gMaschine, "Select * from maschinen where msid=?",
                         bench::RohAllesLesen);
}
BENCHMARK(Rohe_Zeile)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    bench::EditorbenchUmgebung();
    QApplication app(argc, argv);
    if (!bench::EditorbenchBereit(argc, argv)) return 1;
    gMaschine = MaschineBeschreiben();
    if (gMaschine == 0) {
        std::fprintf(stderr, "no machine could be described on the shop copy\n");
        return 1;
    }
    std::printf("Machine %lld\n", static_cast<long long>(gMaschine));
    bench::Zeitnehmer zeitnehmer;
    const double us = bench::EditoroeffnungMessen(
        zeitnehmer, gMaschine, Merixmodul::MaschineBearbeiten, "Maschineneditor_oeffnen",
        "Rohe_Zeile", "Opening the machine editor", "editor / raw sqlite3 row");
    if (us < 0) return 1;
    return bench::EditorzielErreicht(zeitnehmer, us, "Rohe_Zeile", "Opening the machine editor")
               ? 0
               : 2;
}
