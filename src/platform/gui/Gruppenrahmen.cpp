/*
 * Builds a group box whose dynamic property merixFensterkoordinaten is true.
 */
#include "platform/gui/Gruppenrahmen.h"

#include <QVariant>

namespace merix {

Gruppenrahmen::Gruppenrahmen(QWidget* parent) : QGroupBox(parent), Steuerelement(this) {
    setProperty("merixFensterkoordinaten", true);
}

}  // namespace merix
