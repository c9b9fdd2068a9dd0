#pragma once

#include <QToolButton>
#include <QVariant>
#include <functional>
#include <memory>

#include "platform/gui/Steuerelement.h"

namespace merix {

class Menueeintrag;

// The bevel button: an icon beside or above a caption, never the keyboard
// focus. As a plain button it acts on each click; as a toggle it flips its
// value; as a radio button it stays down and releases the radio bevel
// buttons of the same parent. With rows in its menu a press shows the menu
// (through Kontextmenue) and a choice sets MenuValue and raises Action.
// Action comes for the user's clicks only: setting Value from code raises
// nothing.
class Bevelknopf : public QToolButton, public Steuerelement {
    Q_OBJECT
  public:
    enum class Verhalten { Knopf, Umschalter, Radio };

    explicit Bevelknopf(QWidget* parent = nullptr);
    ~Bevelknopf() override;

    QString Caption() const { return text(); }
    void SetCaption(const QString& text) { setText(text); }
    // A named picture of the program (Bilder); empty for none.
    void SetIcon(const QString& bildname);
    // Whether the caption stands beneath the icon rather than beside it.
    void SetCaptionUnterIcon(bool unten);

    Verhalten ButtonType() const { return mVerhalten; }
    void SetButtonType(Verhalten verhalten);
    bool Value() const { return isChecked(); }
    void SetValue(bool wert);

    void AddMenuRow(const QString& text, const QVariant& tag = {});
    void DeleteAllMenuRows();
    int MenuCount() const;
    QVariant MenuTag(int zeile) const;
    // The row chosen last; -1 before any choice.
    int MenuValue() const { return mMenuwahl; }

    std::function<void()> Action;

  protected:
    virtual void Event_Action();

  private:
    void Geklickt();

    Verhalten mVerhalten = Verhalten::Knopf;
    std::unique_ptr<Menueeintrag> mMenu;
    int mMenuwahl = -1;
};

}  // namespace merix
