#pragma once

namespace merix::Merixmodul {

// Registers the record editors with the openers and with OffeneEditoren.
void EditorenRegistrieren();

}  // namespace merix::Merixmodul
