#pragma once

#include <functional>

class QWidget;

namespace merix {
class Fenster;
}

// Showing a window modally: the command that does so waits until the window
// has closed. Tests install a stand-in that plays the user on the window and
// closes it, so that they never block.
namespace merix::Modalanzeige {

using Ablauf = std::function<void(Fenster& fenster)>;

void Ausfuehren(Fenster& fenster);
// The same for a dialog whose buttons hide it, so that its answer can still be
// read: returns once the window is hidden or closed. The window keeps the
// modality it has (a window-modal one blocks only its owner).
void BisVerborgen(Fenster& fenster);
// nullptr brings the real modal loop back.
void Installieren(Ablauf ablauf);

// The window a dialog belongs to: the active one, unless it is hidden. A
// window that has just closed stays the active one until the platform names
// another, and a dialog parented to it would be deleted with it, answer and
// all.
QWidget* Besitzer();

}  // namespace merix::Modalanzeige
