#pragma once

#include <QStackedWidget>
#include <functional>

#include "platform/gui/Steuerelement.h"

namespace merix {

// The page panel: pages without tabs, one shown at a time. Controls are put
// on a page with the page as parent and placed in window coordinates.
// Change comes whenever Value changes, by code or by a tab of Registerfeld;
// setting the page already shown raises nothing.
class Seitenfeld : public QStackedWidget, public Steuerelement {
    Q_OBJECT
  public:
    explicit Seitenfeld(QWidget* parent = nullptr);

    // Adds pages up to the given count.
    void SetPanelCount(int anzahl);
    int PanelCount() const { return count(); }
    QWidget* Seite(int seite) const { return widget(seite); }
    int Value() const { return currentIndex(); }
    void SetValue(int seite);
    // Gives every page the panel's inner size at once. The stacked layout
    // would do so only once the panel is shown, but controls anchored to a
    // page's right or bottom edge take their distances from the page's size
    // as they are placed; a panel that places itself calls this after each
    // change of its geometry.
    void SeitengroesseSetzen();

    std::function<void()> Change;

  protected:
    virtual void Event_Change();
    void resizeEvent(QResizeEvent* event) override;
    void Platziert() override { SeitengroesseSetzen(); }

  private:
    int mSeite = -1;
};

}  // namespace merix
