#pragma once

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QTemporaryDir>

#include "Rohpruefung.h"
#include "Shopdaten.h"
#include "database/Sortiertext.h"
#include "lists/Dokumentlisten.h"
#include "lists/Listenkonfiguration.h"
#include "platform/SQLiteDatabase.h"

namespace merix::bench {

// The offer list with its default columns.
inline Listenkonfiguration Angebotsliste() {
    Listenkonfiguration k;
    Dokumentlisten::Angebotsliste(k);
    k.SB = k.Standardbelegung;
    k.Aufbauen();
    k.Basiseinstellungen();
    return k;
}

// A copy of the shop's twenty years, open through the program's connection
// and read-only through a bare sqlite3 handle, for figures that compare the
// two on the same file.
struct Angebotsshop {
    QTemporaryDir ordner;
    SQLiteDatabase db;
    sqlite3* roh = nullptr;
    Listenkonfiguration liste = Angebotsliste();

    Angebotsshop() {
        const QString quelle = test::Shopdatei();
        const QString datei = ordner.filePath(QStringLiteral("shop.mxd"));
        if (quelle.isEmpty() || !QFile::copy(quelle, datei)) return;
        db.SetDatabaseFile(datei);
        db.Connect();
        Merixmodul::SortiertextBereitstellen(db);
        Geprueft(sqlite3_open_v2(QFile::encodeName(datei).constData(), &roh, SQLITE_OPEN_READONLY,
                                 nullptr));
    }
    ~Angebotsshop() {
        if (roh) sqlite3_close(roh);
    }
    Angebotsshop(const Angebotsshop&) = delete;
    Angebotsshop& operator=(const Angebotsshop&) = delete;
    bool Bereit() const { return roh && db.IsConnected(); }
};

}  // namespace merix::bench
