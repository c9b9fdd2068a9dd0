/*
 * Sets up a progress bar without text, starting at 0 of 100.
 */
#include "platform/gui/Fortschrittsbalken.h"

namespace merix {

Fortschrittsbalken::Fortschrittsbalken(QWidget* parent)
    : QProgressBar(parent), Steuerelement(this) {
    setTextVisible(false);
    setRange(0, 100);
    setValue(0);
}

}  // namespace merix
