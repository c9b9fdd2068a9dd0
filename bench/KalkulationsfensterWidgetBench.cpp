// The toner costing window on the shared shop data, for the bound every
// costing window keeps:
//  - one input with its recalculation and redisplay, nested shows included:
//    the back side switched between colour and none through its popup on
//    the worked job (1000 copies of 2 pages on an SRA3 paper, automatic pages
//    per sheet), within 16 ms; printed with the shows per input and beside
//    the same input on the model alone;
//  - opening the window for a machine (machine, formats, papers read;
//    controls filled), beside the bare sqlite3 queries it needs.
// The digital-press window, on a six-unit press that the shop data lacks and
// the copy is given, with inks on every unit of both sides:
//  - "Berech.", a recalculation with its redisplay, within the same 16 ms,
//    beside the recalculation on the model alone;
//  - the "4C" preset on the front, one recalculation and redisplay per
//    changed unit, within 200 ms;
//  - opening the window, beside the bare sqlite3 queries it needs.
// The offset window the same way: an ink changed in the eighth back row with
// eight inks on each side, within the same bound and beside the model alone,
// and its opening for the shop's four-colour press (press, inks, formats,
// papers) beside the bare queries.
// The same for the large-format window, on a printer of six inks and six
// qualities added to the shop copy (the shop has none): the back side
// switched with one coverage for each ink (every show rebuilds the quality
// popup and the six coverage rows), and its opening.
// Each input runs beside its model alone in alternating pairs; no raw library
// does a window's work, so its bound is held by its real time without the
// load of the machine, which the model's real over its CPU time shows.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "Rohpruefung.h"
#include "Rohverbindung.h"
#include "Shopkopie.h"
#include "Wechselrunden.h"
#include "Zeitnehmer.h"
#include "controls/caPapierwaehler.h"
#include "costing/IndigoKalkulationsklasse.h"
#include "costing/Kalkulationsklasse.h"
#include "costing/LfpKalkulationsklasse.h"
#include "costing/OffsetKalkulationsklasse.h"
#include "costing_windows/Indigokalkulation.h"
#include "costing_windows/LfpKalkulation.h"
#include "costing_windows/Maschinenkalkulation.h"
#include "costing_windows/OffsetKalkulation.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Rahmenfenster.h"
#include "records/Formatverzeichnis.h"
#include "records/Indigoklasse.h"
#include "records/LFPklasse.h"

namespace {

using namespace merix;

constexpr double kZielMs = 16.0;
constexpr double kVorgabeZielMs = 200.0;
constexpr int kPaare = 5;

// The shop's colour machine and a sheet paper of its SRA3 size.
constexpr qint64 kMaschine = 1;

// The digital press added to the copy, with as many inking units.
constexpr qint64 kPresse = 1;
constexpr int kFarbwerke = 6;

// The shop's four-colour offset press.
constexpr qint64 kOffsetpresse = 2;

double gAnzeigenProEingabe = 0;
double gAnzeigenProNeuberechnung = 0;
double gAnzeigenProVorgabe = 0;
double gOffsetanzeigenProEingabe = 0;
double gLfpAnzeigenProEingabe = 0;
// The large-format printer added to the shop copy.
qint64 gDrucker = 0;

void Abarbeiten() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Counts its shows.
class Zaehlfenster : public Maschinenkalkulation {
  public:
    using Maschinenkalkulation::Maschinenkalkulation;
    void Basisanzeige() override {
        ++Anzeigen;
        Maschinenkalkulation::Basisanzeige();
    }
    qint64 Anzeigen = 0;
};

class Offsetzaehlfenster : public OffsetKalkulation {
  public:
    using OffsetKalkulation::OffsetKalkulation;
    void Basisanzeige() override {
        ++Anzeigen;
        OffsetKalkulation::Basisanzeige();
    }
    qint64 Anzeigen = 0;
};

class LfpZaehlfenster : public LfpKalkulation {
  public:
    using LfpKalkulation::LfpKalkulation;
    void Basisanzeige() override {
        ++Anzeigen;
        LfpKalkulation::Basisanzeige();
    }
    qint64 Anzeigen = 0;
};

// The first sheet paper at least 320 × 450 mm, the worked job's paper.
qint64 Papier() {
    auto zeilen = Merixmodul::Datenbank()->SQLSelect(QStringLiteral(
        "Select PapID from Papiere where PapRolle=0 and PapBreite>=320 and PapHoehe>=450 "
        "order by PapID limit 1"));
    return zeilen && !zeilen->AtEnd() ? zeilen->IdxField(0).Int64Value() : 0;
}

class IndigoZaehlfenster : public Indigokalkulation {
  public:
    using Indigokalkulation::Indigokalkulation;
    void Basisanzeige() override {
        ++Anzeigen;
        Indigokalkulation::Basisanzeige();
    }
    qint64 Anzeigen = 0;
};

// The shop data has no digital press: the copy gets one of six units, the
// inks of the four base colours and two spot colours. False when the copy
// cannot take them.
bool DigitalpresseAnlegen() {
    SQLiteDatabase db(bench::Shopkopie::Holen().pfad);
    const bool angelegt =
        db.Connect() &&
        db.SQLExecute(
            QStringLiteral(
                "insert into Indigo (IndID, IndName, IndFarbwerke, IndEinrichtungspauschale, "
                "IndStundenpreis, IndImpPH0, IndImpPH1, IndImpression00, IndImpression01, "
                "IndImpression02, IndImpression03, IndImpression10, IndImpression11, "
                "IndImpression12, IndImpression13, IndImpression20, IndImpression21, "
                "IndImpression22, IndImpression23) values (%1, 'Digitalpresse', %2, 25, 85.5, "
                "4600, "
                "4000, 0.05, 0.045, 0.04, 0.035, 0.09, 0.085, 0.08, 0.075, 0.12, 0.115, 0.11, "
                "0.105)")
                .arg(kPresse)
                .arg(kFarbwerke)) &&
        db.SQLExecute(QStringLiteral(
            "insert into Indigofarben (ifName, ifPreis, ifVolldrucke, ifGrundfarbe) values "
            "('Cyan', 98, 520, 'C'), ('Magenta', 98, 520, 'M'), ('Yellow', 98, 520, 'Y'), "
            "('Schwarz', 92, 560, 'K'), ('Orange', 120, 480, ''), ('Violett', 120, 480, '')")) &&
        db.Commit();
    if (!angelegt) std::fprintf(stderr, "Digitalpresse: %s\n", qPrintable(db.ErrorMessage()));
    return angelegt;
}

// The inks of the copy, by name; the first kFarbwerke of them.
std::vector<qint64> Farben() {
    std::vector<qint64> farben;
    auto zeilen = Merixmodul::Datenbank()->SQLSelect(
        QStringLiteral("Select ifID from Indigofarben order by ifName limit %1").arg(kFarbwerke));
    for (; zeilen && !zeilen->AtEnd(); zeilen->MoveNext())
        farben.push_back(zeilen->IdxField(1).Int64Value());
    return farben;
}

// Every unit of both sides inked, at coverages from 10 to 60 %; the worked
// job's paper and run.
void Einfaerben(IndigoKalkulationsklasse& k) {
    const std::vector<qint64> farben = Farben();
    for (size_t seite = 0; seite < 2; ++seite)
        for (size_t werk = 0; werk < size_t(kFarbwerke) && werk < farben.size(); ++werk) {
            k.DruckfarbenIDs[seite][werk] = farben[(werk + seite) % farben.size()];
            k.Druckfarbdeckung[seite][werk] = qint64(10 * (werk + 1));
        }
    k.SetPapierID(quint32(Papier()));
    k.SetAuflage(1000);
    k.SetUmfang(2);
    k.Berechnungsaenderung();
}

IndigoZaehlfenster* IndigoOeffnen() {
    auto* fenster = new IndigoZaehlfenster(kPresse);
    fenster->Oeffnen();
    Einfaerben(*fenster->DieKalkulation);
    return fenster;
}

void Neuberechnung_Modell(benchmark::State& state) {
    if (!bench::AlsDatenbankOeffnen(state)) return;
    Merixmodul::FormateLaden();
    IndigoKalkulationsklasse kalkulation;
    kalkulation.SetMaschine(std::make_shared<Indigoklasse>(kPresse));
    Einfaerben(kalkulation);
    for (auto _ : state) {
        kalkulation.Berechnungsaenderung();
        benchmark::DoNotOptimize(kalkulation.Gesamtpreis(false));
    }
    Merixmodul::DatenbankSchliessen();
}

void Neuberechnung_Fenster(benchmark::State& state) {
    if (!bench::AlsDatenbankOeffnen(state)) return;
    Merixmodul::FormateLaden();
    IndigoZaehlfenster* fenster = IndigoOeffnen();
    const qint64 vorher = fenster->Anzeigen;
    for (auto _ : state) fenster->PushButton1()->Push();
    gAnzeigenProNeuberechnung = double(fenster->Anzeigen - vorher) /
                                double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    fenster->Schliessen();
    Abarbeiten();
    Merixmodul::DatenbankSchliessen();
}

// "4C" chosen in the front side's preset menu, on a press inked on both
// sides: the front's units are cleared and the base inks chosen, each unit
// recalculated and shown as it changes.
void Vierfarbig_Fenster(benchmark::State& state) {
    if (!bench::AlsDatenbankOeffnen(state)) return;
    Merixmodul::FormateLaden();
    IndigoZaehlfenster* fenster = IndigoOeffnen();
    Kontextmenue::Installieren([](Menueeintrag& wurzel, QPoint) -> Menueeintrag* {
        for (int i = 0; i < wurzel.Count(); ++i)
            if (wurzel.Item(i)->Text() == QLatin1String("4C")) return wurzel.Item(i);
        return nullptr;
    });
    const qint64 vorher = fenster->Anzeigen;
    for (auto _ : state) fenster->bb4CSchoen()->MouseDown(0, 0);
    gAnzeigenProVorgabe = double(fenster->Anzeigen - vorher) /
                          double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    if (fenster->DieKalkulation->Schoendruck() != 4) state.SkipWithError("4C not set");
    Kontextmenue::Installieren(nullptr);
    fenster->Schliessen();
    Abarbeiten();
    Merixmodul::DatenbankSchliessen();
}

void Eingabe_Fenster(benchmark::State& state) {
    if (!bench::AlsDatenbankOeffnen(state)) return;
    Merixmodul::FormateLaden();
    auto* fenster = new Zaehlfenster(kMaschine);
    fenster->Oeffnen();
    fenster->caPapierselect()->SetWert(Papier());
    fenster->pmSchoen()->SetListIndex(0);
    fenster->DieKalkulation->SetAuflage(1000);
    fenster->DieKalkulation->SetUmfang(2);
    const qint64 vorher = fenster->Anzeigen;
    int zeile = 1;
    for (auto _ : state) {
        fenster->pmWider()->SetListIndex(zeile);  // "Farbe", then "Keine"
        zeile = 1 - zeile;
    }
    gAnzeigenProEingabe = double(fenster->Anzeigen - vorher) / double(state.iterations());
    fenster->Schliessen();
    Abarbeiten();
    Merixmodul::DatenbankSchliessen();
}

void Eingabe_Modell(benchmark::State& state) {
    if (!bench::AlsDatenbankOeffnen(state)) return;
    Merixmodul::FormateLaden();
    Kalkulationsklasse kalkulation;
    kalkulation.SetMaschinenID(quint32(kMaschine));
    kalkulation.SetPapierID(quint32(Papier()));
    kalkulation.SetSchoendruck(4);
    kalkulation.SetAuflage(1000);
    kalkulation.SetUmfang(2);
    qint64 wider = 4;
    for (auto _ : state) {
        kalkulation.SetWiderdruck(wider);
        kalkulation.SetSeitenProBlatt(kalkulation.Autonutzen());
        benchmark::DoNotOptimize(kalkulation.Gesamtpreis(false));
        wider = 4 - wider;
    }
    Merixmodul::DatenbankSchliessen();
}

// The opening of a window of the class for the machine, the window's
// closing left out of the time.
template <class Kalkulationsfenster>
void Oeffnen(benchmark::State& state, qint64 maschine) {
    if (!bench::AlsDatenbankOeffnen(state)) return;
    Merixmodul::FormateLaden();
    for (auto _ : state) {
        auto* fenster = new Kalkulationsfenster(maschine);
        fenster->Oeffnen();
        if (!fenster->caPapierselect()->Papiermenue()) fenster->Aktivieren();
        state.PauseTiming();
        fenster->Schliessen();
        Abarbeiten();
        state.ResumeTiming();
    }
    Merixmodul::DatenbankSchliessen();
}

void Oeffnen_Fenster(benchmark::State& state) {
    Oeffnen<Maschinenkalkulation>(state, kMaschine);
}

void Oeffnen_Indigo(benchmark::State& state) {
    Oeffnen<Indigokalkulation>(state, kPresse);
}

// The reads every costing window's opening needs, straight through sqlite3:
// its machine, the formats and the papers.
void MaschineFormatePapiereLesen(sqlite3* roh, const QByteArray& maschine) {
    bench::RohLesen(roh, maschine, 1);
    bench::RohLesen(roh, "Select * from Formate order by ForName", 1000000);
    bench::RohLesen(roh,
                    "Select PapID, PapGruppe, PapName, PapGrammatur, PapBreite, PapHoehe "
                    "from Papiere",
                    1000000);
}

void Oeffnen_Roh(benchmark::State& state) {
    sqlite3* roh = bench::RohOeffnen(bench::Shopkopie::Holen().pfad);
    if (!roh) return state.SkipWithError("no shop data");
    for (auto _ : state) MaschineFormatePapiereLesen(roh, "Select * from maschinen where msid=1");
    bench::Geprueft(sqlite3_close(roh));
}

// The digital-press window's: besides those, the four base inks and the ink
// list of each of the twelve ink popups.
void Oeffnen_Indigo_Roh(benchmark::State& state) {
    sqlite3* roh = bench::RohOeffnen(bench::Shopkopie::Holen().pfad);
    if (!roh) return state.SkipWithError("no shop data");
    const QByteArray presse = "Select * from Indigo where IndID=" + QByteArray::number(kPresse);
    for (auto _ : state) {
        MaschineFormatePapiereLesen(roh, presse);
        for (const char* grundfarbe : {"C", "M", "Y", "K"})
            bench::RohLesen(roh,
                            QByteArray("Select ifID from IndigoFarben where ifGrundfarbe like '") +
                                grundfarbe + "' escape '\\'",
                            1);
        for (int popup = 0; popup < 2 * kFarbwerke; ++popup)
            bench::RohLesen(roh, "Select ifname,ifID from Indigofarben order by ifname", 1000000);
    }
    bench::Geprueft(sqlite3_close(roh));
}

// Eight inks on each side: the popup rows 0 to 7 (the shop has eleven inks),
// the back's last slot switched between rows 7 and 8.
void Offset_Eingabe_Fenster(benchmark::State& state) {
    if (!bench::AlsDatenbankOeffnen(state)) return;
    Merixmodul::FormateLaden();
    auto* fenster = new Offsetzaehlfenster(kOffsetpresse);
    fenster->Oeffnen();
    fenster->caPapierselect()->SetWert(Papier());
    for (int zeile = 0; zeile < OffsetKalkulation::kZeilen; ++zeile) {
        fenster->pmFarbeSchoen(zeile)->SetListIndex(zeile);
        fenster->pmFarbeWider(zeile)->SetListIndex(zeile);
    }
    fenster->DieKalkulation->SetAuflage(1000);
    fenster->DieKalkulation->SetUmfang(2);
    const qint64 vorher = fenster->Anzeigen;
    int zeile = 8;
    for (auto _ : state) {
        fenster->pmFarbeWider(7)->SetListIndex(zeile);
        zeile = 15 - zeile;
    }
    gOffsetanzeigenProEingabe = double(fenster->Anzeigen - vorher) / double(state.iterations());
    fenster->Schliessen();
    Abarbeiten();
    Merixmodul::DatenbankSchliessen();
}

// The same change on the model alone, with the figures the summary shows.
void Offset_Eingabe_Modell(benchmark::State& state) {
    if (!bench::AlsDatenbankOeffnen(state)) return;
    Merixmodul::FormateLaden();
    OffsetKalkulationsklasse k;
    k.SetMaschinenID(quint32(kOffsetpresse));
    k.SetPapierID(quint32(Papier()));
    std::vector<qint64> farben;
    if (auto zeilen = Merixmodul::Datenbank()->SQLSelect(
            QStringLiteral("Select OFID from OffsetFarben order by OFName"))) {
        for (; !zeilen->AtEnd(); zeilen->MoveNext())
            farben.push_back(zeilen->IdxField(1).Int64Value());
    }
    if (farben.size() < 9) return state.SkipWithError("fewer than nine inks");
    for (size_t slot = 0; slot < 8; ++slot)
        for (auto& seite : k.DruckfarbenIDs) seite[slot] = farben[slot];
    for (auto& seite : k.Druckfarbdeckung) seite.fill(10);
    k.SetAuflage(1000);
    k.SetUmfang(2);
    size_t farbe = 8;
    for (auto _ : state) {
        k.DruckfarbenIDs[1][7] = farben[farbe];
        k.Berechnungsaenderung();
        k.SetSeitenProBlatt(k.Autonutzen());
        benchmark::DoNotOptimize(k.Plattenkosten(false) + k.Farbkosten(false) +
                                 k.Papierkosten(false) + k.Zeitkosten(false) +
                                 k.Einzelpreis(false) + k.Gesamtpreis(false));
        benchmark::DoNotOptimize(k.Beschreibung());
        farbe = 15 - farbe;
    }
    Merixmodul::DatenbankSchliessen();
}

void Offset_Oeffnen_Fenster(benchmark::State& state) {
    Oeffnen<OffsetKalkulation>(state, kOffsetpresse);
}

// The offset window's reads: besides press, formats and papers, its inks.
void Offset_Oeffnen_Roh(benchmark::State& state) {
    sqlite3* roh = bench::RohOeffnen(bench::Shopkopie::Holen().pfad);
    if (!roh) return state.SkipWithError("no shop data");
    for (auto _ : state) {
        MaschineFormatePapiereLesen(roh, "Select * from OffsetMaschine where ODID=2");
        bench::RohLesen(roh, "Select OFName,OFID,OFGrundfarbe from OffsetFarben order by OFName",
                        1000000);
    }
    bench::Geprueft(sqlite3_close(roh));
}

// A printer of six qualities and six inks, stored in the shop copy.
bool DruckerAnlegen() {
    auto db = std::make_unique<SQLiteDatabase>(bench::Shopkopie::Holen().pfad);
    if (!db->Connect()) return false;
    Merixmodul::DatenbankSetzen(std::move(db));
    LFPklasse drucker(0, nullptr);
    drucker.SetName(QStringLiteral("Rollendrucker 160"));
    drucker.SetEinrichtungspauschale(20);
    drucker.SetStundenpreis(42.5);
    drucker.SetqmKlick(2);
    drucker.SetTintenverbrauch(10);
    drucker.SetMaxbreite(1600);
    drucker.SetKannBlatt(true);
    qint64 rate = 60;
    for (const char* stufe : {"Entwurf", "Standard", "Produktion", "Fein", "Foto", "Hochglanz"})
        drucker.Qualitaetsstufen.SetValue(QLatin1String(stufe), double(rate -= 8));
    for (const char* farbe :
         {"Cyan", "Magenta", "Yellow", "Black", "Light Cyan", "Light Magenta"}) {
        auto tinte = std::make_shared<LFPfarbenklasse>();
        tinte->Farbname = QLatin1String(farbe);
        tinte->SetMilliliter(700);
        tinte->SetTintenpreis(120.5);
        drucker.Tinten.SetValue(tinte->Farbname, tinte);
    }
    const bool gespeichert = drucker.SaveToDatabase();
    gDrucker = qint64(drucker.ID);
    Merixmodul::DatenbankSchliessen();
    return gespeichert;
}

void Lfp_Eingabe_Fenster(benchmark::State& state) {
    if (!bench::AlsDatenbankOeffnen(state)) return;
    Merixmodul::FormateLaden();
    auto* fenster = new LfpZaehlfenster(gDrucker);
    fenster->Oeffnen();
    fenster->caPapierselect()->SetWert(Papier());
    fenster->DieKalkulation->SetEinzelfarbdeckungen(true);
    fenster->DieKalkulation->SetAuflage(1000);
    fenster->DieKalkulation->SetUmfang(2);
    const qint64 vorher = fenster->Anzeigen;
    bool wider = true;
    for (auto _ : state) {
        fenster->cbWiderdruck()->SetValue(wider);
        wider = !wider;
    }
    gLfpAnzeigenProEingabe = double(fenster->Anzeigen - vorher) / double(state.iterations());
    fenster->Schliessen();
    Abarbeiten();
    Merixmodul::DatenbankSchliessen();
}

void Lfp_Eingabe_Modell(benchmark::State& state) {
    if (!bench::AlsDatenbankOeffnen(state)) return;
    LfpKalkulationsklasse kalkulation;
    kalkulation.SetMaschinenID(quint32(gDrucker));
    kalkulation.SetPapierID(quint32(Papier()));
    kalkulation.SetEinzelfarbdeckungen(true);
    kalkulation.SetAuflage(1000);
    kalkulation.SetUmfang(2);
    bool wider = true;
    for (auto _ : state) {
        kalkulation.SetWiderdruck(wider);
        kalkulation.SetSeitenProBlatt(kalkulation.Autonutzen());
        benchmark::DoNotOptimize(kalkulation.Gesamtpreis(false));
        wider = !wider;
    }
    Merixmodul::DatenbankSchliessen();
}

void Lfp_Oeffnen_Fenster(benchmark::State& state) {
    Oeffnen<LfpKalkulation>(state, gDrucker);
}

// The large-format window's reads: the printer's row (without parsing its
// lists), the formats, the papers.
void Lfp_Oeffnen_Roh(benchmark::State& state) {
    sqlite3* roh = bench::RohOeffnen(bench::Shopkopie::Holen().pfad);
    if (!roh) return state.SkipWithError("no shop data");
    const QByteArray drucker =
        "Select * from LFPmachine where LfpID=" + QByteArray::number(gDrucker);
    for (auto _ : state) MaschineFormatePapiereLesen(roh, drucker);
    bench::Geprueft(sqlite3_close(roh));
}

BENCHMARK(Eingabe_Modell)->Unit(benchmark::kMicrosecond);
BENCHMARK(Eingabe_Fenster)->Unit(benchmark::kMicrosecond);
BENCHMARK(Oeffnen_Roh)->Unit(benchmark::kMicrosecond);
BENCHMARK(Oeffnen_Fenster)->Unit(benchmark::kMicrosecond);
BENCHMARK(Neuberechnung_Modell)->Unit(benchmark::kMicrosecond);
BENCHMARK(Neuberechnung_Fenster)->Unit(benchmark::kMicrosecond);
BENCHMARK(Vierfarbig_Fenster)->Unit(benchmark::kMicrosecond);
BENCHMARK(Oeffnen_Indigo_Roh)->Unit(benchmark::kMicrosecond);
BENCHMARK(Oeffnen_Indigo)->Unit(benchmark::kMicrosecond);
BENCHMARK(Offset_Eingabe_Modell)->Unit(benchmark::kMicrosecond);
BENCHMARK(Offset_Eingabe_Fenster)->Unit(benchmark::kMicrosecond);
BENCHMARK(Offset_Oeffnen_Roh)->Unit(benchmark::kMicrosecond);
BENCHMARK(Offset_Oeffnen_Fenster)->Unit(benchmark::kMicrosecond);
BENCHMARK(Lfp_Eingabe_Modell)->Unit(benchmark::kMicrosecond);
BENCHMARK(Lfp_Eingabe_Fenster)->Unit(benchmark::kMicrosecond);
BENCHMARK(Lfp_Oeffnen_Roh)->Unit(benchmark::kMicrosecond);
BENCHMARK(Lfp_Oeffnen_Fenster)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    Rahmenfenster rahmen;
    rahmen.resize(1200, 900);
    rahmen.show();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!DigitalpresseAnlegen()) return 1;
    if (!DruckerAnlegen()) {
        std::fprintf(stderr, "the large-format printer could not be stored\n");
        return 1;
    }
    // Each input beside its model alone, in alternating pairs: no raw library
    // does the window's work, so its real time is judged as if the machine
    // were quiet, over the load that the model's real / CPU time shows.
    struct Eingabe {
        const char* was;
        const char* fenster;
        const char* modell;
        const char* verhaeltnis;
        const double* anzeigen;
        double zielMs;
    };
    const Eingabe eingaben[] = {
        {"toner: back side switched, with redisplay", "Eingabe_Fenster", "Eingabe_Modell",
         "window / model alone", &gAnzeigenProEingabe, kZielMs},
        {"digital press, 6 units inked on both sides: \"Berech.\" with redisplay",
         "Neuberechnung_Fenster", "Neuberechnung_Modell", "window / model alone",
         &gAnzeigenProNeuberechnung, kZielMs},
        {"digital press: \"4C\" on the front", "Vierfarbig_Fenster", "Neuberechnung_Modell",
         "preset / one recalculation on the model alone", &gAnzeigenProVorgabe, kVorgabeZielMs},
        {"offset: one ink with redisplay, eight a side", "Offset_Eingabe_Fenster",
         "Offset_Eingabe_Modell", "window / model alone", &gOffsetanzeigenProEingabe, kZielMs},
        {"large format: back side switched, with redisplay", "Lfp_Eingabe_Fenster",
         "Lfp_Eingabe_Modell", "window / model alone", &gLfpAnzeigenProEingabe, kZielMs},
    };
    bench::Ziele ziele;
    for (const Eingabe& eingabe : eingaben) {
        bench::Wechselpaare paare;
        if (!paare.Laufen(eingabe.fenster, eingabe.modell, kPaare))
            return bench::NichtGemessen(eingabe.fenster);
        std::printf("%s: shows %.1f; %s %.2f (median of %d pairs' CPU ratios)\n", eingabe.was,
                    *eingabe.anzeigen, eingabe.verhaeltnis,
                    bench::Wechselpaare::Median(paare.cpu.verhaeltnisse), kPaare);
        paare.OhneLast(ziele, eingabe.was, 1000, eingabe.zielMs, "ms");
    }
    // The openings have no goal of their own: their ratios to the raw reads.
    bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer, "Oeffnen");
    benchmark::Shutdown();
    zeitnehmer.VergleichDrucken("Oeffnen_Roh", "Oeffnen_Fenster", "opening the toner window",
                                "window / raw sqlite3 reads");
    zeitnehmer.VergleichDrucken("Oeffnen_Indigo_Roh", "Oeffnen_Indigo",
                                "opening the digital-press window", "window / raw sqlite3 reads");
    zeitnehmer.VergleichDrucken("Offset_Oeffnen_Roh", "Offset_Oeffnen_Fenster",
                                "opening the offset window", "window / raw sqlite3 reads");
    zeitnehmer.VergleichDrucken("Lfp_Oeffnen_Roh", "Lfp_Oeffnen_Fenster",
                                "opening the large-format window", "window / raw sqlite3 reads");
    return ziele.Status();
}
