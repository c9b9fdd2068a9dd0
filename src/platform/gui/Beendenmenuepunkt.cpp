/*
 * Hands the quit to the running application object; Action returns true even if the quit is
 * refused or no object exists.
 */
#include "platform/gui/Beendenmenuepunkt.h"

#include "platform/gui/Anwendungsobjekt.h"

namespace merix {

bool Beendenmenuepunkt::HatEigeneAktion() const {
    return Anwendungsobjekt::Instanz() != nullptr;
}

bool Beendenmenuepunkt::Action() {
    if (Anwendungsobjekt* anwendung = Anwendungsobjekt::Instanz()) anwendung->Beenden();
    return true;
}

}  // namespace merix
