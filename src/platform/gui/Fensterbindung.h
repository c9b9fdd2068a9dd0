#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace merix {

class Fenster;

// Gives a control the Open and Close events of the window it sits on: Open
// when the window opens (or, for a plain widget window, is shown after being
// built or closed), Close when a close of the window went through (a refused
// close is no Close).
//
// On a window of the program (Fenster) the control follows the window's own
// events: its Open comes before the window's Event_Open, so that the window
// finds its controls loaded, and its Close after the window's Event_Close.
// Other windows are watched for Show and Close: the nearest ancestor that is
// a top-level window or an MDI child frame.
//
// The window is looked up when the control is made, each time it or the
// window found so far gets another parent (controls are often built on a
// panel that joins the window later), and when the control is polished, which
// Qt does for every control of a window before the window is first shown.
class Fensterbindung : public QObject {
    Q_OBJECT
  public:
    Fensterbindung(QWidget* control, std::function<void()> open, std::function<void()> close);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FensterSuchen();
    void Loesen();
    void Oeffnet();
    void Schliesst();

    QWidget* mControl;
    QPointer<QWidget> mFenster;
    QMetaObject::Connection mOeffnetVerbindung;
    QMetaObject::Connection mSchliesstVerbindung;
    std::function<void()> mOpen;
    std::function<void()> mClose;
    bool mGeoeffnet = false;
    bool mSchliesstGerade = false;
};

}  // namespace merix
