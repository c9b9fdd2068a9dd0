#pragma once

#include <memory>

#include "platform/SQLiteDatabase.h"

namespace merix::Merixmodul {

// The one connection to the current client's database, or nullptr while no
// client database is open (before the start screen has opened one, and during
// a client switch).
SQLiteDatabase* Datenbank();

// Makes the given connection the current one; a connection held before is
// committed and closed.
void DatenbankSetzen(std::unique_ptr<SQLiteDatabase> datenbank);

// Commits and closes the current connection and leaves none.
void DatenbankSchliessen();

}  // namespace merix::Merixmodul
