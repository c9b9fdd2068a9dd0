#pragma once

#include <QString>

namespace merix {

// A text the user sees in the language of the interface: looked up by its key
// ("UpdateWindow.kCancel") in the installed translations, and its English
// default when no translation has it. The program installs none, so the
// defaults are shown.
QString Lokalisiert(const char* schluessel, const char* vorgabe);

}  // namespace merix
