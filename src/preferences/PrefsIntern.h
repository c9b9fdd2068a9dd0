#pragma once

#include <QString>
#include <memory>

namespace merix {
class SQLiteDatabase;
}

// Module state shared by the files of the preferences module.
namespace merix::Prefs::intern {

// The slot of the module's preferences database: empty until the first local
// access opens it, emptied again by a client switch.
std::unique_ptr<SQLiteDatabase>& Preferenzdatenbank();

// The preferences database, opened first when it is absent.
SQLiteDatabase& PreferenzdatenbankGeoeffnet();

void CachesVerwerfen();

}  // namespace merix::Prefs::intern
