#pragma once

namespace merix::Merixmodul {

// Registers the customer import window (Fensterregister::kKundenImportFenster):
// its factory asks for the file and makes no window when the user cancels.
void KundenimportRegistrieren();

}  // namespace merix::Merixmodul
