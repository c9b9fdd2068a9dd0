/*
 * Keeps one program-wide table from root element name to factory; registering and looking up both
 * go through it.
 */
#include "database/Kalkulationsmodelle.h"

#include <utility>

#include "platform/Dictionary.h"

namespace merix::Merixmodul {

namespace {

// The function-local static is built on first use, so a registration made during static
// initialization already finds a table.
Dictionary<Kalkulationsfabrik>& Register() {
    static Dictionary<Kalkulationsfabrik> fabriken;
    return fabriken;
}

}  // namespace

void KalkulationsmodellRegistrieren(const QString& wurzelelement, Kalkulationsfabrik fabrik) {
    if (fabrik)
        Register().SetValue(wurzelelement, std::move(fabrik));
    else
        Register().Remove(wurzelelement);
}

Kalkulationsfabrik KalkulationsmodellFabrik(const QString& wurzelelement) {
    return Register().Lookup(wurzelelement);
}

bool KalkulationsmodelleRegistriert() {
    return !Register().IsEmpty();
}

}  // namespace merix::Merixmodul
