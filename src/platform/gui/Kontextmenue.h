#pragma once

#include <QPoint>
#include <functional>

namespace merix {
class Menueeintrag;
}

// A popup menu shown at a place on the screen (the mouse, a button's edge)
// that returns the item the user chose, or nullptr when the menu was left
// without a choice. The platform's menu runs its own event loop; tests install
// a stand-in that chooses at once and records what it was shown.
namespace merix::Kontextmenue {

using Ablauf = std::function<Menueeintrag*(Menueeintrag& wurzel, QPoint global)>;

// Shows the children of wurzel (at every depth) at the given place.
Menueeintrag* Zeigen(Menueeintrag& wurzel, QPoint global);
// At the mouse.
Menueeintrag* Zeigen(Menueeintrag& wurzel);
// nullptr brings the platform's menu back.
void Installieren(Ablauf ablauf);

}  // namespace merix::Kontextmenue
