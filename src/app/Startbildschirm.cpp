#include "app/Startbildschirm.h"

#include <QCoreApplication>
#include <QPointer>

#include "app/Startscreen.h"
#include "app/StartscreencloserTimer.h"
#include "platform/gui/Fensterliste.h"

namespace merix::Merixmodul {

void StartscreenUndZeichensatz() {
    Startscreen* startscreen = Fensterliste::Erstes<Startscreen>();
    if (!startscreen) startscreen = new Startscreen;
    startscreen->ShowModal();
}

StartscreencloserTimer& StartscreenSchliessen() {
    // Owned by the application, so that it goes before the event loop's
    // runtime does.
    static QPointer<StartscreencloserTimer> timer;
    if (!timer) {
        timer = new StartscreencloserTimer;
        timer->setParent(QCoreApplication::instance());
    }
    return *timer;
}

}  // namespace merix::Merixmodul
