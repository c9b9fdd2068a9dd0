#pragma once

#include "platform/gui/Menueeintrag.h"

namespace merix {

// The quit item: choosing it quits the program in the orderly way of the
// application object.
class Beendenmenuepunkt : public Menueeintrag {
    Q_OBJECT

  public:
    using Menueeintrag::Menueeintrag;

    bool HatEigeneAktion() const override;
    bool Action() override;
};

}  // namespace merix
