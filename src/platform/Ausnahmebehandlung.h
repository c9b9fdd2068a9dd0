#pragma once

#include <QString>
#include <functional>

// Where a fault that no code caught while an event was handled goes: the bug
// reporter installs its handling when it starts, and the application asks it
// before it falls back to the log and a question of its own. Kept here, below
// both, so that neither needs to know the other.
namespace merix::Ausnahmebehandlung {

// Gets the fault's class name and message; true when the program goes on,
// false when it is to end.
using Behandlung = std::function<bool(const QString& name, const QString& message)>;

// Replaces the installed handling; nullptr removes it.
void Installieren(Behandlung behandlung);
// A copy of the installed handling (empty when there is none), so that the
// handling may install another one while it runs.
Behandlung Installierte();

}  // namespace merix::Ausnahmebehandlung
