#pragma once

#include <QToolButton>
#include <functional>

#include "platform/gui/Steuerelement.h"

namespace merix {

// The disclosure triangle: pointing right when closed, down when open.
// Action comes whenever its value changes, by a click or by code (not for
// the value it has).
class Ausklappdreieck : public QToolButton, public Steuerelement {
    Q_OBJECT
  public:
    explicit Ausklappdreieck(QWidget* parent = nullptr);

    bool Value() const { return isChecked(); }
    void SetValue(bool offen) { setChecked(offen); }

    std::function<void()> Action;

  protected:
    virtual void Event_Action();
};

}  // namespace merix
