#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace merix {
class SQLiteDatabase;
}

namespace merix::Merixmodul {

// The schema version of a database made now; DatenbankAktualisieren raises
// older files to it.
inline constexpr int AktuelleDatenbankversion = 16;

// The tables of the client schema, in creation order.
QStringList SchemaTabellen();
// The column definitions of a table of the client schema, as its Create
// Table gives them ("AngID Integer primary key,AngTitel Text,..."); the name
// is compared without regard to letter case, and an empty text means the
// table is none of the schema's.
QString SchemaSpalten(const QString& tabelle);

// Makes a new, empty client database in file: the 28 tables and the version
// row. A file already there is replaced. Returns the open connection, or
// nothing when no file is given or it cannot be made; a file that could not
// be made whole is removed.
std::unique_ptr<SQLiteDatabase> DatenbankschemaAnlegen(const QString& file);

// Stores the client list (Prefs::PrefSaveClientList) after making, with the
// full schema, each listed database file that does not exist yet. A file that
// cannot be made is reported once and nothing is stored; false then.
bool MandantenlisteSichern(const QStringList& names, const QStringList& files,
                           const QStringList& folders, const QList<qint64>& indexes);

// Asks the user where the new client database shall go and makes it there;
// nothing when the user cancels.
std::unique_ptr<SQLiteDatabase> DatenbankAnlegenDialog();

}  // namespace merix::Merixmodul
