/*
 * Shows a colour and lets the user replace it: the release of a click asks for a colour, and
 * SetValue stores it and triggers the repaint.
 */
#include "controls/ColSelectRect.h"

#include "platform/gui/Farbwahl.h"

namespace merix {

ColSelectRect::ColSelectRect(QWidget* parent) : Leinwand(parent) {}

void ColSelectRect::SetValue(const QColor& value) {
    mValue = value;
    Refresh();
}

bool ColSelectRect::Event_MouseDown(int, int) {
    // Claimed, so that the release comes here wherever it happens.
    return true;
}

void ColSelectRect::Event_MouseUp(int, int) {
    const std::optional<QColor> gewaehlt = Farbwahl::Waehlen({}, mValue);
    if (!gewaehlt) return;
    // Stored before action runs, so the host reads the new colour there.
    SetValue(*gewaehlt);
    if (action) action();
}

void ColSelectRect::Event_Paint(Zeichnung& g) {
    g.ForeColor = mValue;
    g.FillRect(0, 0, g.Width(), g.Height());
}

}  // namespace merix
