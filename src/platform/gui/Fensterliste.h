#pragma once

#include <vector>

#include "platform/gui/Fenster.h"

// The open windows of the program, front to back: modal windows, floating
// palettes and document windows alike. A window counts from its creation
// until its close goes through; it moves to the front when it is shown or
// activated.
namespace merix::Fensterliste {

int Anzahl();
// The window at a position, 0 being the frontmost; nullptr outside the list.
Fenster* An(int position);
std::vector<Fenster*> Alle();

// The frontmost window of a class (a class test by qobject_cast), or nullptr.
template <class T>
T* Erstes() {
    for (Fenster* fenster : Alle())
        if (auto* passend = qobject_cast<T*>(fenster)) return passend;
    return nullptr;
}

// The window that receives the menu commands: the active modal or top-level
// window, else the frame's current document window; floating palettes never.
Fenster* Aktives();

// Closes every window from the front; a window that refuses stops it. True
// when all closed. appQuitting is handed to each window's CancelClose.
bool AlleSchliessen(bool appQuitting);
// True while AlleSchliessen(true) runs.
bool BeendenLaeuft();

// Kept by the windows themselves.
namespace intern {
void Anmelden(Fenster* fenster);
void NachVorne(Fenster* fenster);
void Abmelden(Fenster* fenster);
}  // namespace intern

}  // namespace merix::Fensterliste
