#pragma once

#include <QString>

namespace merix {

struct Versionsangaben;

// The update check's services for the program start and the Help menu
// (Fensterregister::kUpdaterInitialize, kUpdateCheckNow) and the update
// window the engine opens.
void UpdateRegistrieren();

// The application's name as its version record gives it: the long version
// up to " Version" ("Merix Version 1.10 dev 0 build 189" gives "Merix");
// empty when the record names none.
QString AnwendungsnameAus(const Versionsangaben& version);

}  // namespace merix
