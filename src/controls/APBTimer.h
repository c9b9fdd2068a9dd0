#pragma once

#include "platform/gui/Zeitgeber.h"

namespace merix {

class AutoProgressBar;

// The polling timer of a self-updating progress bar: each tick asks the bar
// to fetch its value. The bar owns the timer, so the timer never outlives it.
class APBTimer : public Zeitgeber {
    Q_OBJECT
  public:
    explicit APBTimer(AutoProgressBar& parent);

    AutoProgressBar* Parent;

  protected:
    void Event_Action() override;
};

}  // namespace merix
