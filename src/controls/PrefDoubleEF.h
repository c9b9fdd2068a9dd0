#pragma once

#include "controls/PrefZahlEF.h"

namespace merix {

// A text field that edits one decimal-number preference, like PrefIntegerEF
// but without cutting the typed number to a whole one.
class PrefDoubleEF : public PrefZahlEF<double> {
    Q_OBJECT
  public:
    using PrefZahlEF::PrefZahlEF;
};

}  // namespace merix
