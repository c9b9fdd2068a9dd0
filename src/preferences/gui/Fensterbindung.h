#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace merix {

// Gives a control the Open and Close events of the window it sits on: Open
// when the window is shown after being built or closed, Close when a close of
// the window went through (a refused close is no Close). The window is the
// nearest ancestor that is a top-level window or an MDI child frame; it is
// looked up when the control is polished, which Qt does for every control of
// a window, hidden pages included, before the window is first shown.
class Fensterbindung : public QObject {
    Q_OBJECT
  public:
    Fensterbindung(QWidget* control, std::function<void()> open, std::function<void()> close);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FensterSuchen();

    QWidget* mControl;
    QPointer<QWidget> mFenster;
    std::function<void()> mOpen;
    std::function<void()> mClose;
    bool mGeoeffnet = false;
    bool mSchliesstGerade = false;
};

}  // namespace merix
