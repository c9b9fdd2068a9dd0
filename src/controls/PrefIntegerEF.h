#pragma once

#include "controls/PrefZahlEF.h"

namespace merix {

// A text field that edits one whole-number preference.
class PrefIntegerEF : public PrefZahlEF<qint64> {
    Q_OBJECT
  public:
    using PrefZahlEF::PrefZahlEF;
};

}  // namespace merix
