#pragma once

#include <memory>
#include <stdexcept>

#include "platform/Dateisperre.h"
#include "platform/SQLiteDatabase.h"

namespace merix::Merixmodul {

// The one connection to the current client's database, or nullptr while no
// client database is open (before the start screen has opened one, and during
// a client switch).
SQLiteDatabase* Datenbank();

// Raised by code that needs the client database while none is open: a fault
// of the caller, not of the data.
class KeineDatenbank : public std::runtime_error {
  public:
    KeineDatenbank();
};

// The current connection; raises KeineDatenbank when there is none.
SQLiteDatabase& OffeneDatenbank();

// Makes the given connection the current one; a connection held before is
// committed and closed, and the lock of its file released. The lock given
// (the file's Dateisperre) is held as long as this connection is the
// current one.
void DatenbankSetzen(std::unique_ptr<SQLiteDatabase> datenbank,
                     std::unique_ptr<Dateisperre> sperre = nullptr);

// Commits and closes the current connection, releases its file's lock and
// leaves none.
void DatenbankSchliessen();

}  // namespace merix::Merixmodul
