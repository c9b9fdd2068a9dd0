#include "database/Wahrheitswerte.h"

namespace merix::Merixmodul {

QString Wahrheitsbedingung(const QString& spalte, bool wahr) {
    // Two equalities on one column, which SQLite reads as one "in" and
    // serves from the column's index.
    return wahr ? QStringLiteral("(%1='true' or %1=1)").arg(spalte)
                : QStringLiteral("(%1='false' or %1=0)").arg(spalte);
}

}  // namespace merix::Merixmodul
