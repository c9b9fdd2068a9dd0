#pragma once

namespace merix {

// Installs the factory of the client's unit list, so that loading a client's
// base data gives the program that client's units. Called once at program
// start.
void EinheitenRegistrieren();

}  // namespace merix
