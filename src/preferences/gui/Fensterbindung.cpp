/*
 * Turns the raw events of a control's window into one open and one close callback per showing. The
 * object filters the control's events to learn when to look up the window, then filters that
 * window too. Its parent is the control, so it is destroyed together with it. Events are only
 * observed and passed on.
 */
#include "preferences/gui/Fensterbindung.h"

#include <QEvent>
#include <QMdiSubWindow>

namespace merix {

Fensterbindung::Fensterbindung(QWidget* control, std::function<void()> open,
                               std::function<void()> close)
    : QObject(control), mControl(control), mOpen(std::move(open)), mClose(std::move(close)) {
    control->installEventFilter(this);
}

void Fensterbindung::FensterSuchen() {
    QWidget* fenster = mControl->parentWidget();
    while (fenster && !fenster->isWindow() && !qobject_cast<QMdiSubWindow*>(fenster))
        fenster = fenster->parentWidget();
    if (fenster == mFenster) return;
    if (mFenster) mFenster->removeEventFilter(this);
    mFenster = fenster;
    if (mFenster) mFenster->installEventFilter(this);
}

bool Fensterbindung::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mControl) {
        // A parent change before polishing is ignored, since the coming Polish does the lookup; a
        // later one may mean a different window.
        if (event->type() == QEvent::Polish || (event->type() == QEvent::ParentChange &&
                                                mControl->testAttribute(Qt::WA_WState_Polished)))
            FensterSuchen();
        return false;
    }
    if (watched != mFenster) return false;
    switch (event->type()) {
        case QEvent::Show:
            mSchliesstGerade = false;
            if (!mGeoeffnet) {
                // Stays set through minimising or a plain hide, so showing the window again does
                // not reload over unsaved input.
                mGeoeffnet = true;
                mOpen();
            }
            break;
        case QEvent::Close:
            mSchliesstGerade = true;
            break;
        case QEvent::Hide:
            // Qt hides a window only after its close was accepted; the hide that
            // minimising causes comes from the system and is no close.
            if (mSchliesstGerade && !event->spontaneous() && mGeoeffnet) {
                mSchliesstGerade = false;
                mGeoeffnet = false;
                mClose();
            }
            break;
        default:
            break;
    }
    return false;
}

}  // namespace merix
