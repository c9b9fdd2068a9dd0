#pragma once

#include <QString>
#include <QVariant>

#include "platform/SQLiteDatabase.h"

namespace merix::Merixmodul {

// The next free value of a key or number column: the highest stored value
// plus 1, or 1 for an empty table and for a query that fails (a missing table
// or column).
qint64 MaxWertAusTabelle(SQLiteDatabase& datenbank, const QString& tabelle, const QString& spalte);

// The same over the rows whose `bedingungsSpalte` equals `wert`; the value is
// bound, never pasted into the statement.
qint64 MaxWertMitBedingung(SQLiteDatabase& datenbank, const QString& tabelle, const QString& spalte,
                           const QString& bedingungsSpalte, const QVariant& wert);

// The row id of the last insert on the global connection; 0 when there is no
// connection or no insert has happened on it.
qint64 LetzteRowID();

// The field's text. Texts are stored and read as UTF-8, so nothing is left to
// convert.
QString FeldTextUTF8(const DatabaseField& feld);

// Shows the global connection's error as the user reads it (its cause in
// German, the database's text as a detail), when its last operation failed;
// nothing otherwise.
void DatenbankFehlerMelden();

// A read that failed is no missing row: taken for one, the record would load
// empty and its next save store the empty fields over the real ones. Raises
// the connection's error, naming what was read, for the program's fault
// handler.
[[noreturn]] void Lesefehler(const SQLiteDatabase& datenbank, const QString& was);

// Lesefehler when the last read of the connection failed, also a row step
// that failed while a record set was read to its end.
void LesefehlerPruefen(const SQLiteDatabase& datenbank, const QString& was);

}  // namespace merix::Merixmodul
