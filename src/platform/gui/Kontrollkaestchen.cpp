/*
 * Turns Qt's toggled signal into Action, updating mWert first so that a handler changing the value
 * again compares correctly.
 */
#include "platform/gui/Kontrollkaestchen.h"

namespace merix {

Kontrollkaestchen::Kontrollkaestchen(QWidget* parent) : QCheckBox(parent), Steuerelement(this) {
    connect(this, &QCheckBox::toggled, this, [this](bool wert) {
        if (wert == mWert) return;
        mWert = wert;
        Event_Action();
    });
}

void Kontrollkaestchen::Event_Action() {
    if (Action) Action();
}

}  // namespace merix
