#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "database/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "preferences/Prefs.h"

namespace merix::test {

// A fresh preferences store for every test: the user's home (and so the
// test-mode application-data folder) is a new temporary folder, no
// preferences database or cache is left from an earlier test, the current
// client is 0, and a client database with the table Vorgabe is open.
class PrefsTestumgebung : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(mHome.isValid());
        Prefs::PrefSetClient(-1);
        mAlteHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(mHome.path()));
        qunsetenv("MERIX_PREFS_KEY");
        Prefs::SetAktuellerMandantenIndex(0);
        MandantendatenbankOeffnen();
    }

    void TearDown() override {
        Prefs::PrefSetClient(-1);
        Merixmodul::DatenbankSchliessen();
        Prefs::SetAktuellerMandantenIndex(0);
        qunsetenv("MERIX_PREFS_KEY");
        qputenv("HOME", mAlteHome);
    }

    void MandantendatenbankOeffnen() {
        auto db = std::make_unique<SQLiteDatabase>(mHome.filePath(QStringLiteral("Firma.mxb")));
        if (!db->Connect()) {
            ASSERT_TRUE(db->CreateDatabaseFile());
            ASSERT_TRUE(db->SQLExecute(QStringLiteral(
                "Create Table Vorgabe (VorKennung Text, VorInhalt Blob, VorUser Integer)")));
            ASSERT_TRUE(db->Commit());
        }
        Merixmodul::DatenbankSetzen(std::move(db));
    }

    // Drops the preferences database and the caches, as a client switch or a
    // new run does; the next access reads the files again.
    static void NeuerLauf() { Prefs::PrefSetClient(-1); }

    static QString AppDataOrdner() {
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }

    QTemporaryDir mHome;
    QByteArray mAlteHome;
};

}  // namespace merix::test
