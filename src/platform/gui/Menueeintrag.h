#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <vector>

class QAction;
class QMenu;

namespace merix {

class Menueleiste;

// One entry of the shared menu bar: a top-level menu, a submenu holder, a
// command or a separator (the caption "-"). Code finds an item by its Name and
// reads or changes it; the bar shows every change at once. An item with
// behaviour of its own overrides Action.
class Menueeintrag : public QObject {
    Q_OBJECT

  public:
    explicit Menueeintrag(const QString& name = {}, const QString& text = {});
    ~Menueeintrag() override;

    QString Name() const { return mName; }
    void SetName(const QString& name) { mName = name; }
    QString Text() const { return mText; }
    void SetText(const QString& text);
    bool IstSeparator() const;
    // Modifier words and a key joined by "+", as in "Ctrl+Shift+S"; empty for
    // none.
    QString KeyboardShortcut() const { return mShortcut; }
    void SetKeyboardShortcut(const QString& shortcut);
    QVariant Tag() const { return mTag; }
    void SetTag(const QVariant& tag) { mTag = tag; }
    bool Checked() const { return mChecked; }
    void SetChecked(bool checked);
    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    void Enable() { SetEnabled(true); }
    bool Visible() const { return mVisible; }
    void SetVisible(bool visible);
    // An item that enables itself is made selectable, each time the menus are
    // brought up to date, exactly when a command exists for it.
    bool AutoEnable() const { return mAutoEnable; }
    void SetAutoEnable(bool autoEnable) { mAutoEnable = autoEnable; }
    // The position in an item array (a template item and its copies); -1 for
    // an item that belongs to none.
    int Index() const { return mIndex; }
    void SetIndex(int index) { mIndex = index; }

    int Count() const { return int(mKinder.size()); }
    // nullptr outside 0 .. Count() - 1.
    Menueeintrag* Item(int position) const;
    // The item becomes this item's child (and is owned by it).
    void Append(Menueeintrag* item);
    // Appends a plain row with a caption and a tag (the rows of a popup, of a
    // bevel button's or a toolbar item's menu) and returns it.
    Menueeintrag* AddRow(const QString& text, const QVariant& tag);
    void Insert(int position, Menueeintrag* item);
    // Takes the child out and deletes it once control returns to the event
    // loop, so that an item may remove itself from within its own command.
    void Remove(int position);
    // A direct child by name, compared without regard to letter case.
    Menueeintrag* Child(const QString& name) const;
    // This item's descendant of that name at any depth, the first in menu
    // order.
    Menueeintrag* Finden(const QString& name) const;
    Menueeintrag* Elternteil() const;
    Menueleiste* Leiste() const;

    // Behaviour of the item's own: true when the item acts by itself (and is
    // therefore selectable), and its action, which returns true when it handled
    // the choice. Plain items have none.
    virtual bool HatEigeneAktion() const { return false; }
    virtual bool Action() { return false; }

    // The Qt action that shows the item.
    QAction* Aktion() const { return mAktion; }

  protected:
    // The widget that shows the children: a popup menu made on demand while
    // the bar is shown somewhere; nullptr otherwise.
    virtual QWidget* Kinderanzeige();
    // Puts the children's actions into their display, at every depth.
    void KinderEinhaengen();

  private:
    void Darstellen();
    void Einhaengen(Menueeintrag* kind);
    void Gewaehlt();

    QString mName;
    QString mText;
    QString mShortcut;
    QVariant mTag;
    bool mChecked = false;
    bool mEnabled = true;
    bool mVisible = true;
    bool mAutoEnable = true;
    int mIndex = -1;
    std::vector<Menueeintrag*> mKinder;
    QAction* mAktion;
    QPointer<QMenu> mMenu;

    friend class Menueleiste;
};

}  // namespace merix
