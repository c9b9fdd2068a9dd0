#pragma once

#include <QCheckBox>
#include <functional>

#include "platform/gui/Steuerelement.h"

namespace merix {

// The check box. Action comes whenever its value changes, by the user or by
// code; setting the value it already has raises nothing.
class Kontrollkaestchen : public QCheckBox, public Steuerelement {
    Q_OBJECT
  public:
    explicit Kontrollkaestchen(QWidget* parent = nullptr);

    bool Value() const { return isChecked(); }
    void SetValue(bool wert) { setChecked(wert); }
    QString Caption() const { return text(); }
    void SetCaption(const QString& text) { setText(text); }

    std::function<void()> Action;

  protected:
    virtual void Event_Action();

  private:
    bool mWert = false;
};

}  // namespace merix
