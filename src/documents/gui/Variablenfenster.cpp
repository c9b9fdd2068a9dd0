#include "documents/gui/Variablenfenster.h"

#include "app/Fensterregister.h"
#include "documents/gui/VariablenFormatEditor.h"
#include "documents/gui/VariablenPalette.h"

namespace merix::Merixmodul {

void VariablenfensterRegistrieren() {
    // Unopened: the application shows it modally itself.
    Fensterregister::Registrieren(
        QString::fromUtf8(Fensterregister::kVariablenFormatEditor),
        [](const QString&) -> Fenster* { return new VariablenFormatEditor(); });
    Fensterregister::Registrieren(
        QString::fromUtf8(Fensterregister::kVariablenPalette),
        [](const QString&) -> Fenster* { return VariablenPalette::Holen(); });
}

}  // namespace merix::Merixmodul
