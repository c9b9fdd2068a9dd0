#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "exchange/Pruefsummenleser.h"

class QIODevice;

namespace merix {
class Binaerstrom;
class SQLiteDatabase;
}  // namespace merix

// The backup file: every table of the client database with its columns and
// all of its rows, and the restore from such a file.
//
// Layout (little-endian): Int16 number of tables minus 1; per table its name
// (PString), Int16 number of columns minus 1, per column its name (PString)
// and type code (Int16, see Typcode), Int16 fields per row (the row id and
// the columns), UInt64 number of rows, and per row each field's name
// (PString) and value (LString: texts and blobs as their bytes, numbers as
// text, NULL as the empty value).
namespace merix::Datensicherung {

// What a backup or a restore tells its window while it works.
class Fortschritt {
  public:
    virtual ~Fortschritt() = default;
    // The index of the last table (-1 for none).
    virtual void Tabellen(int letzteTabelle) { Q_UNUSED(letzteTabelle); }
    virtual void Tabelle(int index, const QString& name) {
        Q_UNUSED(index);
        Q_UNUSED(name);
    }
    virtual void Zeilen(quint64 anzahl) { Q_UNUSED(anzahl); }
    virtual void Zeile(quint64 nummer) { Q_UNUSED(nummer); }
};

// Writes the backup of the database into the stream, reading every table in
// one read transaction. A table whose columns or rows cannot be read ends it:
// a backup that looks complete but lacks a table would be found out only at
// the restore. Returns the reason of a failure, nothing on success.
std::optional<QString> Schreiben(SQLiteDatabase& datenbank, Binaerstrom& ziel,
                                 Fortschritt* fortschritt = nullptr);

// The backup of the global connection's database into the file, as the
// backup window writes it on a thread: what the connection has pending is
// committed first, then DateiSchreibenAus. The file
// appears only when it is complete: a failure keeps a file of that name as it
// was and is told the user once, and so is where a backup went. A database
// file the program has open is refused as the target before anything is
// written. True when the file was written.
bool DateiSchreiben(const QString& pfad, Fortschritt* fortschritt = nullptr);

// The same backup of the database file through a connection of its own, so
// that it may run on a thread of its own while the window shows its progress
// (the progress is told on that thread). It sees only what other connections
// have committed, and tells the user nothing: the reason of a failure,
// nothing on success, for SicherungMelden on the event loop.
std::optional<QString> DateiSchreibenAus(const QString& datenbankdatei, const QString& pfad,
                                         Fortschritt* fortschritt = nullptr);
// Tells the user where the backup went, or why it was not written; true for
// the former.
bool SicherungMelden(const QString& pfad, const std::optional<QString>& fehler);

// What the check of a backup file found.
struct Pruefung {
    // Why the file cannot be restored; nothing for a sound backup.
    std::optional<QString> Fehler;
    // The file's tables that are none of the client schema's, which the
    // restore passes over.
    QStringList Fremdtabellen;
    // The schema version the file's "Datenbankversion" row names; -1 for a
    // file without the table Vorgabe (its settings stay as they are). A file
    // whose Vorgabe lacks a valid version is no complete backup.
    qint64 Version = -1;
};

// Reads the whole stream as a backup file without changing anything: it
// must hold a table, every count and length must fit, every name be given,
// the row id be a number, the settings name one version (Versionsleser), and
// the file end right after the last table.
Pruefung Pruefen(Binaerstrom& quelle);

// A restore the user has confirmed: the file and what its check found and
// read, so that writing refuses a file changed since.
struct Wiederherstellung {
    QString Pfad;
    Pruefung Geprueft;
    Pruefsummenleser::Summen Summen;
};

// The check of the file a restore reads, telling nobody, so that it may run
// on a thread of its own: the restore, or why the file is refused.
struct Dateipruefung {
    std::optional<Wiederherstellung> Geprueft;
    QString Abgelehnt;
};
Dateipruefung DateiPruefen(const QString& pfad);

// Asks the user about a checked restore, then runs vorDemEinspielen; false
// when either stops it.
bool WiederherstellungBestaetigen(const Wiederherstellung& wiederherstellung,
                                  const std::function<bool()>& vorDemEinspielen = {});

// What Wiederherstellen does before anything changes: checks the file, asks
// the user and runs vorDemEinspielen. Nothing when one of them stops the
// restore (what the user must hear has been told).
std::optional<Wiederherstellung> WiederherstellenVorbereiten(
    const QString& pfad, const std::function<bool()>& vorDemEinspielen = {});

// How writing a restore ended, and what the user is to be told of it.
struct Einspielergebnis {
    bool Eingespielt = false;
    // Success, or why nothing changed; empty when there is nothing to tell.
    QString Meldung;
};

// Writes a confirmed restore into the database file through a connection of
// its own, as one transaction of that connection: all of it or none of it.
// It may run on a thread of its own (the progress is told on that thread)
// while no other connection holds the file, and tells the user nothing.
Einspielergebnis EinspielenIn(const QString& datenbankdatei, Wiederherstellung wiederherstellung,
                              Fortschritt* fortschritt = nullptr);

// Restores the backup file into the global connection's database file: the
// restore the backup window runs on a thread, here on the caller's. The file
// is checked first, and a file that is no complete backup, one of a newer
// schema version, or one changed after its check changes nothing. The user is
// asked, naming the client and the backup's date; only a yes goes on. Then
// vorDemEinspielen runs (the window closes the other windows there; false
// stops the restore before anything changed). Each table of the file that
// belongs to the client schema is emptied or made from the schema's own
// definition, given the columns it lacks and filled with the file's rows
// and row ids; tables of the database the file lacks stay as they are.
// What the global connection has pending is committed first; the rest is
// EinspielenIn. Failure and success are told the user once. True when it was
// committed.
bool Wiederherstellen(const QString& pfad, Fortschritt* fortschritt = nullptr,
                      const std::function<bool()>& vorDemEinspielen = {});

}  // namespace merix::Datensicherung
