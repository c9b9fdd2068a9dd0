#pragma once

#include <QColor>
#include <functional>

#include "platform/gui/Leinwand.h"

namespace merix {

// A colour swatch: fills itself with its colour, and a click (released
// anywhere) opens the colour chooser preset to it. A confirmed colour, also
// the same one, becomes the value and raises action; a cancel does nothing.
class ColSelectRect : public Leinwand {
    Q_OBJECT
  public:
    explicit ColSelectRect(QWidget* parent = nullptr);

    QColor Value() const { return mValue; }
    // Repaints at once, also for the same colour; raises nothing.
    void SetValue(const QColor& value);

    std::function<void()> action;

  protected:
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_Paint(Zeichnung& g) override;

  private:
    QColor mValue = Qt::black;
};

}  // namespace merix
