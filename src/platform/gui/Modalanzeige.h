#pragma once

#include <functional>

namespace merix {
class Fenster;
}

// Showing a window modally: the command that does so waits until the window
// has closed. Tests install a stand-in that plays the user on the window and
// closes it, so that they never block.
namespace merix::Modalanzeige {

using Ablauf = std::function<void(Fenster& fenster)>;

void Ausfuehren(Fenster& fenster);
// nullptr brings the real modal loop back.
void Installieren(Ablauf ablauf);

}  // namespace merix::Modalanzeige
