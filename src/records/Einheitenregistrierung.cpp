/*
 * Hands over a factory rather than a list, since building the list already reads the client's
 * settings.
 */
#include "records/Einheitenregistrierung.h"

#include <memory>

#include "database/Anwendungswerte.h"
#include "records/EinheitenListenKlasse.h"

namespace merix {

void EinheitenRegistrieren() {
    Merixmodul::EinheitenlisteInstallieren(
        [] { return std::make_shared<EinheitenListenKlasse>(); });
}

}  // namespace merix
