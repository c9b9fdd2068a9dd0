#pragma once

#include "platform/Dialogs.h"

// The kinds of file the program offers in its open and save dialogs, defined
// once so that every dialog names and filters them alike.
namespace merix::Dateitypen {

// A client database.
FileType MerixDatabase();

}  // namespace merix::Dateitypen
