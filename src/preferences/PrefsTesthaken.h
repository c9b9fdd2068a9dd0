#pragma once

#include <functional>

namespace merix::Prefs {

// Runs between the delete and the insert of a row write. Tests use it to end
// the process there and show that the old value survives; empty otherwise.
void SetZwischenLoeschenUndEinfuegen(std::function<void()> hook);

// The steps of making a new preferences file, in order. Tests end the
// process at each one and show that no file is left that loses settings.
enum class Anlageschritt { DateiAngelegt, TabelleFestgeschrieben, DateiGeschlossen, Umbenannt };
void SetAnlageschritt(std::function<void(Anlageschritt)> hook);

}  // namespace merix::Prefs
