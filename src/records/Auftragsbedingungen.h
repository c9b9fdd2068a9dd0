#pragma once

#include <QString>

#include "database/Wahrheitswerte.h"

namespace merix::Merixmodul {

// The condition on the order table that keeps only the current orders,
// whichever spelling the file keeps the flag in. The order list and the
// customer's documents share it, so that both show the same orders.
inline const QString kNurAktuelleAuftraege = Wahrheitsbedingung(QStringLiteral("AufAktuell"), true);

}  // namespace merix::Merixmodul
