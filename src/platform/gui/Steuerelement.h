#pragma once

#include <QPointer>
#include <QRect>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>

#include "platform/gui/Ziehobjekt.h"

namespace merix {

class Fensterbindung;
class Steuerelementfilter;

// What every control of the kit shares with the runtime's controls: its name
// and index in a control array, the events the runtime raised and the design
// geometry with anchors. A control class derives from its Qt widget and from
// this; the window binds its handlers to the hooks below after it has given
// the control its initial values, so that those raise nothing. A control class
// with behaviour of its own overrides the matching Event_ method instead.
//
// Event order (see ARCHITECTURE for the table per control kind):
//  - Open when the window opens, before the window's own Open; Close after the
//    window's Close.
//  - GotFocus and LostFocus; a focus change by mouse runs the old control's
//    LostFocus, then the new one's GotFocus, then its MouseDown. The focus
//    that a context menu takes for a moment is no change.
//  - KeyDown before the control sees the key; true consumes it.
//  - MouseDown with the position in the control; true claims the press: the
//    control itself does not see it, and only then MouseDrag and MouseUp
//    follow.
//  - MouseEnter and MouseExit.
class Steuerelement {
  public:
    explicit Steuerelement(QWidget* widget);
    virtual ~Steuerelement();
    Steuerelement(const Steuerelement&) = delete;
    Steuerelement& operator=(const Steuerelement&) = delete;

    QWidget* Widget() const { return mWidget; }
    // The control of a widget, nullptr for a widget that is none.
    static Steuerelement* Von(QObject* widget);

    QString Name() const { return mWidget->objectName(); }
    void SetName(const QString& name) { mWidget->setObjectName(name); }
    // The index in a control array; -1 for a control that belongs to none.
    int Index() const { return mIndex; }
    void SetIndex(int index) { mIndex = index; }

    std::function<void()> Open;
    std::function<void()> Close;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<bool(const QString& key)> KeyDown;
    std::function<bool(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseDrag;
    std::function<void(int x, int y)> MouseUp;
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;
    std::function<void(const Ziehobjekt& objekt)> DropObject;

    // The design geometry: left, top, width and height in the coordinates of
    // the window, also for a control on a page of a tab or page panel.
    void Platzieren(int left, int top, int width, int height);
    // Which edges keep their distance to the same edge of the parent when it
    // is resized; both edges of a direction stretch the control. The design
    // places controls on a parent that already has its design size.
    void SetAnker(bool links, bool oben, bool rechts, bool unten);

    bool Enabled() const { return mWidget->isEnabled(); }
    void SetEnabled(bool enabled) { mWidget->setEnabled(enabled); }
    bool Visible() const { return !mWidget->isHidden(); }
    void SetVisible(bool visible) { mWidget->setVisible(visible); }
    void SetFocus() { mWidget->setFocus(Qt::OtherFocusReason); }

    // Drops this control takes: data under a drag type, files, plain text.
    void AcceptRawDataDrop(const QString& typ);
    void AcceptFileDrop();
    void AcceptTextDrop();

    // Takes the keyboard focus away from the control in the window that has
    // it; its LostFocus has run when this returns (a window does this before
    // it saves, so that a value being typed is not lost).
    static void FokusEntziehen(QWidget* fenster);
    // The explicit tab order of a window's controls, first to last.
    static void Tabreihenfolge(std::initializer_list<QWidget*> reihenfolge);

  protected:
    virtual void Event_Open();
    virtual void Event_Close();
    virtual void Event_GotFocus();
    virtual void Event_LostFocus();
    virtual bool Event_KeyDown(const QString& key);
    virtual bool Event_MouseDown(int x, int y);
    virtual void Event_MouseDrag(int x, int y);
    virtual void Event_MouseUp(int x, int y);
    virtual void Event_MouseEnter();
    virtual void Event_MouseExit();
    virtual void Event_DropObject(const Ziehobjekt& objekt);

    // The widget whose input events count as the control's, besides the
    // control itself (the viewport of a list, the field of a combo box).
    void EingabeVon(QWidget* quelle);
    // After the control got its design geometry or followed its anchors: a
    // control with parts of its own lays them out here, since a hidden
    // widget hears of its new size only when it is shown.
    virtual void Platziert() {}
    // Whether a drop of this data would be taken.
    bool NimmtAn(const Ziehobjekt& objekt) const;

  private:
    void Verankern();
    void AblagenAnnehmen();

    QWidget* mWidget;
    Steuerelementfilter* mFilter;
    Fensterbindung* mBindung;
    int mIndex = -1;
    bool mGeschlossen = false;
    bool mAnkerLinks = true;
    bool mAnkerOben = true;
    bool mAnkerRechts = false;
    bool mAnkerUnten = false;
    int mAbstandRechts = 0;
    int mAbstandUnten = 0;
    QPointer<QWidget> mAnkerEltern;
    QList<QPointer<QWidget>> mQuellen;
    QSet<QString> mZiehtypen;
    bool mDateien = false;
    bool mText = false;

    friend class Steuerelementfilter;
};

}  // namespace merix
