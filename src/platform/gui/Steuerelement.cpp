/*
 * Turns the Qt events of a control's widget into the Event_ methods, which call the handlers that
 * are set, and keeps the control at its design place. One filter object per control sits on the
 * widget, on the sources given to EingabeVon and, for right or bottom anchors, on the parent.
 * Platzieren and SetAnker store the distances that Verankern applies when the parent is resized.
 * Sources are to be registered before the Accept calls, which switch on drops just for the sources
 * known by then.
 */
#include "platform/gui/Steuerelement.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QVariant>

#include "platform/gui/Fenster.h"
#include "platform/gui/Fensterbindung.h"
#include "platform/gui/Tastatur.h"
#include "platform/gui/Ziehtypen.h"

namespace merix {

namespace {

const char* const kSteuerelement = "merixSteuerelement";

// The widget whose coordinates the design uses: the nearest window of the
// program, or the top-level widget.
QWidget* Entwurfsflaeche(QWidget* widget) {
    // A window inside an MDI area is no top-level widget, so isWindow alone would walk past it to
    // the frame; the cast stops there first.
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (qobject_cast<Fenster*>(w) || w->isWindow()) return w;
    return widget;
}

}  // namespace

// Sees the input of the control (and of the widgets that take it for the
// control) before the widget does, and the resizing of the parent the control
// is anchored to.
class Steuerelementfilter : public QObject {
  public:
    explicit Steuerelementfilter(Steuerelement& element)
        : QObject(element.Widget()), mElement(element) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The parent is watched for its size only: its input is its own, also
        // what a child passed up to it.
        if (watched == mElement.mAnkerEltern) {
            if (event->type() == QEvent::Resize) mElement.Verankern();
            return false;
        }
        auto* quelle = qobject_cast<QWidget*>(watched);
        // A closed window's controls raise nothing more (its going takes the
        // focus, which is no LostFocus the window could still answer).
        if (!quelle || mElement.mGeschlossen) return false;
        switch (event->type()) {
            case QEvent::FocusIn:
                // Focus events of the additional sources raise nothing; only those of the
                // control's own widget count.
                if (watched == mElement.Widget() &&
                    static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                    mElement.Event_GotFocus();
                return false;
            case QEvent::FocusOut:
                if (watched == mElement.Widget() &&
                    static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                    mElement.Event_LostFocus();
                return false;
            case QEvent::KeyPress: {
                const QString taste = Tastatur::Tastentext(*static_cast<QKeyEvent*>(event));
                // True keeps the key from the widget. A key without text, such as a lone modifier,
                // goes on to the widget without asking the handler.
                return !taste.isEmpty() && mElement.Event_KeyDown(taste);
            }
            case QEvent::MouseButtonPress:
            // Qt sends a double click in place of the second press, so it has to count as a
            // MouseDown of its own.
            case QEvent::MouseButtonDblClick: {
                auto* maus = static_cast<QMouseEvent*>(event);
                if (maus->button() != Qt::LeftButton) return false;
                const QPoint p = Punkt(quelle, maus);
                // The answer is kept for the events that follow: after a press that was not
                // claimed, moves and the release go to the widget as usual.
                mGedrueckt = mElement.Event_MouseDown(p.x(), p.y());
                return mGedrueckt;
            }
            case QEvent::MouseMove: {
                if (!mGedrueckt) return false;
                const QPoint p = Punkt(quelle, static_cast<QMouseEvent*>(event));
                mElement.Event_MouseDrag(p.x(), p.y());
                return true;
            }
            case QEvent::MouseButtonRelease: {
                if (!mGedrueckt) return false;
                // Cleared before the handler runs, so that a move delivered while the handler is
                // still busy is no longer a drag.
                mGedrueckt = false;
                const QPoint p = Punkt(quelle, static_cast<QMouseEvent*>(event));
                mElement.Event_MouseUp(p.x(), p.y());
                return true;
            }
            case QEvent::Enter:
                if (watched == mElement.Widget()) mElement.Event_MouseEnter();
                return false;
            case QEvent::Leave:
                if (watched == mElement.Widget()) mElement.Event_MouseExit();
                return false;
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
                auto* ziehen = static_cast<QDragMoveEvent*>(event);
                // Judged by the formats only: the data are read once, at the drop.
                if (Annehmbar(*ziehen->mimeData()))
                    ziehen->acceptProposedAction();
                else
                    ziehen->ignore();
                // Consumed also when refused, otherwise the widget's own drag handling could still
                // overrule the answer.
                return true;
            }
            case QEvent::Drop: {
                auto* ablage = static_cast<QDropEvent*>(event);
                auto objekt = Ziehobjekt::AusAblage(*ablage->mimeData());
                if (!objekt) {
                    ablage->ignore();
                    return true;
                }
                // The formats let the drag in, but the data now read decide: a drop without usable
                // content is refused here.
                if (!mElement.NimmtAn(*objekt)) {
                    ablage->ignore();
                    return true;
                }
                // The drop may have hit a source such as a viewport, while handlers count from the
                // control's own corner.
                objekt->Position = quelle->mapTo(mElement.Widget(), ablage->position().toPoint());
                ablage->acceptProposedAction();
                mElement.Event_DropObject(*objekt);
                return true;
            }
            default:
                return false;
        }
    }

  private:
    // Gives the position in the control's coordinates: a press at (10, 10) in a source that sits
    // at (2, 20) in the control becomes (12, 30).
    QPoint Punkt(QWidget* quelle, QMouseEvent* maus) const {
        const QPoint p = maus->position().toPoint();
        return quelle == mElement.Widget() ? p : quelle->mapTo(mElement.Widget(), p);
    }

    // One match is enough: an accepted drag type, or files or text if the control takes them.
    bool Annehmbar(const QMimeData& daten) const {
        for (const QString& typ : mElement.mZiehtypen)
            if (daten.hasFormat(Ziehtypen::MimeTyp(typ))) return true;
        if (mElement.mDateien && daten.hasUrls()) return true;
        return mElement.mText && daten.hasText();
    }

    Steuerelement& mElement;
    bool mGedrueckt = false;
};

Steuerelement::Steuerelement(QWidget* widget)
    : mWidget(widget), mFilter(new Steuerelementfilter(*this)) {
    // Stored as void* made from a Steuerelement*, the same type Von casts back to. With two base
    // classes the widget pointer may be a different address, so it must not be stored in its
    // place.
    widget->setProperty(kSteuerelement, QVariant::fromValue(static_cast<void*>(this)));
    widget->installEventFilter(mFilter);
    mBindung = new Fensterbindung(
        widget,
        [this] {
            // Lifted before Event_Open, so that a control opened again hears input from its Open
            // handler onwards.
            mGeschlossen = false;
            Event_Open();
        },
        [this] {
            Event_Close();
            // Set after Event_Close, so that the handler still works with a live control. From
            // here the filter drops input, but still follows the parent's size.
            mGeschlossen = true;
        });
}

// The widget outlives this part by its own destructor, which still sends
// events; nothing may reach the handlers then.
Steuerelement::~Steuerelement() {
    // The filter is a child of the widget; deleting it here takes it off the child list, so the
    // widget does not delete it a second time.
    delete mFilter;
    delete mBindung;
    // From now on Von gives nullptr for this widget instead of a dangling pointer.
    mWidget->setProperty(kSteuerelement, QVariant());
}

Steuerelement* Steuerelement::Von(QObject* widget) {
    // A widget without the property yields an invalid QVariant, whose void* value is null, so it
    // too gives nullptr.
    return widget ? static_cast<Steuerelement*>(widget->property(kSteuerelement).value<void*>())
                  : nullptr;
}

void Steuerelement::EingabeVon(QWidget* quelle) {
    quelle->installEventFilter(mFilter);
    mQuellen << quelle;
}

void Steuerelement::AblagenAnnehmen() {
    mWidget->setAcceptDrops(true);
    for (QWidget* quelle : mQuellen)
        if (quelle) quelle->setAcceptDrops(true);
}

void Steuerelement::Platzieren(int left, int top, int width, int height) {
    QRect r(left, top, width, height);
    // A page of a panel counts from the window, as the design does.
    if (QWidget* eltern = mWidget->parentWidget())
        if (eltern->property("merixFensterkoordinaten").toBool())
            r.translate(-eltern->mapTo(Entwurfsflaeche(eltern), QPoint(0, 0)));
    mWidget->setGeometry(r);
    // The anchors stay as they are; the call measures the distances again from the new geometry,
    // which must be set before.
    SetAnker(mAnkerLinks, mAnkerOben, mAnkerRechts, mAnkerUnten);
    Platziert();
}

void Steuerelement::SetAnker(bool links, bool oben, bool rechts, bool unten) {
    mAnkerLinks = links;
    mAnkerOben = oben;
    mAnkerRechts = rechts;
    mAnkerUnten = unten;
    // The control may have a new parent since the last call; the old one must not move it any
    // more.
    if (mAnkerEltern) mAnkerEltern->removeEventFilter(mFilter);
    mAnkerEltern = mWidget->parentWidget();
    if (!mAnkerEltern) return;
    const QRect r = mWidget->geometry();
    // QRect::right() is left + width - 1, hence the further -1. In a parent 400 wide, a control at
    // left 300 with width 80 has right() 379 and a distance of 20.
    mAbstandRechts = mAnkerEltern->width() - r.right() - 1;
    mAbstandUnten = mAnkerEltern->height() - r.bottom() - 1;
    if (rechts || unten) mAnkerEltern->installEventFilter(mFilter);
}

// Works from the stored distances, not from the change in size, so repeated resizing adds up no
// error. For the distance 20 and a parent grown from 400 to 500, the right edge goes to 479: with
// the left anchor too the width grows from 80 to 180, without it the control moves from 300 to
// 400.
void Steuerelement::Verankern() {
    QRect r = mWidget->geometry();
    const QSize eltern = mAnkerEltern->size();
    if (mAnkerRechts) {
        const int rechts = eltern.width() - mAbstandRechts;
        if (mAnkerLinks)
            r.setRight(rechts - 1);
        else
            r.moveRight(rechts - 1);
    }
    if (mAnkerUnten) {
        const int unten = eltern.height() - mAbstandUnten;
        if (mAnkerOben)
            r.setBottom(unten - 1);
        else
            r.moveBottom(unten - 1);
    }
    mWidget->setGeometry(r);
    Platziert();
}

void Steuerelement::AcceptRawDataDrop(const QString& typ) {
    mZiehtypen.insert(typ);
    AblagenAnnehmen();
}

void Steuerelement::AcceptFileDrop() {
    mDateien = true;
    AblagenAnnehmen();
}

void Steuerelement::AcceptTextDrop() {
    mText = true;
    AblagenAnnehmen();
}

// The counterpart of the filter's Annehmbar for data already read, with the same three ways to
// match.
bool Steuerelement::NimmtAn(const Ziehobjekt& objekt) const {
    for (const QString& typ : objekt.Typen())
        if (mZiehtypen.contains(typ)) return true;
    if (mDateien && objekt.FolderItemAvailable()) return true;
    return mText && objekt.TextAvailable();
}

void Steuerelement::FokusEntziehen(QWidget* fenster) {
    QWidget* fokus = QApplication::focusWidget();
    // clearFocus sends the FocusOut directly, not through the event queue, so the filter has
    // called Event_LostFocus before this returns. A focus in another window is left alone.
    if (fokus && (fokus == fenster || fenster->isAncestorOf(fokus))) fokus->clearFocus();
}

void Steuerelement::Tabreihenfolge(std::initializer_list<QWidget*> reihenfolge) {
    QWidget* vorher = nullptr;
    for (QWidget* w : reihenfolge) {
        // Links neighbours in order, for A, B, C first A to B, then B to C; Qt needs the pairs in
        // this sequence to build one chain.
        if (vorher) QWidget::setTabOrder(vorher, w);
        vorher = w;
    }
}

void Steuerelement::Event_Open() {
    if (Open) Open();
}
void Steuerelement::Event_Close() {
    if (Close) Close();
}
void Steuerelement::Event_GotFocus() {
    if (GotFocus) GotFocus();
}
void Steuerelement::Event_LostFocus() {
    if (LostFocus) LostFocus();
}
bool Steuerelement::Event_KeyDown(const QString& key) {
    // Without a handler the answer is false, and the key reaches the widget.
    return KeyDown && KeyDown(key);
}
bool Steuerelement::Event_MouseDown(int x, int y) {
    // False without a handler too, so the press stays with the widget and no drag begins.
    return MouseDown && MouseDown(x, y);
}
void Steuerelement::Event_MouseDrag(int x, int y) {
    if (MouseDrag) MouseDrag(x, y);
}
void Steuerelement::Event_MouseUp(int x, int y) {
    if (MouseUp) MouseUp(x, y);
}
void Steuerelement::Event_MouseEnter() {
    if (MouseEnter) MouseEnter();
}
void Steuerelement::Event_MouseExit() {
    if (MouseExit) MouseExit();
}
void Steuerelement::Event_DropObject(const Ziehobjekt& objekt) {
    if (DropObject) DropObject(objekt);
}

}  // namespace merix
