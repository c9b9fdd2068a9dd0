#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/Date.h"

namespace merix {
class Binaerstrom;
class SQLiteDatabase;
}  // namespace merix

// The transfer file: the rows of the 23 business tables of a client file in
// the fixed layout of exchange/Transferlayout.h, to be read into another
// client file. Layout (little-endian): the PString "Merix Datenbanktransfer",
// the export time (Double, seconds since 1904 in local time), then per table
// its name (PString), its row count (Int32) and the rows, each the values of
// its columns without names or separators. No end marker follows.
namespace merix::Datenbanktransfer {

inline constexpr char kKopf[] = "Merix Datenbanktransfer";

// The header time: its TotalSeconds as a Double, 0 for no date.
void TransferDatumSchreiben(Binaerstrom& ziel, const DateOrNone& datum);
Date TransferDatumLesen(Binaerstrom& quelle);

struct Exportergebnis {
    // Why the file is not complete; nothing on success.
    std::optional<QString> Fehler;
    // Columns (as "Tabelle.Spalte") of which a value did not fit its 32 bits
    // and lost its high bits, with the number of such values.
    QStringList Gekuerzt;
    // Columns carried as whole numbers that held fractions, rounded half
    // away from zero in the file, with the number of such values.
    QStringList Gerundet;
};

// Writes the transfer file of the database into the stream, reading all
// tables in one read transaction. A table the database lacks is a block
// without rows; a table that lacks a column of the layout ends the export.
Exportergebnis Schreiben(SQLiteDatabase& datenbank, Binaerstrom& ziel, const Date& zeitpunkt);

// The transfer file of the global connection's database. The file appears
// only when it is complete; a failure keeps a file of that name as it was.
// Success and failure are told the user once. True when it was written.
bool DateiSchreiben(const QString& pfad);

struct Pruefung {
    // Why the file cannot be read in, naming the block; nothing when sound.
    std::optional<QString> Fehler;
    // The tables of the file's blocks, as the layout spells them.
    QStringList Tabellen;
    // The version the file's Vorgabe names; -1 when it has no Vorgabe block.
    qint64 Version = -1;
};

// Reads the whole stream as a transfer file without changing anything: the
// header, every table name, every count and length against the bytes left.
Pruefung Pruefen(Binaerstrom& quelle);

// Reads the transfer file into the global connection's database, replacing
// each table the file names, as one unit of work. The file is checked whole
// first; a bad file, one of a newer schema version, one changed after its
// check, or Cancel at the question that names what is replaced changes
// nothing. vorDemEinspielen
// runs before the first change (false stops the import). Failure and
// success are told the user once. True when it was committed.
bool Einlesen(const QString& pfad, const std::function<bool()>& vorDemEinspielen = {});

}  // namespace merix::Datenbanktransfer

namespace merix::Merixmodul {

// Asks for the file ("Transferdaten.mxt") and writes the transfer file.
void DatenbanktransferExport();
// Asks for a transfer file and reads it in (see Datenbanktransfer::Einlesen);
// true when the database was changed, so the caller opens the client anew.
bool DatenbanktransferImport(const std::function<bool()>& vorDemEinspielen = {});

}  // namespace merix::Merixmodul
