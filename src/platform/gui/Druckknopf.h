#pragma once

#include <QPushButton>
#include <functional>

#include "platform/gui/Steuerelement.h"

namespace merix {

// The push button: Action for a click of the user and for Push from code.
// A window pushes its default button for Return or Enter and its cancel
// button for Escape when the control with the focus leaves the key alone.
class Druckknopf : public QPushButton, public Steuerelement {
    Q_OBJECT
  public:
    explicit Druckknopf(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& text) { setText(text); }
    void Push() { click(); }
    bool Default() const { return isDefault(); }
    void SetDefault(bool standard) { setDefault(standard); }
    bool Cancel() const { return mAbbruch; }
    void SetCancel(bool abbruch) { mAbbruch = abbruch; }

    std::function<void()> Action;

  protected:
    virtual void Event_Action();

  private:
    bool mAbbruch = false;
};

}  // namespace merix
