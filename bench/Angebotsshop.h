#pragma once

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QTemporaryDir>

#include "Shopdaten.h"
#include "database/Sortiertext.h"
#include "lists/Listenkonfiguration.h"
#include "platform/SQLiteDatabase.h"

namespace merix::bench {

// The offer list with its default columns.
inline Listenkonfiguration Angebotsliste() {
    Listenkonfiguration k;
    k.Feldliste = QStringLiteral(
        "AngTitel|Angebote|String|Titel;AngNummer|Angebote|String|Angebotsnr.;AngAbgabe|"
        "Angebote|Datetime|Angebotsdatum;AngAuftrag|Angebote|Boolean|Auftrag?;AngLiefertermin|"
        "Angebote|Datetime|Liefertermin;KnNummer|Angebote|String|Kundennr.;KnAnzeige|Kunden|"
        "String|Kunde");
    k.Tabellenliste = QStringLiteral("Angebote|AngID");
    k.FromClause = QStringLiteral(
        " from Angebote left join Ansprechpartner on Angebote.APID=Ansprechpartner.APID left "
        "join Kunden on Ansprechpartner.KnNummer=Kunden.KnNummer");
    k.SB = QStringLiteral(
        "AngTitel|4*||1;AngNummer|1*||1;AngAbgabe|2*|Shortdatetime|1;AngLiefertermin|2*|"
        "Shortdatetime|1;KnNummer|1*||1;KnAnzeige|3*||1;AngAuftrag|1*|Pict|1");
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
        sqlite3_open_v2(QFile::encodeName(datei).constData(), &roh, SQLITE_OPEN_READONLY, nullptr);
    }
    ~Angebotsshop() {
        if (roh) sqlite3_close(roh);
    }
    Angebotsshop(const Angebotsshop&) = delete;
    Angebotsshop& operator=(const Angebotsshop&) = delete;
    bool Bereit() const { return roh && db.IsConnected(); }
};

}  // namespace merix::bench
