/*
 * Routes the button's clicked signal through the virtual Event_Action, whose base version calls
 * Action if set.
 */
#include "platform/gui/Druckknopf.h"

namespace merix {

Druckknopf::Druckknopf(QWidget* parent) : QPushButton(parent), Steuerelement(this) {
    connect(this, &QPushButton::clicked, this, [this] { Event_Action(); });
}

void Druckknopf::Event_Action() {
    if (Action) Action();
}

}  // namespace merix
