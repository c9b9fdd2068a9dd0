/*
 * Each tick is handed to DoUpdate, which ignores it while the bar is hidden.
 */
#include "controls/APBTimer.h"

#include "controls/AutoProgressBar.h"

namespace merix {

APBTimer::APBTimer(AutoProgressBar& parent) : Parent(&parent) {}

void APBTimer::Event_Action() {
    Parent->DoUpdate();
}

}  // namespace merix
