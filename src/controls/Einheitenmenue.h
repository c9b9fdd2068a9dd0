#pragma once

namespace merix {

class EinheitenListenKlasse;
class Menueeintrag;

namespace Einheitenmenue {

// Appends one item per unit to the menu item, sorted by singular word: the
// word as its text, the unit's id (an Int64) as its tag. Items already there
// stay in front; a missing menu item gets nothing.
void GetValuelist(const EinheitenListenKlasse& liste, Menueeintrag* menue);

}  // namespace Einheitenmenue
}  // namespace merix
