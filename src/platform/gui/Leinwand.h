#pragma once

#include <QWidget>
#include <functional>

#include "platform/gui/Steuerelement.h"
#include "platform/gui/Zeichnung.h"

namespace merix {

// The canvas: the window draws on it in Paint, through Zeichnung, and gets
// the mouse events of any control.
class Leinwand : public QWidget, public Steuerelement {
    Q_OBJECT
  public:
    explicit Leinwand(QWidget* parent = nullptr);

    // Draws again soon; Refresh at once.
    void Invalidate() { update(); }
    void Refresh() { repaint(); }

    std::function<void(Zeichnung& g)> Paint;

  protected:
    virtual void Event_Paint(Zeichnung& g);
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace merix
