#pragma once

#include <QPointer>

class QMdiSubWindow;
class QWidget;

namespace merix {

// Gives the keyboard back to the window the user was in once a modal box or
// window that this scope shows has closed: the frame becomes the active
// window again, its document window the active one in the MDI area, and the
// control that had the focus gets it back (the document window itself when
// that control is gone). Without it the frame stayed inactive, and its menu
// shortcuts (Ctrl+W, Ctrl+,) reached no window until the user clicked one.
class Fokusrueckgabe {
  public:
    Fokusrueckgabe();
    ~Fokusrueckgabe();
    Fokusrueckgabe(const Fokusrueckgabe&) = delete;
    Fokusrueckgabe& operator=(const Fokusrueckgabe&) = delete;

  private:
    QPointer<QWidget> mFenster;
    QPointer<QMdiSubWindow> mRahmen;
    QPointer<QWidget> mFokus;
};

}  // namespace merix
