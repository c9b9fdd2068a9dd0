#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "preferences/Prefs.h"

namespace merix::bench {

// A client file with nothing but the settings table, installed as the global
// connection for as long as the object lives.
class Einstellungsdatei {
  public:
    Einstellungsdatei() {
        auto db =
            std::make_unique<SQLiteDatabase>(mOrdner.filePath(QStringLiteral("Einstellungen")));
        if (!db->CreateDatabaseFile() ||
            !db->SQLExecute(QStringLiteral(
                "create table Vorgabe (VorKennung Text, VorInhalt Blob, VorUser Integer)")))
            return;
        Merixmodul::DatenbankSetzen(std::move(db));
        mBereit = true;
    }
    ~Einstellungsdatei() {
        if (mBereit) Merixmodul::DatenbankSchliessen();
    }
    Einstellungsdatei(const Einstellungsdatei&) = delete;
    Einstellungsdatei& operator=(const Einstellungsdatei&) = delete;

    bool Bereit() const { return mBereit; }

    // The page furniture of a printed list: its title in the header, page
    // number and count in the footer, rules.
    static void KopfUndFussEinstellen() {
        Prefs::PrefSetString(QStringLiteral("kufheadlinks"), true, false, QStringLiteral("<dhl>"));
        Prefs::PrefSetString(QStringLiteral("kufbottommitte"), true, false,
                             QStringLiteral("Seite <dpn> von <dpc>"));
        Prefs::PrefSetDouble(QStringLiteral("kufLinienstaerke"), true, false, 0.5);
    }

  private:
    QTemporaryDir mOrdner;
    bool mBereit = false;
};

}  // namespace merix::bench
