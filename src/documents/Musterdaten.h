#pragma once

#include <QString>
#include <memory>

#include "platform/Dictionary.h"

namespace merix::Merixmodul {

// The sample values that previews put in place of the placeholders: code →
// sample text of every variable of the client's catalogue, formatted by the
// variable's kind and format. Built on first use and kept until
// VariablenCacheLeeren; all date samples show the moment of building.
// The table is shared by every preview and therefore handed out read-only.
// A variable without a sample text gets the empty text (a number 0).
std::shared_ptr<const Dictionary<QString>> Musterdaten();

}  // namespace merix::Merixmodul
