#pragma once

namespace merix {

// Registers the settings window for the menu command "Einstellungen".
void EinstellungenRegistrieren();

}  // namespace merix
