#pragma once

#include <QWidget>
#include <functional>

#include "platform/gui/Steuerelement.h"

class QToolButton;

namespace merix {

// The up/down arrows beside a number field: Up and Down for each press, and
// again while an arrow is held.
class Pfeiltasten : public QWidget, public Steuerelement {
    Q_OBJECT
  public:
    explicit Pfeiltasten(QWidget* parent = nullptr);

    QToolButton* Hoch() const { return mHoch; }
    QToolButton* Runter() const { return mRunter; }

    std::function<void()> Up;
    std::function<void()> Down;

  protected:
    virtual void Event_Up();
    virtual void Event_Down();
    void resizeEvent(QResizeEvent* event) override;

  private:
    QToolButton* mHoch;
    QToolButton* mRunter;
};

}  // namespace merix
