#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/SQLiteDatabase.h"
#include "preferences/Prefs.h"
#include "preferences/PrefsInstallation.h"
#include "preferences/PrefsIntern.h"

namespace merix::Prefs {

namespace {

// The installation's key: the build's (CMake cache variable MERIX_PREFS_KEY)
// unless the environment variable of the same name gives another, so that an
// installation can keep its own key without a rebuild. Never logged or shown.
QByteArray Schluessel() {
    const QByteArray ausUmgebung = qgetenv("MERIX_PREFS_KEY");
    return ausUmgebung.isEmpty() ? QByteArray(PrefsInstallation::kSchluessel) : ausUmgebung;
}

QString Programmname() {
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QCoreApplication::applicationName();
}

// Every local write is its own unit of work, so commits are frequent: in WAL
// mode with normal synchronisation a commit appends to the log without
// waiting for the disk, and stays atomic.
void VerbindungEinstellen(SQLiteDatabase& db) {
    db.SQLExecute(QStringLiteral("PRAGMA journal_mode=WAL"));
    db.SQLExecute(QStringLiteral("PRAGMA synchronous=NORMAL"));
}

}  // namespace

std::unique_ptr<SQLiteDatabase>& intern::Preferenzdatenbank() {
    static std::unique_ptr<SQLiteDatabase> db;
    return db;
}

SQLiteDatabase& intern::PreferenzdatenbankGeoeffnet() {
    if (!Preferenzdatenbank()) PrefOpenDatabase();
    return *Preferenzdatenbank();
}

SQLiteDatabase* PrefDatabase() {
    return intern::Preferenzdatenbank().get();
}

QString PrefFileName() {
    const QString ordner = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (ordner.isEmpty()) return {};
    return QDir(ordner).filePath(QStringLiteral("Qem_") + Programmname() + QStringLiteral("_") +
                                 QString::number(PrefsInstallation::kHauptversion) +
                                 QStringLiteral(".prf"));
}

// The older generation's settings file is a container format that this
// program has no reader for, so its entries are not taken over: a new file
// starts with an empty table, and the older file is left untouched.
void PrefOpenDatabase() {
    auto& slot = intern::Preferenzdatenbank();
    slot = std::make_unique<SQLiteDatabase>();
    SQLiteDatabase& db = *slot;
    const QString datei = PrefFileName();
    db.SetDatabaseFile(datei);
    db.SetEncryptionKey(Schluessel());

    if (datei.isEmpty()) return;
    if (!QFileInfo::exists(datei)) {
        // The platform's application-data folder is not made by anyone else.
        QDir().mkpath(QFileInfo(datei).absolutePath());
        if (db.CreateDatabaseFile()) {
            db.SQLExecute(
                QStringLiteral("Create Table tblPreferences(Schluessel Text,wert Text,userid "
                               "Text,MandantenIndex integer default 0)"));
            db.Commit();
        }
    }
    if (!db.IsConnected()) db.Connect();
    if (db.IsConnected()) VerbindungEinstellen(db);
}

}  // namespace merix::Prefs
