#pragma once

#include <QRadioButton>
#include <functional>

#include "platform/gui/Steuerelement.h"

namespace merix {

// The radio button; the buttons of one parent exclude each other. Action comes
// when the button becomes the chosen one, by the user or by code, not when
// another takes its place.
class Optionsfeld : public QRadioButton, public Steuerelement {
    Q_OBJECT
  public:
    explicit Optionsfeld(QWidget* parent = nullptr);

    bool Value() const { return isChecked(); }
    void SetValue(bool wert) { setChecked(wert); }
    QString Caption() const { return text(); }
    void SetCaption(const QString& text) { setText(text); }

    std::function<void()> Action;

  protected:
    virtual void Event_Action();
};

}  // namespace merix
