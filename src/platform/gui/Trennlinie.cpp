/*
 * A separator line that lies along the longer side of its widget; a square one lies across.
 */
#include "platform/gui/Trennlinie.h"

namespace merix {

Trennlinie::Trennlinie(QWidget* parent) : QFrame(parent), Steuerelement(this) {
    setFrameShadow(QFrame::Sunken);
    Platziert();
}

void Trennlinie::Platziert() {
    setFrameShape(width() >= height() ? QFrame::HLine : QFrame::VLine);
}

}  // namespace merix
