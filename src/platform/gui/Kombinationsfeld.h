#pragma once

#include <functional>

#include "platform/gui/Popupmenue.h"

namespace merix {

// The combo box: a popup menu whose text can be typed, completed from its rows
// as the user types. Change comes as for the popup menu; TextChange for every
// change of the text, typed, chosen or set by code (not for the same text).
class Kombinationsfeld : public Popupmenue {
    Q_OBJECT
  public:
    explicit Kombinationsfeld(QWidget* parent = nullptr);

    void SetText(const QString& text);

    std::function<void()> TextChange;

  protected:
    virtual void Event_TextChange();
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QString mText;
};

}  // namespace merix
