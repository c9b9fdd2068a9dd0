#include "app/StartscreencloserTimer.h"

#include "app/Startscreen.h"
#include "platform/gui/Fensterliste.h"

namespace merix::Merixmodul {

StartscreencloserTimer::StartscreencloserTimer() {
    connect(this, &QTimer::timeout, this, &StartscreencloserTimer::Event_Action);
    Initialisierung();
}

void StartscreencloserTimer::Initialisierung() {
    setInterval(1000);
    setSingleShot(false);
    start();
}

void StartscreencloserTimer::Event_Action() {
    // Downwards, so that a close leaves the positions still to visit as they
    // are. A start screen whose opening still runs (a tick during one of its
    // progress pauses) is not closed under it.
    for (int position = Fensterliste::Anzahl() - 1; position >= 0; --position) {
        auto* startscreen = qobject_cast<Startscreen*>(Fensterliste::An(position));
        if (!startscreen || startscreen->StartLaeuft()) continue;
        startscreen->Schliessen();
        stop();
    }
}

}  // namespace merix::Merixmodul
