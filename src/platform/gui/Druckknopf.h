#pragma once

#include <QPushButton>
#include <functional>

#include "platform/gui/Steuerelement.h"

namespace merix {

// The push button: Action for a click of the user and for Push from code.
class Druckknopf : public QPushButton, public Steuerelement {
    Q_OBJECT
  public:
    explicit Druckknopf(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& text) { setText(text); }
    void Push() { click(); }

    std::function<void()> Action;

  protected:
    virtual void Event_Action();
};

}  // namespace merix
