#pragma once

namespace merix {

// Registers the costing windows with the costing menu
// (Kalkulationsmenuepunkt::FensterartRegistrieren): for each machine kind,
// how an open window tells its machine and how a window for a machine is
// made (unopened: the menu shows it, the start reopens it). The program
// start calls it once.
void KalkulationsfensterRegistrieren();

}  // namespace merix
