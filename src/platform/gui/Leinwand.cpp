/*
 * Passes each paint event to Paint with a Zeichnung that lives only for that call.
 */
#include "platform/gui/Leinwand.h"

#include <QPainter>

namespace merix {

Leinwand::Leinwand(QWidget* parent) : QWidget(parent), Steuerelement(this) {}

void Leinwand::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Zeichnung g(painter, width(), height());
    Event_Paint(g);
}

void Leinwand::Event_Paint(Zeichnung& g) {
    if (Paint) Paint(g);
}

}  // namespace merix
