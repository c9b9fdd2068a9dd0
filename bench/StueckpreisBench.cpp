// The unit price of an article with a quantity price table for every
// quantity from 1 to 10,000, as a document with many article positions asks
// for it: the article parses its table text anew on every call. All 10,000
// prices must take well under 10 ms together, judged beside the same parse
// and lookup written directly on the C++ standard library (std::from_chars
// over the UTF-8 text), run with it in alternating pairs so that the load of
// the machine cancels.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Rohpruefung.h"
#include "Shopdaten.h"
#include "Wechselrunden.h"
#include "Zeitnehmer.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "records/Artikelklasse.h"

namespace {

using namespace merix;

constexpr qint64 kMengen = 10000;
constexpr int kPaare = 5;
// All 10,000 prices within 10 ms, where the raw parse takes about 2 ms of CPU time.
constexpr double kZielMs = 10;
constexpr double kRohRuhigMs = 2;

struct Artikeldaten {
    std::unique_ptr<Artikelklasse> artikel;
    std::string preisliste;
};

Artikeldaten& Daten() {
    static Artikeldaten daten;
    return daten;
}

double RohPreis(std::string_view text, qint64 menge);

// The article with the longest price table of the shop.
bool Laden() {
    QString fehler;
    const QString datei = test::Shopdatei(&fehler);
    if (datei.isEmpty()) {
        std::fprintf(stderr, "no shop data: %s\n", qPrintable(fehler));
        return false;
    }
    auto db = std::make_unique<SQLiteDatabase>(datei);
    if (!db->Connect()) {
        std::fprintf(stderr, "no shop data: cannot open %s\n", qPrintable(datei));
        return false;
    }
    Merixmodul::DatenbankSetzen(std::move(db));
    const qint64 id =
        Merixmodul::Datenbank()
            ->SelectValue(QStringLiteral("Select ArtID from Artikel where ArtPreisliste<>'' "
                                         "order by length(ArtPreisliste) desc, ArtID limit 1"))
            .toLongLong();
    if (id == 0) {
        std::fprintf(stderr, "the shop data hold no article with a price table\n");
        return false;
    }
    Daten().artikel = std::make_unique<Artikelklasse>(quint64(id), nullptr);
    Daten().preisliste = Daten().artikel->Preisliste().toStdString();
    // The raw side is the measure only while it gives the article's prices.
    for (qint64 menge = 1; menge <= kMengen; ++menge)
        bench::Verlangt(RohPreis(Daten().preisliste, menge) == Daten().artikel->Stueckpreis(menge),
                        "the raw parse gives the article's prices");
    std::printf(
        "Artikel %lld, Preisliste %s\n", static_cast<long long>(id),
        qPrintable(Daten().artikel->Preisliste().replace(u'\r', u'|').replace(u'\t', u' ')));
    return true;
}

void DurchArtikel(benchmark::State& state) {
    const Artikelklasse& artikel = *Daten().artikel;
    for (auto _ : state) {
        double summe = 0;
        for (qint64 menge = 1; menge <= kMengen; ++menge) summe += artikel.Stueckpreis(menge);
        benchmark::DoNotOptimize(summe);
    }
    state.SetItemsProcessed(state.iterations() * kMengen);
}

// The same rules on plain bytes: split at CR and tab, numbers by from_chars.
double RohPreis(std::string_view text, qint64 menge) {
    struct Zeile {
        qint64 von = 0, bis = 0;
        double preis = 0;
    };
    Zeile zeilen[16];
    int anzahl = 0;
    while (!text.empty() && anzahl < 16) {
        const std::size_t ende = std::min(text.find('\r'), text.size());
        std::string_view zeile = text.substr(0, ende);
        text.remove_prefix(std::min(ende + 1, text.size()));
        Zeile& z = zeilen[anzahl++];
        double felder[3] = {0, 0, 0};
        for (double& feld : felder) {
            const std::size_t tab = std::min(zeile.find('\t'), zeile.size());
            std::from_chars(zeile.data(), zeile.data() + tab, feld);
            zeile.remove_prefix(std::min(tab + 1, zeile.size()));
        }
        z = {qint64(felder[0]), qint64(felder[1]), felder[2]};
    }
    double preis = 0;
    if (menge <= zeilen[0].bis) {
        preis = zeilen[0].preis;
    } else {
        for (int i = 1; i + 1 < anzahl; ++i)
            if (zeilen[i].von <= menge && zeilen[i].bis >= menge) {
                preis = zeilen[i].preis;
                break;
            }
    }
    return preis == 0 ? zeilen[anzahl - 1].preis : preis;
}

void RohStdlib(benchmark::State& state) {
    const std::string& text = Daten().preisliste;
    for (auto _ : state) {
        double summe = 0;
        for (qint64 menge = 1; menge <= kMengen; ++menge) summe += RohPreis(text, menge);
        benchmark::DoNotOptimize(summe);
    }
    state.SetItemsProcessed(state.iterations() * kMengen);
}

BENCHMARK(RohStdlib)->Unit(benchmark::kMillisecond);
BENCHMARK(DurchArtikel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!Laden()) return 1;
    // In alternating pairs: whatever else the machine does weighs on both
    // runs of a pair alike.
    const int status = merix::bench::BeiseiteStatus(
        "Stueckpreis 1 to 10,000 (Artikelklasse, beside raw std::from_chars)", "DurchArtikel",
        "RohStdlib", kPaare, 1, kZielMs, kRohRuhigMs, "ms");
    Daten().artikel.reset();
    Merixmodul::DatenbankSchliessen();
    return status;
}
