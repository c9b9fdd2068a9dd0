#pragma once

namespace merix::Merixmodul {

// Makes the windows of the document variables known to the application's
// menus: the format editor behind "Variablenformate".
void VariablenfensterRegistrieren();

}  // namespace merix::Merixmodul
