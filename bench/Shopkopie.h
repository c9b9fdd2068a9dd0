#pragma once

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Shopdaten.h"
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

}  // namespace merix::bench
