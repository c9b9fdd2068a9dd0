#pragma once

#include <QString>

namespace merix {

class Popupmenue;

// The ink editors' popup of ink types, each row tagged with the code the ink
// stores, and the type of `code` selected. Codes typed elsewhere in lower
// case are the same type; a code that names no type selects nothing.
void FarbtypenFuellen(Popupmenue& popup, const QString& code);

}  // namespace merix
