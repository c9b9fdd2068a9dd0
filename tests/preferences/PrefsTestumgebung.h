#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "preferences/Prefs.h"
#include "testkit/Testdatenbank.h"

namespace merix::test {

// A fresh preferences store for every test: the user's home (and so the
// test-mode application-data folder) is a new temporary folder, no
// preferences database or cache is left from an earlier test, the current
// client is 0, and a fresh client database is open.
class PrefsTestumgebung : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(mHome.isValid());
        Prefs::PrefSetClient(-1);
        mAlteHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(mHome.path()));
        qunsetenv("MERIX_PREFS_KEY");
        Prefs::SetAktuellerMandantenIndex(0);
        mMandant = std::make_unique<Testdatenbank>();
    }

    void TearDown() override {
        Prefs::PrefSetClient(-1);
        mMandant.reset();
        Prefs::SetAktuellerMandantenIndex(0);
        qunsetenv("MERIX_PREFS_KEY");
        qputenv("HOME", mAlteHome);
    }

    // Opens the client database of this test again, as the next run would.
    void MandantendatenbankOeffnen() {
        auto db = std::make_unique<SQLiteDatabase>(mMandant->Datei());
        ASSERT_TRUE(db->Connect());
        mMandant->Installieren(std::move(db));
    }

    // Drops the preferences database and the caches, as a client switch or a
    // new run does; the next access reads the files again.
    static void NeuerLauf() { Prefs::PrefSetClient(-1); }

    static QString AppDataOrdner() {
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }

    QTemporaryDir mHome;
    QByteArray mAlteHome;
    std::unique_ptr<Testdatenbank> mMandant;
};

}  // namespace merix::test
