#pragma once

namespace merix::Merixmodul {

// Makes the windows of the document variables known to the application's
// menus: the format editor behind "Variablenformate" and the palette that the
// text fields' work menus show.
void VariablenfensterRegistrieren();

}  // namespace merix::Merixmodul
