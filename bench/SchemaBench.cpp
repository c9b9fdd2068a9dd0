// Making a new client database, and upgrading the client database of a shop
// with twenty years of history (about 50,000 offers and 500,000 positions).
// An upgrade runs at every start of the program, so it has to stay well under
// a second even on such a file.
//
// The shop's file is the shared data set (MERIX_SHOPDATA, or the file made
// once in the build folder).
//
// The upgrade from version 11 prices every costed position with the four
// costing models. The program counts the positions it priced and exits 2
// when any stored price is not finite.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <memory>

#include "Shopdaten.h"
#include "Zeitnehmer.h"
#include "costing/Kalkulationsarten.h"
#include "database/Datenbankaktualisierung.h"
#include "database/Datenbankschema.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "preferences/Prefs.h"

namespace {

using namespace merix;

struct Shopdaten {
    QTemporaryDir ordner;
    QString datei;  // empty when there is none
    qint64 zeilen = 0;
    QString fehlt;

    Shopdaten() {
        datei = test::Shopdatei(&fehlt);
        if (datei.isEmpty()) return;
        SQLiteDatabase db(datei);
        if (!db.Connect()) {
            fehlt = QStringLiteral("cannot open ") + datei;
            datei.clear();
            return;
        }
        for (const QString& tabelle : db.TableNames())
            zeilen += db.SelectValue(QStringLiteral("select count(*) from \"%1\"").arg(tabelle))
                          .toLongLong();
    }
};

Shopdaten& Shop() {
    static Shopdaten shop;
    return shop;
}

// The purchase prices that the last upgrade from version 11 stored.
struct Preisbilanz {
    bool gelaufen = false;
    qint64 bepreist = 0;
    qint64 unendlich = 0;
};

Preisbilanz& Bilanz() {
    static Preisbilanz bilanz;
    return bilanz;
}

// Counts the costed positions that carry a price again after the upgrade
// cleared them all beforehand, and those whose price is not finite.
Preisbilanz Preise(SQLiteDatabase& db) {
    Preisbilanz bilanz;
    bilanz.gelaufen = true;
    auto preise = db.SQLSelect(
        QStringLiteral("select PosEinkaufspreis from Positionen where PosDruckHist<>'' and "
                       "PosEinkaufspreis is not null"));
    if (!preise) return bilanz;
    for (; !preise->AtEnd(); preise->MoveNext()) {
        ++bilanz.bepreist;
        if (!std::isfinite(preise->IdxField(1).DoubleValue())) ++bilanz.unendlich;
    }
    preise->Close();
    return bilanz;
}

void SchemaAnlegen(benchmark::State& state) {
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("neu.mxb"));
    for (auto _ : state) {
        auto db = Merixmodul::DatenbankschemaAnlegen(datei);
        if (!db) {
            state.SkipWithError("DatenbankschemaAnlegen failed");
            return;
        }
        db->Close();
    }
    // 28 tables and the version row.
    state.counters["Zeilen/s"] =
        benchmark::Counter(double(state.iterations()) * 29, benchmark::Counter::kIsRate);
}
BENCHMARK(SchemaAnlegen)->Unit(benchmark::kMillisecond);

// Argument: the version the file claims before the upgrade. 0 runs every
// step (the columns exist already, so it is the data statements that count);
// 11 runs the purchase prices of the costed positions and the steps after
// them, with the program's costing models (each stored job rebuilt with its
// machine and paper); 16 is what every start of a current file does.
void Aktualisieren(benchmark::State& state) {
    Shopdaten& shop = Shop();
    if (shop.datei.isEmpty()) {
        state.SkipWithError(qPrintable(shop.fehlt));
        return;
    }
    const QString arbeit = shop.ordner.filePath(QStringLiteral("arbeit.mxb"));
    if (state.range(0) == 11) KalkulationsmodelleRegistrieren();
    double sekunden = 0;
    for (auto _ : state) {
        QFile::remove(arbeit);
        if (!QFile::copy(shop.datei, arbeit)) {
            state.SkipWithError("cannot copy the shop's file");
            return;
        }
        auto db = std::make_unique<SQLiteDatabase>(arbeit);
        if (!db->Connect()) {
            state.SkipWithError("cannot open the copy");
            return;
        }
        db->SQLExecute(QStringLiteral("Update Vorgabe set VorInhalt=? where VorKennung like "
                                      "'Datenbankversion'"),
                       {QString::number(state.range(0))});
        if (state.range(0) == 11)
            db->SQLExecute(QStringLiteral(
                "Update Positionen set PosEinkaufspreis=NULL where PosDruckHist<>''"));
        db->Commit();
        Prefs::PrefCacheGlob() = Prefs::PrefCache();
        Merixmodul::DatenbankSetzen(std::move(db));

        QElapsedTimer uhr;
        uhr.start();
        Merixmodul::DatenbankAktualisieren();
        const double dauer = uhr.nsecsElapsed() / 1e9;
        state.SetIterationTime(dauer);
        sekunden += dauer;

        if (state.range(0) == 11) Bilanz() = Preise(Merixmodul::OffeneDatenbank());
        Merixmodul::DatenbankSchliessen();
    }
    for (const char* wurzel :
         {"DigitaldruckKalkulation", "IndigoKalkulation", "OffsetKalkulation", "LFPKalkulation"})
        KalkulationsartRegistrieren(QString::fromUtf8(wurzel), nullptr);
    if (state.range(0) == 11) state.counters["Kalkulationen"] = double(Bilanz().bepreist);
    QFile::remove(arbeit);
    state.counters["Zeilen/s"] = double(shop.zeilen) * double(state.iterations()) / sekunden;
    state.counters["Zeilen"] = double(shop.zeilen);
}
BENCHMARK(Aktualisieren)
    ->Arg(0)
    ->Arg(11)
    ->Arg(16)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const Preisbilanz& bilanz = Bilanz();
    if (!bilanz.gelaufen) return merix::bench::NichtGemessen();
    std::printf("Upgrade from version 11: %lld costed positions priced, %lld prices not finite\n",
                static_cast<long long>(bilanz.bepreist), static_cast<long long>(bilanz.unendlich));
    return bilanz.unendlich > 0 ? 2 : 0;
}
