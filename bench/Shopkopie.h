#pragma once

#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Rohverbindung.h"
#include "Shopdaten.h"
#include "database/Listenindizes.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"

namespace merix::bench {

// A copy of the shared shop file, so that the fixture is never opened for
// writing; made once per program, the first time it is asked for.
struct Shopkopie {
    QTemporaryDir ordner;
    QString pfad;

    Shopkopie() : pfad(ordner.filePath(QStringLiteral("shop.mxb"))) {
        QString fehler;
        const QString shop = test::Shopdatei(&fehler);
        if (shop.isEmpty() || !QFile::copy(shop, pfad)) {
            std::fprintf(stderr, "Shopkopie: %s\n", qPrintable(fehler));
            std::abort();
        }
    }

    static const Shopkopie& Holen() {
        static const Shopkopie kopie;
        return kopie;
    }
};

// Opens the copy as the program's global connection; a copy that does not
// open skips the benchmark.
inline bool AlsDatenbankOeffnen(benchmark::State& state) {
    auto db = std::make_unique<SQLiteDatabase>(Shopkopie::Holen().pfad);
    if (!db->Connect()) {
        state.SkipWithError("Connect");
        return false;
    }
    Merixmodul::DatenbankSetzen(std::move(db));
    return true;
}

// The copy with the program's list indexes, as the start screen leaves a
// file, installed as the global connection; beside it a bare read-only
// sqlite3 connection to the same copy for the raw runs. Made at the first use
// and kept for the program's run.
struct Listenshop {
    sqlite3* roh = nullptr;

    Listenshop() {
        const QString datei = Shopkopie::Holen().pfad;
        auto db = std::make_unique<SQLiteDatabase>(datei);
        if (!db->Connect()) return;
        if (Merixmodul::ListenindizesFehlen(*db) &&
            !Merixmodul::ListenindizesAnlegen(*db, [](int, int) {}))
            return;
        Merixmodul::DatenbankSetzen(std::move(db));
        roh = RohOeffnen(datei);
    }
    ~Listenshop() {
        if (roh) sqlite3_close(roh);
        Merixmodul::DatenbankSchliessen();
    }
    bool Bereit() const { return roh && Merixmodul::Datenbank(); }
};

inline Listenshop& DerShop() {
    static Listenshop shop;
    return shop;
}

}  // namespace merix::bench
