#include "exchange/gui/Kundenimportregistrierung.h"

#include "app/Fensterregister.h"
#include "exchange/gui/KundenImportFenster.h"

namespace merix::Merixmodul {

void KundenimportRegistrieren() {
    Fensterregister::Registrieren(
        QString::fromUtf8(Fensterregister::kKundenImportFenster),
        [](const QString&) -> Fenster* { return KundenImportFenster::DateiWaehlen(); });
}

}  // namespace merix::Merixmodul
