#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/Dateibelegung.h"
#include "platform/Dateiersatz.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Transaktionsrahmen.h"
#include "preferences/Prefs.h"
#include "preferences/PrefsInstallation.h"
#include "preferences/PrefsIntern.h"
#include "preferences/PrefsTesthaken.h"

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

// The table of the file's format, made when it is missing (a file that an
// earlier run left without it), and the index by which every read and write
// finds its key: it ignores letter case as the key comparison does, so that a
// write no longer scans the whole table.
bool TabelleSicherstellen(SQLiteDatabase& db) {
    Transaktionsrahmen rahmen(db);
    return db.SQLExecute(QStringLiteral("Create Table if not exists tblPreferences(Schluessel "
                                        "Text,wert Text,userid Text,MandantenIndex integer default "
                                        "0)")) &&
           db.SQLExecute(QStringLiteral("Create Index if not exists tblPreferences_Schluessel on "
                                        "tblPreferences(Schluessel collate nocase, "
                                        "MandantenIndex)")) &&
           rahmen.Commit();
}

std::function<void(Prefs::Anlageschritt)>& AnlagehakenSlot() {
    static std::function<void(Prefs::Anlageschritt)> hook;
    return hook;
}

void SchrittErreicht(Prefs::Anlageschritt schritt) {
    if (auto& hook = AnlagehakenSlot()) hook(schritt);
}

// The log files that SQLite keeps beside a database file.
const char* const kBeifiles[] = {"-wal", "-shm", "-journal"};

// A new file comes into being under a temporary name and takes the real name
// only once its table (and what `fuellen` writes) is committed: a process that
// dies half-way leaves at most the temporary file, which the next run throws
// away, never an empty file under the real name from which every setting
// would silently be lost. `ersetzen` lets it take the place of a file of that
// name in one step.
bool NeueDateiAnlegen(const QString& datei,
                      const std::function<bool(SQLiteDatabase&)>& fuellen = {},
                      bool ersetzen = false) {
    const QString vorlaeufig = datei + QStringLiteral(".neu");
    QFile::remove(vorlaeufig);
    for (const char* endung : kBeifiles) QFile::remove(vorlaeufig + QLatin1String(endung));
    {
        SQLiteDatabase neu(vorlaeufig);
        neu.SetEncryptionKey(Schluessel());
        if (!neu.CreateDatabaseFile()) return false;
        SchrittErreicht(Prefs::Anlageschritt::DateiAngelegt);
        if (!TabelleSicherstellen(neu)) {
            neu.Close();
            QFile::remove(vorlaeufig);
            return false;
        }
        if (fuellen && !(fuellen(neu) && neu.Commit())) {
            neu.Rollback();
            neu.Close();
            QFile::remove(vorlaeufig);
            return false;
        }
        SchrittErreicht(Prefs::Anlageschritt::TabelleFestgeschrieben);
        neu.Close();
    }
    SchrittErreicht(Prefs::Anlageschritt::DateiGeschlossen);
    // As every write of the program: a file held open under the name (a
    // connection, its logs) is not replaced under its holder.
    if (Dateibelegung::Hindernis(datei)) {
        QFile::remove(vorlaeufig);
        return false;
    }
    // Log files left beside the real name belong to no file any more; SQLite
    // would otherwise replay them into the new one.
    for (const char* endung : kBeifiles) QFile::remove(datei + QLatin1String(endung));
    std::error_code fehler;
    if (ersetzen)
        std::filesystem::rename(QFile::encodeName(vorlaeufig).toStdString(),
                                QFile::encodeName(datei).toStdString(), fehler);
    else if (!QFile::rename(vorlaeufig, datei))
        fehler = std::make_error_code(std::errc::file_exists);
    if (fehler) {
        QFile::remove(vorlaeufig);
        return false;
    }
    SchrittErreicht(Prefs::Anlageschritt::Umbenannt);
    return true;
}

// True when the connected file reads through: its key is the right one and
// its pages are sound.
bool Lesbar(SQLiteDatabase& db) {
    const auto ergebnis = db.SQLSelect(QStringLiteral("PRAGMA quick_check"));
    return ergebnis && !ergebnis->AtEnd() &&
           ergebnis->IdxField(1).StringValue() == QLatin1String("ok");
}

bool Unlesbar(const SQLiteDatabase& db) {
    return db.ErrorCode() == 26 /* not a database */ || db.ErrorCode() == 11 /* damaged */;
}

// Earlier builds keyed the file through SQLCipher's passphrase stretching,
// which cost every start and every change of client about 75 ms although the
// installation's key is random already. Such a file is copied once, row by
// row, into a file keyed directly, which then takes its name. A file that is
// no such file (another key, damaged) is left as it is.
enum class Abloesung { KeinAltformat, Abgeloest, Fehlgeschlagen };

Abloesung GestrecktenSchluesselAbloesen(const QString& datei) {
    std::vector<SqlWerte> zeilen;
    {
        SQLiteDatabase alt(datei);
        alt.SetEncryptionKey(Schluessel(), SQLiteDatabase::Schluesselform::Gestreckt);
        if (!alt.Connect() || !Lesbar(alt)) return Abloesung::KeinAltformat;
        // A file without the table has nothing to take over.
        if (alt.SelectValue(QStringLiteral("Select count(*) from sqlite_master where type='table' "
                                           "and name='tblPreferences'"))
                .toInt() > 0) {
            auto alle = alt.SQLSelect(QStringLiteral(
                "Select Schluessel, wert, userid, MandantenIndex from tblPreferences"));
            if (!alle) return Abloesung::Fehlgeschlagen;
            for (; !alle->AtEnd(); alle->MoveNext())
                zeilen.push_back({alle->IdxField(1).Value(), alle->IdxField(2).Value(),
                                  alle->IdxField(3).Value(), alle->IdxField(4).Value()});
            if (alt.Error()) return Abloesung::Fehlgeschlagen;
        }
        alt.Close();
    }
    const bool abgeloest = NeueDateiAnlegen(
        datei,
        [&zeilen](SQLiteDatabase& neu) {
            for (const SqlWerte& zeile : zeilen) {
                if (!neu.SQLExecute(QStringLiteral("Insert into tblPreferences(Schluessel, wert, "
                                                   "userid, MandantenIndex) values(?,?,?,?)"),
                                    zeile))
                    return false;
            }
            return true;
        },
        true);
    return abgeloest ? Abloesung::Abgeloest : Abloesung::Fehlgeschlagen;
}

// Moves a file that cannot be read aside, its log files with it, under a name
// with the date and time; the settings in it may still be rescued by hand.
// Nothing when it cannot be moved, or when the program holds it open.
QString Beiseitelegen(const QString& datei) {
    if (Dateibelegung::Hindernis(datei)) return {};
    const QString ziel = Beiseitename(datei);
    if (!QFile::rename(datei, ziel)) return {};
    for (const char* endung : kBeifiles) {
        if (QFileInfo::exists(datei + QLatin1String(endung)))
            QFile::rename(datei + QLatin1String(endung), ziel + QLatin1String(endung));
    }
    return ziel;
}

void BeiseitegelegtMelden(const QString& ziel, const QString& grund) {
    Dialogs::Current().MsgBox(
        QStringLiteral("Die Einstellungsdatei konnte nicht gelesen werden (%1). Sie wurde "
                       "unverändert unter\n„%2“\nabgelegt; MERIX beginnt mit neuen Einstellungen.")
            .arg(grund, QDir::toNativeSeparators(ziel)));
}

// Why the file under the settings' name holds no settings before SQLite
// looks at it: SQLite takes an empty file for a new, empty database, and
// the client's file and every other setting would be gone without a word.
// A pipe or a device under the name (itself or at the end of a link) would
// hold SQLite's open forever or read as endless zeros.
std::optional<QString> KeineEinstellungsdatei(const QString& datei) {
    const QFileInfo info(datei);
    if (info.isDir()) return QStringLiteral("an ihrer Stelle liegt ein Ordner");
    if (!info.isFile()) return QStringLiteral("sie ist keine gewöhnliche Datei");
    if (info.size() == 0) return QStringLiteral("sie ist leer");
    return std::nullopt;
}

// A file that is there and yet does not open is mostly one this user may
// not read; its settings are not lost, so it stays where it is.
void UnlesbarMelden(const QString& datei, const SQLiteDatabase& db) {
    // SQLite's result codes of a file it may not open.
    constexpr int kNichtOeffnen = 14;
    constexpr int kVerweigert = 3;
    const bool rechte = db.ErrorCode() == kNichtOeffnen || db.ErrorCode() == kVerweigert;
    const QString grund =
        rechte ? QStringLiteral(
                     ": Ihrem Benutzer fehlt das Recht, sie zu lesen, oder sie gehört "
                     "einem anderen Benutzer.\nBitte geben Sie Ihrem Benutzer das "
                     "Recht, die Datei zu lesen und zu schreiben, und starten Sie "
                     "MERIX dann neu.")
               : QStringLiteral(
                     " (%1).\nBitte beheben Sie die Ursache und starten Sie MERIX dann "
                     "neu.")
                     .arg(db.ErrorMessage());
    Dialogs::Current().MsgBox(
        QStringLiteral("Die Einstellungsdatei „%1“ lässt sich nicht lesen%2 Bis dahin arbeitet "
                       "MERIX ohne Ihre gespeicherten Einstellungen, und was Sie in diesem Lauf "
                       "einstellen, geht beim Beenden verloren.")
            .arg(QDir::toNativeSeparators(datei), grund));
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

void SetAnlageschritt(std::function<void(Anlageschritt)> hook) {
    AnlagehakenSlot() = std::move(hook);
}

// The older generation's settings file is a container format that this
// program has no reader for, so its entries are not taken over: a new file
// starts with an empty table, and the older file is left untouched.
//
// A file that cannot be read (another key, damaged, empty, a folder in its
// place) is never written over: it is moved aside, the user learns where,
// and a new file takes its place. One that does not open at all (the user
// may not read it) stays, and the user learns that this run keeps nothing.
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
        if (!NeueDateiAnlegen(datei)) return;
    }
    const std::optional<QString> keine = KeineEinstellungsdatei(datei);
    bool lesbar = !keine && db.Connect() && Lesbar(db);
    bool beiseitelegen = keine || (!lesbar && (Unlesbar(db) || db.IsConnected()));
    if (!keine && !lesbar && Unlesbar(db)) {
        db.Close();
        const Abloesung abloesung = GestrecktenSchluesselAbloesen(datei);
        // A copy that could not be written leaves the file in its old form
        // for this run; the next opening tries again.
        if (abloesung == Abloesung::Fehlgeschlagen)
            db.SetEncryptionKey(Schluessel(), SQLiteDatabase::Schluesselform::Gestreckt);
        if (abloesung != Abloesung::KeinAltformat) {
            lesbar = db.Connect() && Lesbar(db);
            beiseitelegen = !lesbar;
        }
    }
    if (beiseitelegen) {
        db.Close();
        const QString beiseite = Beiseitelegen(datei);
        if (beiseite.isEmpty()) return;
        BeiseitegelegtMelden(beiseite,
                             keine.value_or(QStringLiteral("falscher Schlüssel oder beschädigt")));
        lesbar = NeueDateiAnlegen(datei) && db.Connect();
    } else if (!lesbar) {
        UnlesbarMelden(datei, db);
    }
    if (!lesbar) {
        db.Close();
        return;
    }
    TabelleSicherstellen(db);
    VerbindungEinstellen(db);
}

}  // namespace merix::Prefs
