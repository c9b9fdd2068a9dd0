#pragma once

#include <QString>

namespace merix::Merixmodul {

// A condition on a stored yes-or-no column. Files carry such flags in two
// spellings, the numbers 1 and 0 and the texts 'true' and 'false' (older
// versions and some of today's writes use the texts), so a condition that
// asks for one spelling misses the rows of the other. Its own brackets keep
// it whole beside " and " and " or ". A NULL matches neither.
QString Wahrheitsbedingung(const QString& spalte, bool wahr);

}  // namespace merix::Merixmodul
