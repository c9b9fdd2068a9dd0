/*
 * Narrows Qt's toggled signal, which also reports switching off, to the moment of being chosen.
 */
#include "platform/gui/Optionsfeld.h"

namespace merix {

Optionsfeld::Optionsfeld(QWidget* parent) : QRadioButton(parent), Steuerelement(this) {
    connect(this, &QRadioButton::toggled, this, [this](bool wert) {
        if (wert) Event_Action();
    });
}

void Optionsfeld::Event_Action() {
    if (Action) Action();
}

}  // namespace merix
