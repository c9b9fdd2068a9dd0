#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

#include "platform/Datenbank.h"
#include "platform/Dictionary.h"

namespace merix {
class SQLiteDatabase;
}

// The preferences module: every setting is a text under a text key, read with a
// default and written through the typed accessors below.
//
// glob chooses the store: true is the table Vorgabe of the open client
// database, false the table tblPreferences of the user's encrypted preferences
// database, where a key beginning with "My" is shared by all clients and any
// other key belongs to the current client. priv only chooses one of four
// caches; it does not change where a value is stored. Keys match without
// regard to ASCII letter case.
namespace merix::Prefs {

// Raised when a global preference is used while no client database is open.
using KeineDatenbank = Merixmodul::KeineDatenbank;

// Typed accessors: getters take (key, default, glob, priv), setters
// (key, glob, priv, value). Stored forms: Boolean "1"/"0" (only "1" reads as
// true); numbers in plain locale-free decimal form, read back by their leading
// number; colours as colour text; a folder item as its absolute path, empty
// for none (and for an item that does not exist when it is stored).
QString PrefGetString(const QString& key, const QString& deflt, bool glob, bool priv);
void PrefSetString(const QString& key, bool glob, bool priv, const QString& value);
bool PrefGetBoolean(const QString& key, bool deflt, bool glob, bool priv);
void PrefSetBoolean(const QString& key, bool glob, bool priv, bool value);
qint64 PrefGetInteger(const QString& key, qint64 deflt, bool glob, bool priv);
void PrefSetInteger(const QString& key, bool glob, bool priv, qint64 value);
double PrefGetDouble(const QString& key, double deflt, bool glob, bool priv);
void PrefSetDouble(const QString& key, bool glob, bool priv, double value);
QColor PrefGetColor(const QString& key, const QColor& deflt, bool glob, bool priv);
void PrefSetColor(const QString& key, bool glob, bool priv, const QColor& value);
// The path of a file or folder; the empty text is "no folder item". The item
// named need not exist any more: callers test that.
QString PrefGetFolderItem(const QString& key, const QString& deflt, bool glob, bool priv);
void PrefSetFolderItem(const QString& key, bool glob, bool priv, const QString& item);

// The cached text operations behind the accessors. A lookup that finds no row
// caches the default it was given, so a second lookup with another default
// returns the first one until the key is stored or removed.
QString PrefLookup(const QString& key, bool glob, bool priv, const QString& deflt);
// True when the value is stored; a failed write is told to the user (see
// PrefWriteToDatabase) and leaves the key out of the cache.
bool PrefStore(const QString& key, bool glob, bool priv, const QString& value);
// Drops the entry of this scope's cache only, and deletes the row; false
// (told to the user) when the delete fails.
bool PrefRemove(const QString& key, bool glob, bool priv);

// Row operations past the caches. A client index of -1 stands for the current
// client index; keys beginning with "My" always use client index 0.
QString PrefReadFromDatabase(const QString& key, bool glob, bool priv, const QString& deflt,
                             qint64 clientIndex = -1);
// Replaces the key's rows of the scope by one row, as one unit of work: a
// process that dies half-way leaves the old value in place. A failed write
// to an open store is reported to the user and returns false; without a
// store (no preferences file could be made) the value is kept for this run
// only, and the result is true.
bool PrefWriteToDatabase(const QString& key, bool glob, bool priv, qint64 clientIndex,
                         const QString& value);
// Deletes the key's rows of the scope as one unit of work; reported and
// false on failure, as a write.
bool PrefDeleteFromDatabase(const QString& key, bool glob, bool priv, qint64 clientIndex);
qint64 PrefUserID(bool glob, bool priv);

// The four caches, key to value text. Each is created empty on first use;
// assigning an empty dictionary drops it.
using PrefCache = Dictionary<QString>;
PrefCache& PrefCacheGlobPriv();
PrefCache& PrefCacheGlob();
PrefCache& PrefCachePriv();
PrefCache& PrefCacheLokal();

// The current client index, 0 at program start; set only by the start screen
// from "MyMandantenIndex".
qint64 AktuellerMandantenIndex();
void SetAktuellerMandantenIndex(qint64 index);

// The preferences database file: "Qem_" + program file name without extension
// + "_" + major version + ".prf" in the user's application-data folder; empty
// when there is no such folder.
QString PrefFileName();
// Makes the module's preferences database and connects it to the file,
// creating the encrypted file with its table when it is missing. Failures
// leave an unconnected database: local preferences then behave as empty.
void PrefOpenDatabase();
// The module's preferences database, or nullptr when none is open.
SQLiteDatabase* PrefDatabase();

// Stores index as the client to open next (unless it is negative), closes and
// drops the preferences database and drops the caches.
void PrefSetClient(qint64 index);
// Rebuilds the client menu (see Mandantenmenue.h).
void PrefLoadClients();
// Fills the four lists with the listed clients in ascending index order (a
// file or folder that is not set is the empty text) and returns the last
// position, -1 when no client is listed.
qsizetype PrefFillClientList(QStringList& names, QStringList& files, QStringList& folders,
                             QList<qint64>& indexes);
// Writes the clients of the four lists back and rebuilds the client menu.
// Making a client database file that does not exist yet is the client
// database's business (Merixmodul::MandantenlisteSichern).
void PrefSaveClientList(const QStringList& names, const QStringList& files,
                        const QStringList& folders, const QList<qint64>& indexes);

}  // namespace merix::Prefs
