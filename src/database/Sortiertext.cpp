/*
 * Registers the sort-key function on a connection at most once; a connection that already has it
 * counts as success.
 */
#include "database/Sortiertext.h"

#include "database/Wertehilfen.h"
#include "platform/SQLiteDatabase.h"

namespace merix::Merixmodul {

bool SortiertextBereitstellen(SQLiteDatabase& db) {
    if (db.HatTextfunktion(kSortiertextFunktion)) return true;
    return db.TextfunktionRegistrieren(
        kSortiertextFunktion, [](const QString& text) { return UmlauteErsetzen(text).toUtf8(); });
}

}  // namespace merix::Merixmodul
