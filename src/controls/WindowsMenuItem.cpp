#include "controls/WindowsMenuItem.h"

#include "platform/gui/Fenster.h"
#include "platform/gui/Fensterliste.h"

namespace merix {

WindowsMenuItem::WindowsMenuItem(const QString& text, qint64 wn)
    : Menueeintrag(QString(), text), mWn(wn) {
    SetAutoEnable(false);
    SetEnabled(false);
}

bool WindowsMenuItem::Action() {
    // The list may have changed since the entry was made; a position that
    // holds no window any more does nothing.
    if (mWn >= 0 && mWn < Fensterliste::Anzahl())
        if (Fenster* fenster = Fensterliste::An(int(mWn))) fenster->Show();
    return false;
}

}  // namespace merix
