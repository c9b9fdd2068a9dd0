#pragma once

#include <functional>

namespace merix::Merixmodul {

enum class Schrittphase {
    Ausgefuehrt,      // the step's statements ran; nothing of the step is committed yet
    Festgeschrieben,  // the step and its version are committed
};

// Called twice for every upgrade step that runs. Tests use it to end the
// process part-way and show that the next run completes the upgrade; empty
// otherwise.
void SetNachAktualisierungsschritt(std::function<void(int schritt, Schrittphase phase)> hook);

}  // namespace merix::Merixmodul
