#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace merix::Merixmodul {

// Customer groups (table Kundengruppe) and the memberships of customers in
// them (KundengruppenKunde). Each change is one unit of work; a failure has
// been reported when a function returns false or nothing.

// The groups as key and title, by key. A failed read is reported once
// ("code: text") and gives nothing, never an empty list.
std::optional<std::vector<std::pair<qint64, QString>>> KundengruppenLesen();

// A new group under the next free key; its key.
std::optional<qint64> KundengruppeAnlegen(const QString& titel);

// The group and every membership in it, together or not at all.
bool KundengruppeLoeschen(qint64 id);

// Stores each title that differs from the stored one, a change of letter case
// included; keys without a stored group are skipped.
bool KundengruppentitelSichern(const std::vector<std::pair<qint64, QString>>& titel);

}  // namespace merix::Merixmodul
