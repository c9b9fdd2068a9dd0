#pragma once

#include <QString>

namespace merix {
class SQLiteDatabase;
}

namespace merix::Merixmodul {

// The SQL function that gives a text its sort key: UmlauteErsetzen as UTF-8,
// so that "order by merix_sortiertext(x)" ignores letter case and places
// umlauts as their spelled-out forms (Müller between muel and muf) while
// digits stay characters ("10" before "9").
inline const QString kSortiertextFunktion = QStringLiteral("merix_sortiertext");

// Adds the function to the connection unless it has it already. It exists on
// the program's connection only, so the schema never refers to it.
bool SortiertextBereitstellen(SQLiteDatabase& db);

}  // namespace merix::Merixmodul
