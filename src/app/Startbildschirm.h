#pragma once

namespace merix::Merixmodul {

class StartscreencloserTimer;

// Shows the start screen modally (the open one, or a new one): it opens the
// current client's database, brings its schema up to date, loads the base
// data and the windows of the client's last run, and closes itself. Returns
// when it has closed.
void StartscreenUndZeichensatz();

// The program's one closer timer, made (and started) on the first call.
StartscreencloserTimer& StartscreenSchliessen();

}  // namespace merix::Merixmodul
