#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "database/Versionsleser.h"

namespace merix {
class Dateisperre;
class SQLiteDatabase;
}  // namespace merix

// The checks a client file passes before the program writes to it: a file
// of a newer program version is refused, and a damaged file is found before
// the upgrade, the maintenance or the lists' indexes write to it.
//
// The full check reads the whole file (about half a second on a shop's
// twenty years, more when the file is not in the system's cache), so the
// start runs it only when the file is not the one this program last closed
// cleanly, unchanged: a crash, a copy from elsewhere or a restored backup all
// lead to it. A cleanly closed, unchanged file is checked in the background
// once the main window is usable.
namespace merix::Merixmodul {

// The schema version of the file, read through Versionsleser without
// writing anything: Nummer -1 when no row names it, Fehler when the rows name
// no single version or cannot be read (the connection holds that error).
Datenbankversion GespeicherteDatenbankversion(SQLiteDatabase& db);

// True when SQLite reads the file and it holds the tables every version of
// the client schema has. A file of the right name may hold anything: text
// renamed by the user, an empty file, another program's database.
bool IstMandantendatenbank(SQLiteDatabase& db);

// True when the file's pages and indexes are sound. The handler runs now and
// then while the check reads, so that a window can paint; when it returns
// false, the check stops and counts as failed.
bool DateiUnbeschaedigt(SQLiteDatabase& db, const std::function<bool()>& zwischendurch = {});

// True when the file is the one this program last closed cleanly for the
// current client, with the same size and modification time.
bool SauberGeschlossenUndUnveraendert(const QString& datei);

// Commits and closes the current connection, like DatenbankSchliessen, and
// notes the file as closed cleanly when the commit succeeded and the file is
// not known to be damaged.
void DatenbankSauberSchliessen();

// Damage found while the file is open: the file is not noted as closed
// cleanly, so the next start checks it again, and the program's own tidy-up
// writes nothing more to it.
void DateiAlsBeschaedigtMerken(const QString& datei);
bool AlsBeschaedigtBekannt(const QString& datei);

// The message that names a damaged file.
QString BeschaedigtMeldung(const QString& datei);

// True when SQLite's last error says the file is damaged or no database.
bool SQLiteFandKeineDatenbank(const SQLiteDatabase& db);

// True when the file, which Connect or IstMandantendatenbank just refused
// (the connection still holds why), begins as a database and SQLite found it
// damaged, or holds no more than the beginning of a database's first line
// (nothing at all included): a client file cut short by a full disk, a broken
// copy or a transfer ended half-way is the user's damaged file, to be
// restored from the last backup, not someone else's file.
bool AlsDatenbankBeschaedigt(const QString& datei, const SQLiteDatabase& db);

// What lies where SQLite keeps a client file's rollback journal (beside the
// file a link leads to), looked at before anything reads the file: SQLite
// rolls a hot journal back into whatever file lies beside it, at the first
// read, and a folder there fails every write.
enum class Journalzustand { Keins, Unterbrochen, Ordner };
QString JournalZu(const QString& datei);
Journalzustand JournalBeiDatei(const QString& datei);

// Copies of a client file and its hot journal, put aside before the
// journal is rolled back, so that nothing the rollback undoes is lost (a
// file put back by hand beside another version's journal would be mixed
// with it).
struct Journalkopie {
    QString Datei;
    QString Journal;
};
// The copies, or the reason they could not be made; nothing is left of
// a copy that failed.
std::optional<Journalkopie> UnterbrochenesBeiseitelegen(const QString& datei, QString& fehler);

// True when the connected file opened for reading only: write-protected, on
// a write-protected medium, or without the right to write it. Asks for the
// file's write lock and changes nothing.
bool Schreibgeschuetzt(SQLiteDatabase& db);

// The message that names a write-protected client file and what to do.
QString SchreibgeschuetztMeldung(const QString& datei);

// The lock of the client file, taken before anything opens the file: one
// program at a time, whoever runs it, opens a client file. Another
// program's lock is named to the user ("Die Datenbank … wird bereits von …
// auf … benutzt."), so is a lock file that cannot be made; both give
// nothing. Held as long as the object lives (DatenbankSetzen keeps it with
// the connection).
std::unique_ptr<Dateisperre> MandantendateiSperren(const QString& datei);

}  // namespace merix::Merixmodul
