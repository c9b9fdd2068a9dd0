/*
 * Joins a Qt label with Steuerelement, which receives the label's own pointer.
 */
#include "platform/gui/Beschriftung.h"

namespace merix {

Beschriftung::Beschriftung(QWidget* parent) : QLabel(parent), Steuerelement(this) {}

}  // namespace merix
