#pragma once

#include <QString>
#include <QStringList>

namespace merix::Merixmodul {

// The rows of a customer choice: one per customer, ordered by display name,
// each the display name, " --> " and the customer number, so that the
// number is read back from the chosen text. A failed query gives no rows.
QStringList Kundenzeilen();

// The number as it is when exactly one customer has it (letter case of A to
// Z aside), else empty; no client file and a failed query count as no match.
QString EindeutigeKundennummer(const QString& nummer);

// The customer number of such a row: the text between the first " --> " and
// the next one or the end; empty for a text without " --> ".
QString KundennummerAusZeile(const QString& zeile);

}  // namespace merix::Merixmodul
