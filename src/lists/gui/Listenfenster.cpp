/*
 * Enters the four document list windows in Fensterregister, each under its own key with a function
 * that builds it from a preference name. Registering constructs no window.
 */
#include "lists/gui/Listenfenster.h"

#include "lists/gui/AktAuftragslistenfenster.h"
#include "lists/gui/Angebotslistenfenster.h"
#include "lists/gui/Kundenlistenfenster.h"
#include "lists/gui/Rechnungslistenfenster.h"
#include "platform/gui/Fensterregister.h"

namespace merix::Merixmodul {

namespace {

// Unopened: the application opens the window itself and keeps it.
template <class T>
void Eintragen(const char* klasse) {
    // The lambda captures nothing: T fixes the window class, and the preference name arrives only
    // when a window is wanted.
    Fensterregister::Registrieren(
        QString::fromUtf8(klasse),
        [](const QString& prefsname) -> Fenster* { return new T(prefsname); });
}

}  // namespace

void ListenfensterRegistrieren() {
    Eintragen<Angebotslistenfenster>(Fensterregister::kAngebotslistenfenster);
    Eintragen<AktAuftragslistenfenster>(Fensterregister::kAktAuftragslistenfenster);
    Eintragen<Rechnungslistenfenster>(Fensterregister::kRechnungslistenfenster);
    Eintragen<Kundenlistenfenster>(Fensterregister::kKundenlistenfenster);
}

}  // namespace merix::Merixmodul
