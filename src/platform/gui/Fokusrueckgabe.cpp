#include "platform/gui/Fokusrueckgabe.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "platform/gui/Rahmenfenster.h"

namespace merix {

Fokusrueckgabe::Fokusrueckgabe()
    : mFenster(QApplication::activeWindow()), mFokus(QApplication::focusWidget()) {
    // A box that follows another one at once may come before the window
    // system has made the frame active again: the keyboard still goes back
    // to the frame, not nowhere.
    if (!mFenster)
        if (Rahmenfenster* rahmen = Rahmenfenster::Instanz(); rahmen && rahmen->isVisible())
            mFenster = rahmen;
    if (!mFenster) return;
    if (auto* bereich = mFenster->findChild<QMdiArea*>()) mRahmen = bereich->activeSubWindow();
}

Fokusrueckgabe::~Fokusrueckgabe() {
    if (!mFenster || !mFenster->isVisible()) return;
    // A window closed meanwhile leaves the choice to the MDI area.
    if (mRahmen && mRahmen->isVisible() && mRahmen->mdiArea())
        mRahmen->mdiArea()->setActiveSubWindow(mRahmen);
    if (QApplication::activeWindow() != mFenster) {
        mFenster->activateWindow();
        QApplication::setActiveWindow(mFenster);
    }
    QWidget* ziel =
        mFokus && mFokus->isVisible() && mFokus->window() == mFenster ? mFokus.data() : nullptr;
    if (!ziel)
        if (auto* bereich = mFenster->findChild<QMdiArea*>())
            if (QMdiSubWindow* aktiv = bereich->activeSubWindow()) ziel = aktiv->widget();
    if (ziel && !ziel->hasFocus()) ziel->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace merix
