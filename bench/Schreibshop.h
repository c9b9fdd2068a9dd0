#pragma once

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "Rohpruefung.h"
#include "Shopdaten.h"
#include "database/Listenindizes.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"

namespace merix::bench {

// A copy of the shop's twenty years, open as the program's client database
// (with the list indexes every opening makes) and writable through a bare
// sqlite3 handle, for figures of writes that compare the two on one file.
struct Schreibshop {
    QString fehlt;
    QTemporaryDir ordner;
    QString datei;

    Schreibshop() {
        const QString quelle = test::Shopdatei(&fehlt);
        if (quelle.isEmpty()) return;
        datei = ordner.filePath(QStringLiteral("shop.mxb"));
        if (!QFile::copy(quelle, datei)) {
            fehlt = QStringLiteral("cannot copy ") + quelle;
            datei.clear();
            return;
        }
        auto db = std::make_unique<SQLiteDatabase>(datei);
        if (!db->Connect()) {
            fehlt = QStringLiteral("cannot open ") + datei;
            datei.clear();
            return;
        }
        (void)Merixmodul::ListenindizesAnlegen(*db);
        Merixmodul::DatenbankSetzen(std::move(db));
    }
    ~Schreibshop() {
        if (mRoh) sqlite3_close(mRoh);
    }
    Schreibshop(const Schreibshop&) = delete;
    Schreibshop& operator=(const Schreibshop&) = delete;

    // Skips the benchmark, with the reason, when the file is not ready.
    bool Bereit(benchmark::State& state) const {
        if (datei.isEmpty() || !fehlt.isEmpty()) {
            state.SkipWithError(qPrintable(fehlt));
            return false;
        }
        return true;
    }

    // The bare handle, opened at the first call. The program's connection
    // must have committed its writes before the handle writes.
    sqlite3* Roh() {
        if (!mRoh) {
            Geprueft(sqlite3_open_v2(QFile::encodeName(datei).constData(), &mRoh,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr));
            sqlite3_busy_timeout(mRoh, 5000);
        }
        return mRoh;
    }

  private:
    sqlite3* mRoh = nullptr;
};

}  // namespace merix::bench
