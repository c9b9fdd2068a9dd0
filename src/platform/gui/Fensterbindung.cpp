/*
 * Turns two kinds of window notification into one pair of callbacks. FensterSuchen walks up from
 * the control to its window and hooks either the Fenster signals or an event filter; both routes
 * end in Oeffnet and Schliesst, where mGeoeffnet makes open and close alternate. The object is a
 * child of the control and filters its events too, so a new parent triggers a fresh search.
 */
#include "platform/gui/Fensterbindung.h"

#include <QEvent>
#include <QMdiSubWindow>

#include "platform/gui/Fenster.h"

namespace merix {

Fensterbindung::Fensterbindung(QWidget* control, std::function<void()> open,
                               std::function<void()> close)
    : QObject(control), mControl(control), mOpen(std::move(open)), mClose(std::move(close)) {
    control->installEventFilter(this);
    FensterSuchen();
}

void Fensterbindung::FensterSuchen() {
    QWidget* fenster = mControl->parentWidget();
    // A Fenster inside an MDI frame is met before the frame, so its own signals win over watching
    // Show and Close. Without a parent the result is null and nothing is hooked.
    while (fenster && !qobject_cast<Fenster*>(fenster) && !fenster->isWindow() &&
           !qobject_cast<QMdiSubWindow*>(fenster))
        fenster = fenster->parentWidget();
    if (fenster == mFenster) return;
    Loesen();
    mFenster = fenster;
    if (!mFenster) return;
    if (auto* eigenes = qobject_cast<Fenster*>(fenster)) {
        mOeffnetVerbindung = connect(eigenes, &Fenster::Oeffnet, this, &Fensterbindung::Oeffnet);
        mSchliesstVerbindung =
            connect(eigenes, &Fenster::Schliesst, this, &Fensterbindung::Schliesst);
    } else {
        mFenster->installEventFilter(this);
    }
}

void Fensterbindung::Loesen() {
    // Disconnecting an empty connection does nothing, so the first search can pass through here as
    // well.
    disconnect(mOeffnetVerbindung);
    disconnect(mSchliesstVerbindung);
    if (mFenster) mFenster->removeEventFilter(this);
}

void Fensterbindung::Oeffnet() {
    // Show also arrives when a merely hidden window reappears; without a close in between, mOpen
    // must not run again.
    if (mGeoeffnet) return;
    mGeoeffnet = true;
    mOpen();
}

void Fensterbindung::Schliesst() {
    if (!mGeoeffnet) return;
    mGeoeffnet = false;
    mClose();
}

bool Fensterbindung::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mControl) {
        if (event->type() == QEvent::Polish || event->type() == QEvent::ParentChange)
            FensterSuchen();
        return false;
    }
    if (watched != mFenster) return false;
    switch (event->type()) {
        case QEvent::ParentChange:
            // A panel that was a window of its own joins its window.
            FensterSuchen();
            break;
        case QEvent::Show:
            mSchliesstGerade = false;
            Oeffnet();
            break;
        case QEvent::Close:
            mSchliesstGerade = true;
            break;
        case QEvent::Hide:
            // Qt hides a window only after its close was accepted; the hide that
            // minimising causes comes from the system and is no close.
            if (mSchliesstGerade && !event->spontaneous()) {
                mSchliesstGerade = false;
                Schliesst();
            }
            break;
        default:
            break;
    }
    return false;
}

}  // namespace merix
