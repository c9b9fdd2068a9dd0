/*
 * Registers one factory per window under its name, so that a window is made only when its factory
 * runs.
 */
#include "documents/gui/Variablenfenster.h"

#include "documents/gui/VariablenFormatEditor.h"
#include "documents/gui/VariablenPalette.h"
#include "platform/gui/Fensterregister.h"

namespace merix::Merixmodul {

void VariablenfensterRegistrieren() {
    // Unopened: the application shows it modally itself.
    Fensterregister::Registrieren(
        QString::fromUtf8(Fensterregister::kVariablenFormatEditor),
        [](const QString&) -> Fenster* { return new VariablenFormatEditor(); });
    // Holen() hands back a palette that is already open, so repeated calls give no second one.
    Fensterregister::Registrieren(
        QString::fromUtf8(Fensterregister::kVariablenPalette),
        [](const QString&) -> Fenster* { return VariablenPalette::Holen(); });
}

}  // namespace merix::Merixmodul
