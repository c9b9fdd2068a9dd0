#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

#include "platform/gui/Steuerelement.h"

class QTabBar;

namespace merix {

class Seitenfeld;

// The tab panel: a row of tabs above a page panel. Its pages sit at a place
// known as soon as the panel is placed, so that controls given in window
// coordinates land where the design put them before the window is shown.
// Change as for the page panel, for a click on a tab and for Value from code.
class Registerfeld : public QWidget, public Steuerelement {
    Q_OBJECT
  public:
    explicit Registerfeld(QWidget* parent = nullptr);

    void SetTabs(const QStringList& beschriftungen);
    int PanelCount() const;
    QWidget* Seite(int seite) const;
    QTabBar* Reiter() const { return mReiter; }
    int Value() const;
    void SetValue(int seite);

    std::function<void()> Change;

  protected:
    virtual void Event_Change();
    void resizeEvent(QResizeEvent* event) override;
    void Platziert() override { Anordnen(); }

  private:
    void Anordnen();

    QTabBar* mReiter;
    Seitenfeld* mSeiten;
};

}  // namespace merix
