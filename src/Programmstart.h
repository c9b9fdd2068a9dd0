#pragma once

// What the program sets up before the application object exists: its file
// types, the seams through which the logic reaches the user and the desktop,
// and the windows and services that the parts of the program register with
// the application. The program and the tests that run a whole start call the
// same setup.
namespace merix::Programmstart {

void Einrichten();

}  // namespace merix::Programmstart
