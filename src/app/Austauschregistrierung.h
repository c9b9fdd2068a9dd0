#pragma once

namespace merix::Merixmodul {

// Registers the backup and restore dialog, which "Datensicherung..." opens.
void AustauschRegistrieren();

}  // namespace merix::Merixmodul
