/*
 * Keeps the running application object in a function-local static and drives its start and its
 * orderly quit.
 */
#include "platform/gui/Anwendungsobjekt.h"

#include <QCoreApplication>
#include <QTimer>

#include "platform/gui/Fensterliste.h"
#include "platform/gui/Menueleiste.h"

namespace merix {

namespace {
Anwendungsobjekt*& Laufendes() {
    static Anwendungsobjekt* laufendes = nullptr;
    return laufendes;
}
}  // namespace

Anwendungsobjekt::Anwendungsobjekt() {
    Laufendes() = this;
}

Anwendungsobjekt::~Anwendungsobjekt() {
    // An older object destroyed after a newer one has registered leaves the newer registration in
    // place.
    if (Laufendes() == this) Laufendes() = nullptr;
}

Anwendungsobjekt* Anwendungsobjekt::Instanz() {
    return Laufendes();
}

Menueleiste* Anwendungsobjekt::MenuBar() const {
    return mMenuBar;
}

void Anwendungsobjekt::SetMenuBar(Menueleiste* menuBar) {
    mMenuBar = menuBar;
}

void Anwendungsobjekt::Starten() {
    QTimer::singleShot(0, this, [this] { Event_Open(); });
}

bool Anwendungsobjekt::Beenden() {
    // A nested call, made while the windows are being closed, returns false at once.
    if (mBeendenLaeuft) return false;
    mBeendenLaeuft = true;
    // The short circuit matters: if Event_CancelClose refuses, no window is asked to close.
    const bool beendet = !Event_CancelClose() && Fensterliste::AlleSchliessen(true);
    if (beendet) {
        Event_Close();
        QCoreApplication::quit();
    }
    mBeendenLaeuft = false;
    return beendet;
}

}  // namespace merix
