/*
 * Ties the global database connection to one object's life: the constructor creates the file and
 * passes its connection through Installieren, which tests can call again to switch databases.
 */
#include "testkit/Testdatenbank.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "database/Datenbankschema.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "preferences/Prefs.h"

namespace merix::test {

namespace {

void GlobaleCachesVerwerfen() {
    Prefs::PrefCacheGlob() = Prefs::PrefCache();
    Prefs::PrefCacheGlobPriv() = Prefs::PrefCache();
}

}  // namespace

Testdatenbank::Testdatenbank() {
    if (!mOrdner.isValid()) {
        ADD_FAILURE() << "no temporary folder for the test database";
        // The failure does not stop the test: its body still runs, with mDatei empty.
        return;
    }
    mDatei = mOrdner.filePath(QStringLiteral("Test.mxb"));
    auto datenbank = Merixmodul::DatenbankschemaAnlegen(mDatei);
    if (!datenbank)
        ADD_FAILURE() << "the test database could not be made in " << mDatei.toStdString();
    Installieren(std::move(datenbank));
}

Testdatenbank::~Testdatenbank() {
    // Closed here because mOrdner removes the folder only after this body, when the members are
    // destroyed.
    Merixmodul::DatenbankSchliessen();
    GlobaleCachesVerwerfen();
}

SQLiteDatabase& Testdatenbank::Db() const {
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    // A reference cannot be null, so a missing connection has to throw.
    if (!datenbank) throw std::logic_error("no global connection installed");
    return *datenbank;
}

void Testdatenbank::Installieren(std::unique_ptr<SQLiteDatabase> datenbank) {
    GlobaleCachesVerwerfen();
    Merixmodul::DatenbankSetzen(std::move(datenbank));
}

}  // namespace merix::test
