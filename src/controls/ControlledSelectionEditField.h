#pragma once

#include "platform/gui/Textfeld.h"

namespace merix {

// A text field that selects its whole text when it gains the focus, so a
// value can be overtyped at once, and drops the selection when it loses it.
// The host's GotFocus and LostFocus run after that and have the last word.
class ControlledSelectionEditField : public Textfeld {
    Q_OBJECT
  public:
    explicit ControlledSelectionEditField(QWidget* parent = nullptr);

  protected:
    void Event_GotFocus() override;
    void Event_LostFocus() override;
};

}  // namespace merix
