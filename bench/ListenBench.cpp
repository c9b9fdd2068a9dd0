// The four document lists on the shop's twenty years (about 50,000 offers,
// 30,000 orders, 29,000 invoices, 3,000 customers), on a copy of the file
// with the program's own list indexes: the first screen (40 rows) from the
// list's row source against the same statement stepped through a bare
// sqlite3 loop for the same rows. Measured for each list's default
// configuration and, for every column a list can show, with that column
// shown and sorted each way and with a filter on it, each beside its raw
// statement in alternating pairs. Prints both CPU times of each and their
// ratio. The rule for list figures: at most 50 ms (judged without the load
// of the machine, which the raw side shows as its real over its CPU time),
// or at most 1.5 times the raw statement where SQLite itself needs longer.
// Also prints what the offer list's source holds after reading every row
// from top to bottom, which is to be its keys and a bounded cache. Exits
// with 2 when a figure misses its goal.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Rohpruefung.h"
#include "Shopdaten.h"
#include "Wechselrunden.h"
#include "Zeitnehmer.h"
#include "database/Listenindizes.h"
#include "database/Sortiertext.h"
#include "database/Wertehilfen.h"
#include "lists/Dokumentlisten.h"
#include "lists/Listenabfrage.h"
#include "lists/Listenkonfiguration.h"
#include "lists/Listenzeilenquelle.h"
#include "platform/SQLiteDatabase.h"

namespace {

using namespace merix;

constexpr int kErsterBildschirm = 40;
constexpr double kZielMs = 50;
constexpr double kZielVerhaeltnis = 1.5;

// The lists as their windows configure them.
struct Liste {
    const char* Name;
    void (*Einrichten)(Listenkonfiguration& k);
};

const Liste kListen[] = {
    {"Angebote", &Dokumentlisten::Angebotsliste},
    {"Auftraege", &Dokumentlisten::Auftragsliste},
    {"Rechnungen", &Dokumentlisten::Rechnungsliste},
    {"Kunden", &Dokumentlisten::Kundenliste},
};

// One run: a list with its default columns, or with one more column shown
// and sorted, or filtered by it.
struct Fall {
    std::string Name;
    Listenkonfiguration Konfiguration;
    Listenfilter Filter;
    Listensortierung Sortierung;
};

Listenkonfiguration Konfiguration(const Liste& liste, const QString& zusatzspalte) {
    Listenkonfiguration k;
    liste.Einrichten(k);
    k.Aufbauen();
    k.SB = k.Standardbelegung;
    if (!zusatzspalte.isEmpty()) k.SB += u';' + zusatzspalte + QStringLiteral("|1*||1");
    k.Basiseinstellungen();
    return k;
}

// A filter of the kind the filter row makes for the column's type: a text
// that contains a part (which no index serves), a date from a day on, a
// Boolean that is set, an amount above a value.
Listenfilter FilterFuer(const Listenspaltenklasse& spalte) {
    const QString ausdruck = spalte.Spaltenausdruck();
    const QString typ = spalte.FeldTyp.toLower();
    if (typ == "datetime" || typ == "date")
        return {ausdruck + QStringLiteral(" >= ?"), {QStringLiteral("2020-01-01")}};
    if (typ == "boolean") return {ausdruck + QStringLiteral(" = ?"), {1}};
    if (typ == "double") return {ausdruck + QStringLiteral(" > ?"), {100}};
    return {ausdruck + QStringLiteral(" like ?"), {QStringLiteral("%er%")}};
}

std::vector<Fall> AlleFaelle() {
    std::vector<Fall> faelle;
    for (const Liste& liste : kListen) {
        const std::string name = liste.Name;
        faelle.push_back({name + "/Vorgabe", Konfiguration(liste, {}), {}, {0, 0}});
        const Listenkonfiguration basis = Konfiguration(liste, {});
        for (qsizetype i = 0; i < basis.Felderdict.Count(); ++i) {
            const Listenspaltenklasse& spalte = basis.Felderdict.Value(i);
            const Listenkonfiguration k = Konfiguration(liste, spalte.Feldname);
            const int position = int(k.AktivFelderdict.Keys().indexOf(spalte.Feldname));
            const std::string feld = spalte.Feldname.toStdString();
            faelle.push_back({name + "/auf/" + feld, k, {}, {position, 1}});
            faelle.push_back({name + "/ab/" + feld, k, {}, {position, -1}});
            faelle.push_back({name + "/Filter/" + feld, k, FilterFuer(spalte), {0, 0}});
        }
    }
    return faelle;
}

struct Shop {
    QTemporaryDir ordner;
    QString datei;
    SQLiteDatabase db;
    sqlite3* roh = nullptr;

    Shop() {
        const QString quelle = test::Shopdatei();
        datei = ordner.filePath(QStringLiteral("shop.mxd"));
        if (quelle.isEmpty() || !QFile::copy(quelle, datei)) return;
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
        db.SetDatabaseFile(datei);
        if (!db.Connect() || !Merixmodul::ListenindizesAnlegen(db)) return;
        Merixmodul::SortiertextBereitstellen(db);
        bench::Geprueft(sqlite3_open_v2(QFile::encodeName(datei).constData(), &roh,
                                        SQLITE_OPEN_READONLY, nullptr));
        // The same sort key on the raw connection, so that both run one statement.
        bench::Geprueft(sqlite3_create_function_v2(
            roh, "merix_sortiertext", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
            [](sqlite3_context* k, int, sqlite3_value** a) {
                if (sqlite3_value_type(a[0]) == SQLITE_NULL) return sqlite3_result_null(k);
                const QByteArray t =
                    Merixmodul::UmlauteErsetzen(
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(a[0])),
                                          sqlite3_value_bytes(a[0])))
                        .toUtf8();
                sqlite3_result_text(k, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            },
            nullptr, nullptr, nullptr));
    }
    ~Shop() {
        if (roh) sqlite3_close(roh);
    }
    bool Bereit() const { return roh && db.IsConnected(); }
};

Shop& DerShop() {
    static Shop shop;
    return shop;
}

void Quelle(benchmark::State& state, const Fall& fall) {
    Shop& shop = DerShop();
    if (!shop.Bereit()) return state.SkipWithError("no shop data");
    const Listenabfrage abfrage =
        Listenabfrage::Zusammensetzen(fall.Konfiguration, fall.Filter, fall.Sortierung);
    for (auto _ : state) {
        Listenzeilenquelle quelle(shop.db, abfrage, fall.Konfiguration.Typenliste,
                                  fall.Konfiguration.Formateliste);
        if (!quelle.Laden()) return state.SkipWithError("statement failed");
        for (int i = 0; i < kErsterBildschirm; ++i)
            for (int j = 0; j < quelle.Spaltenzahl(); ++j)
                benchmark::DoNotOptimize(quelle.Zelle(i, j));
    }
}

void Roh(benchmark::State& state, const Fall& fall) {
    Shop& shop = DerShop();
    if (!shop.Bereit()) return state.SkipWithError("no shop data");
    const Listenabfrage abfrage =
        Listenabfrage::Zusammensetzen(fall.Konfiguration, fall.Filter, fall.Sortierung);
    const QByteArray sql = abfrage.Anweisung().toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(shop.roh, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
            return state.SkipWithError("statement failed");
        for (int w = 0; w < abfrage.Werte().size(); ++w) {
            const QVariant& wert = abfrage.Werte()[w];
            if (wert.typeId() == QMetaType::Int)
                bench::Geprueft(sqlite3_bind_int(stmt, w + 1, wert.toInt()));
            else
                bench::Geprueft(sqlite3_bind_text(stmt, w + 1, wert.toString().toUtf8().constData(),
                                                  -1, SQLITE_TRANSIENT));
        }
        for (int i = 0; i < kErsterBildschirm && bench::Geprueft(sqlite3_step(stmt)) == SQLITE_ROW;
             ++i)
            for (int j = 0; j < sqlite3_column_count(stmt); ++j)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, j));
        bench::Geprueft(sqlite3_finalize(stmt));
    }
}

// Every row of the offer list read from top to bottom: what the source holds
// afterwards.
struct Gehalten {
    double KiB = -1;
    int Zeilen = 0;
    int Zellenzeilen = 0;
};
Gehalten& DasGehaltene() {
    static Gehalten gehalten;
    return gehalten;
}

void Speicher(benchmark::State& state) {
    Shop& shop = DerShop();
    if (!shop.Bereit()) return state.SkipWithError("no shop data");
    const Listenkonfiguration k = Konfiguration(kListen[0], {});
    for (auto _ : state) {
        Listenzeilenquelle quelle(shop.db, Listenabfrage::Zusammensetzen(k, {}, {0, 0}),
                                  k.Typenliste, k.Formateliste);
        quelle.Laden();
        for (int i = 0; i < quelle.Zeilenzahl(); ++i) benchmark::DoNotOptimize(quelle.Zelle(i, 0));
        Gehalten& gehalten = DasGehaltene();
        gehalten.KiB = double(quelle.GehalteneBytes()) / 1024.0;
        gehalten.Zeilen = quelle.Zeilenzahl();
        gehalten.Zellenzeilen = quelle.GehalteneZeilen();
    }
    state.counters["KiB"] = DasGehaltene().KiB;
    state.counters["Zeilen"] = DasGehaltene().Zeilen;
    state.counters["Zellenzeilen"] = DasGehaltene().Zellenzeilen;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<Fall> faelle = AlleFaelle();
    for (const Fall& fall : faelle)
        for (const char* seite : {"Quelle/", "Roh/"})
            benchmark::RegisterBenchmark((seite + fall.Name).c_str(),
                                         seite[0] == 'Q' ? Quelle : Roh, fall)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.05);
    benchmark::RegisterBenchmark("Speicher/Angebote", Speicher)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Each list beside its raw statement in alternating pairs: whatever else
    // the machine does weighs on both runs of a pair alike, and the median of
    // the pairs' ratios leaves out the pairs it upset all the same.
    constexpr int kPaare = 3;
    using merix::bench::Wechselpaare;
    std::vector<Wechselpaare> paare(faelle.size());
    for (size_t i = 0; i < faelle.size(); ++i)
        if (!paare[i].Laufen("Quelle/" + faelle[i].Name, "Roh/" + faelle[i].Name, kPaare))
            return merix::bench::NichtGemessen(faelle[i].Name.c_str());
    merix::bench::Zeitnehmer speicher;
    benchmark::RunSpecifiedBenchmarks(&speicher, "^Speicher/");
    benchmark::Shutdown();

    merix::bench::Ziele ziele;
    std::printf(
        "\nfirst screen of each list, medians of %d alternating pairs: source ms CPU / raw ms "
        "CPU = ratio; source ms real without the load, that is over the raw side's real / CPU "
        "time (goal: ratio <= %.1f, or <= %.0f ms without the load)\n",
        kPaare, kZielVerhaeltnis, kZielMs);
    for (size_t i = 0; i < faelle.size(); ++i) {
        const Wechselpaare& p = paare[i];
        const double quelle = Wechselpaare::Median(p.cpu.pruefling);
        const double roh = Wechselpaare::Median(p.cpu.mass);
        const double verhaeltnis = Wechselpaare::Median(p.cpu.verhaeltnisse);
        const double last = std::max(1.0, Wechselpaare::Median(p.echt.mass) / roh);
        const double ohneLast = Wechselpaare::Median(p.echt.pruefling) / last;
        const bool erreicht = verhaeltnis <= kZielVerhaeltnis || ohneLast <= kZielMs;
        ziele.Vermerken(erreicht);
        std::printf("%-34s %8.2f / %8.2f = %5.2f; %8.2f ms%s\n", faelle[i].Name.c_str(), quelle,
                    roh, verhaeltnis, ohneLast, erreicht ? "" : "  MISSED");
    }
    const Gehalten& gehalten = DasGehaltene();
    if (gehalten.KiB < 0) return merix::bench::NichtGemessen("Speicher/Angebote");
    const bool begrenzt = gehalten.Zellenzeilen <=
                          Listenzeilenquelle::kBlockzeilen * Listenzeilenquelle::kBloeckeHoechstens;
    ziele.Vermerken(begrenzt);
    std::printf(
        "offer list read top to bottom: %d rows, cells of %d rows held (at most %d), %.0f KiB "
        "held%s\n",
        gehalten.Zeilen, gehalten.Zellenzeilen,
        Listenzeilenquelle::kBlockzeilen * Listenzeilenquelle::kBloeckeHoechstens, gehalten.KiB,
        begrenzt ? "" : "  MISSED");
    return ziele.Status();
}
