/*
 * Hangs the arrow direction and Action on Qt's toggled signal, which clicks and setChecked both
 * emit, so the arrow has turned before Action runs.
 */
#include "platform/gui/Ausklappdreieck.h"

namespace merix {

Ausklappdreieck::Ausklappdreieck(QWidget* parent) : QToolButton(parent), Steuerelement(this) {
    setCheckable(true);
    setAutoRaise(true);
    setArrowType(Qt::RightArrow);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::toggled, this, [this](bool offen) {
        setArrowType(offen ? Qt::DownArrow : Qt::RightArrow);
        Event_Action();
    });
}

void Ausklappdreieck::Event_Action() {
    if (Action) Action();
}

}  // namespace merix
