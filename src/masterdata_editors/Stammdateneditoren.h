#pragma once

namespace merix::Merixmodul {

// Registers the master-data windows that the "Basiswerte" commands open: the
// selection list editor (made with the list name, a new window each time),
// the sheet format editor and the paper catalogue. The factories return
// unopened windows.
void StammdateneditorenRegistrieren();

}  // namespace merix::Merixmodul
