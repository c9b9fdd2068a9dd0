// One price changed in a document of 500 positions, as the group editor
// changes it: the line is priced again, its group adds up all its lines and
// the list adds up its groups and refills the editor. All 500 lines sit in
// one group, the costliest case for the re-summing. It must take well under
// 1 ms, judged beside the same arithmetic on a plain array of structs
// (rounding to cents by std::round), run with it in alternating pairs so that
// the load of the machine cancels.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "Wechselrunden.h"
#include "Zeitnehmer.h"
#include "database/Datenbankschema.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "records/Gruppenlistenanzeige.h"
#include "records/PositionsGruppenKlasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/PositionsKlasse.h"

namespace {

using namespace merix;

constexpr int kPositionen = 500;
constexpr int kGeaendert = kPositionen / 2;
constexpr int kPaare = 5;
// Within 1000 us, where the plain array takes about 2 us of CPU time.
constexpr double kZielUs = 1000;
constexpr double kRohRuhigUs = 2;

// The editor's refill, reduced to what it reads.
class Anzeige : public Gruppenlistenanzeige {
  public:
    explicit Anzeige(const PositionsGruppenListenKlasse& liste) : mListe(liste) {}
    void Gruppenlistenfuellung() override { benchmark::DoNotOptimize(mListe.Gesamtnetto); }

  private:
    const PositionsGruppenListenKlasse& mListe;
};

struct Beleg {
    PositionsGruppenListenKlasse liste{nullptr};
    Anzeige anzeige{liste};
    // The display goes first: the list must no longer report to it.
    ~Beleg() { liste.ReportTo = nullptr; }
};

std::unique_ptr<Beleg>& Dokument() {
    static std::unique_ptr<Beleg> beleg;
    return beleg;
}

// The inputs of line i, the same for both sides.
double Preis(int i) {
    return 0.5 + (i % 37) * 1.25;
}
double Menge(int i) {
    return 1 + (i % 11) * 50;
}
quint8 Klasse(int i) {
    return quint8(i % 3);
}

void Aufbauen() {
    auto beleg = std::make_unique<Beleg>();
    beleg->liste.ReportTo = &beleg->anzeige;
    auto gruppe = std::make_shared<PositionsGruppenKlasse>(beleg->liste);
    beleg->liste.Gruppen.push_back(gruppe);
    for (int i = 0; i < kPositionen; ++i) {
        auto position = std::make_shared<PositionsKlasse>(*gruppe);
        gruppe->Positionen.push_back(position);
        position->SetSteuerklasse(Klasse(i));
        position->SetEinzelpreis(Preis(i));
        position->SetMenge(Menge(i));
        position->SetRabatt(i % 2 ? 10 : 0);
        position->SetEinkaufspreis(Preis(i) / 2);
    }
    Dokument() = std::move(beleg);
}

void DurchPositionen(benchmark::State& state) {
    PositionsGruppenListenKlasse& liste = Dokument()->liste;
    PositionsKlasse& position = *liste.Gruppen.front()->Positionen[kGeaendert];
    double preis = position.Einzelpreis();
    for (auto _ : state) {
        preis = preis == 12.5 ? 13.75 : 12.5;
        position.SetEinzelpreis(preis);
        benchmark::DoNotOptimize(liste.Gesamtbrutto);
    }
}

// The same line, group and document sums on plain data.
struct Zeile {
    double preis, rabatt, menge, einkauf;
    int klasse;
    double netto, steuer, brutto, ek, nettoVoll, steuerVoll, bruttoVoll;
};

double Cent(double betrag) {
    return std::round(betrag * 100) / 100;
}

void Rechnen(Zeile& z) {
    const double satz = z.klasse == 0 ? 19 : z.klasse == 1 ? 7 : 0;
    const double nettoEinzel = z.preis - (z.preis * z.rabatt) / 100;
    z.nettoVoll = Cent(z.menge * z.preis);
    z.netto = Cent(z.menge * nettoEinzel);
    z.steuerVoll = Cent(z.menge * ((z.preis * satz) / 100));
    z.steuer = Cent(z.menge * ((nettoEinzel * satz) / 100));
    z.bruttoVoll = z.nettoVoll + z.steuerVoll;
    z.brutto = z.netto + z.steuer;
    z.ek = Cent(z.einkauf * z.menge);
}

struct Summen {
    std::array<double, 3> netto{}, steuer{}, brutto{};
    double gesamtnetto = 0, gesamtsteuer = 0, gesamtbrutto = 0, einkauf = 0;
};

void RohArray(benchmark::State& state) {
    std::vector<Zeile> zeilen(kPositionen);
    for (int i = 0; i < kPositionen; ++i) {
        zeilen[i] = {
            Preis(i), i % 2 ? 10.0 : 0.0, Menge(i), Preis(i) / 2, Klasse(i), 0, 0, 0, 0, 0, 0, 0};
        Rechnen(zeilen[i]);
    }
    Summen gruppe, liste;
    double preis = zeilen[kGeaendert].preis;
    for (auto _ : state) {
        preis = preis == 12.5 ? 13.75 : 12.5;
        zeilen[kGeaendert].preis = preis;
        Rechnen(zeilen[kGeaendert]);
        gruppe = Summen();
        for (const Zeile& z : zeilen) {
            gruppe.netto[z.klasse] += z.netto;
            gruppe.steuer[z.klasse] += z.steuer;
            gruppe.brutto[z.klasse] += z.brutto;
            gruppe.einkauf += z.ek;
        }
        liste = Summen();
        for (int k = 0; k < 3; ++k) {
            gruppe.gesamtnetto += gruppe.netto[k];
            gruppe.gesamtsteuer += gruppe.steuer[k];
            gruppe.gesamtbrutto += gruppe.brutto[k];
            liste.netto[k] += gruppe.netto[k];
            liste.steuer[k] += gruppe.steuer[k];
            liste.brutto[k] += gruppe.brutto[k];
        }
        liste.einkauf += gruppe.einkauf;
        for (int k = 0; k < 3; ++k) {
            liste.gesamtnetto += liste.netto[k];
            liste.gesamtsteuer += liste.steuer[k];
            liste.gesamtbrutto += liste.brutto[k];
        }
        benchmark::DoNotOptimize(liste.gesamtbrutto);
    }
}

BENCHMARK(RohArray)->Unit(benchmark::kMicrosecond);
BENCHMARK(DurchPositionen)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // A new group reads the client's default group format.
    QTemporaryDir ordner;
    auto db = Merixmodul::DatenbankschemaAnlegen(ordner.filePath(QStringLiteral("beleg.mxb")));
    if (!db) {
        std::fprintf(stderr, "cannot make the client database\n");
        return 1;
    }
    Merixmodul::DatenbankSetzen(std::move(db));
    Aufbauen();
    const int status = merix::bench::BeiseiteStatus(
        "One price in a document of 500 positions, re-summed, beside a raw array",
        "DurchPositionen", "RohArray", kPaare, 1, kZielUs, kRohRuhigUs, "us");
    Dokument().reset();
    Merixmodul::DatenbankSchliessen();
    return status;
}
