#pragma once

namespace merix::Merixmodul {

// Registers the master-data windows that the "Basiswerte" and "Listen"
// commands, the text containers and the customer editor open: the selection
// list editor (made with the list name, a new window each time), the sheet
// format editor, the paper catalogue, the units, the product groups, the
// article palette (refreshed by Basisfuellung), the machine list, the
// digital-press ink list, the text-module editor and the delivery addresses
// (made with the customer number). The factories return unopened windows.
void StammdateneditorenRegistrieren();

}  // namespace merix::Merixmodul
