#pragma once

#include <QtGlobal>

namespace merix::Prefs {

// The highest client index under which anything is stored, listed client or
// not (a client whose database file was cleared still holds its local
// preferences); 0 when nothing is stored.
qint64 HoechsterMandantenIndex();

}  // namespace merix::Prefs
