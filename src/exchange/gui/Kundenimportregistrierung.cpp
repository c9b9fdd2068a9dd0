/*
 * Puts the customer import window into the window register under its key; the factory ignores its
 * text argument and returns what the file prompt yields.
 */
#include "exchange/gui/Kundenimportregistrierung.h"

#include "exchange/gui/KundenImportFenster.h"
#include "platform/gui/Fensterregister.h"

namespace merix::Merixmodul {

void KundenimportRegistrieren() {
    Fensterregister::Registrieren(
        QString::fromUtf8(Fensterregister::kKundenImportFenster),
        [](const QString&) -> Fenster* { return KundenImportFenster::DateiWaehlen(); });
}

}  // namespace merix::Merixmodul
