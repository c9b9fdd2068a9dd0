#include "platform/gui/Fokusrueckgabe.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace merix {

Fokusrueckgabe::Fokusrueckgabe()
    : mFenster(QApplication::activeWindow()), mFokus(QApplication::focusWidget()) {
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
