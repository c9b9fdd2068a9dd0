#pragma once

#include <optional>
#include <utility>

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
    void mousePressEvent(QMouseEvent* event) override;

  private:
    // The selection that GotFocus left when a click gave the focus: the
    // click's own press would otherwise put the caret at the pointer.
    std::optional<std::pair<int, int>> mNachKlick;
};

}  // namespace merix
