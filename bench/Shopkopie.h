#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "Rohverbindung.h"
#include "Shopdaten.h"
#include "database/Listenindizes.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"

namespace merix::bench {

// A copy of the shop's file with the program's list indexes, as the start
// screen leaves a file, installed as the global connection; beside it a bare
// read-only sqlite3 connection to the same copy for the raw runs. Made at the
// first use and kept for the program's run.
struct Shopkopie {
    QTemporaryDir ordner;
    QString datei;
    sqlite3* roh = nullptr;

    Shopkopie() {
        const QString quelle = test::Shopdatei();
        datei = ordner.filePath(QStringLiteral("shop.mxd"));
        if (quelle.isEmpty() || !QFile::copy(quelle, datei)) return;
        auto db = std::make_unique<SQLiteDatabase>(datei);
        if (!db->Connect()) return;
        if (Merixmodul::ListenindizesFehlen(*db) &&
            !Merixmodul::ListenindizesAnlegen(*db, [](int, int) {}))
            return;
        Merixmodul::DatenbankSetzen(std::move(db));
        roh = RohOeffnen(datei);
    }
    ~Shopkopie() {
        if (roh) sqlite3_close(roh);
        Merixmodul::DatenbankSchliessen();
    }
    bool Bereit() const { return roh && Merixmodul::Datenbank(); }
};

inline Shopkopie& DerShop() {
    static Shopkopie shop;
    return shop;
}

}  // namespace merix::bench
