#pragma once

#include <functional>

namespace merix::Prefs {

// Runs between the delete and the insert of a row write. Tests use it to end
// the process there and show that the old value survives; empty otherwise.
void SetZwischenLoeschenUndEinfuegen(std::function<void()> hook);

}  // namespace merix::Prefs
