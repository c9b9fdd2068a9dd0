#pragma once

#include <QString>
#include <QtGlobal>

namespace merix {

// Registers the costing windows with the costing menu
// (Kalkulationsmenuepunkt::FensterartRegistrieren): for each machine kind,
// how an open window tells its machine and how a window for a machine is
// made (unopened: the menu shows it, the start reopens it). The program
// start calls it once.
void KalkulationsfensterRegistrieren();

// Closes the frontmost open costing window of that kind ("Toner", "Indigo",
// "LFP", "Offset") and machine as the user would, its bounds stored and its
// job dropped; true when one closed. The machine editors call it before they
// change a machine, so that no window costs on a stale copy of it.
bool KalkulationsfensterSchliessen(const QString& art, qint64 maschinenID);

}  // namespace merix
