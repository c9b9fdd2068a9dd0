/*
 * Builds a tool button that is plain, checkable or one of a radio group, and that can open a menu
 * of its own rows. A click settles the radio state first, then the menu choice, and runs Action
 * last, so Action finds both up to date.
 */
#include "platform/gui/Bevelknopf.h"

#include "platform/gui/Bilder.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Menueeintrag.h"

namespace merix {

Bevelknopf::Bevelknopf(QWidget* parent)
    : QToolButton(parent), Steuerelement(this), mMenu(std::make_unique<Menueeintrag>()) {
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(this, &QToolButton::clicked, this, &Bevelknopf::Geklickt);
}

// Defined where Menueeintrag is a complete type, as deleting it through the unique_ptr requires.
Bevelknopf::~Bevelknopf() = default;

void Bevelknopf::SetIcon(const QString& bildname) {
    setIcon(bildname.isEmpty() ? QIcon() : QIcon(Bilder::Bild(bildname)));
}

void Bevelknopf::SetCaptionUnterIcon(bool unten) {
    setToolButtonStyle(unten ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
}

void Bevelknopf::SetButtonType(Verhalten verhalten) {
    mVerhalten = verhalten;
    setCheckable(verhalten != Verhalten::Knopf);
}

void Bevelknopf::SetValue(bool wert) {
    if (mVerhalten == Verhalten::Knopf) return;
    setChecked(wert);
    // The radio group is the set of Radio buttons directly under the same parent; switching one
    // off leaves the others alone.
    if (!wert || mVerhalten != Verhalten::Radio || !parentWidget()) return;
    for (auto* anderer : parentWidget()->findChildren<Bevelknopf*>(Qt::FindDirectChildrenOnly))
        if (anderer != this && anderer->mVerhalten == Verhalten::Radio) anderer->setChecked(false);
}

void Bevelknopf::AddMenuRow(const QString& text, const QVariant& tag) {
    mMenu->AddRow(text, tag);
}

void Bevelknopf::DeleteAllMenuRows() {
    mMenu = std::make_unique<Menueeintrag>();
}

int Bevelknopf::MenuCount() const {
    return mMenu->Count();
}

QVariant Bevelknopf::MenuTag(int zeile) const {
    const Menueeintrag* eintrag = mMenu->Item(zeile);
    return eintrag ? eintrag->Tag() : QVariant();
}

void Bevelknopf::Geklickt() {
    // Qt has already flipped the checked state when clicked arrives, so a click on the active
    // radio button would switch it off without this.
    if (mVerhalten == Verhalten::Radio) SetValue(true);
    if (mMenu->Count() > 0) {
        Menueeintrag* gewaehlt = Kontextmenue::Zeigen(*mMenu, mapToGlobal(rect().bottomLeft()));
        // Without a chosen entry, mMenuwahl keeps its value and Action does not run.
        if (!gewaehlt) return;
        // Rows are matched by pointer, so equal texts stay distinct; choosing the third row gives
        // 2.
        for (int i = 0; i < mMenu->Count(); ++i)
            if (mMenu->Item(i) == gewaehlt) mMenuwahl = i;
    }
    Event_Action();
}

void Bevelknopf::Event_Action() {
    if (Action) Action();
}

}  // namespace merix
