#pragma once

// Qt's own texts (the buttons of the file dialogs, "Strg" in shortcuts) in
// German, as the program's texts are. Without the system's Qt translations
// they stay English.
namespace merix {

void QtTexteDeutsch();

}  // namespace merix
