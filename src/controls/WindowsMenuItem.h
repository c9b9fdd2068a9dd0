#pragma once

#include "platform/gui/Menueeintrag.h"

namespace merix {

// One entry of the window list in the menu Fenster: it stands for the window
// at a position of the window list and brings that window to the front.
class WindowsMenuItem : public Menueeintrag {
    Q_OBJECT

  public:
    // A new entry is disabled and does not enable itself.
    WindowsMenuItem(const QString& text, qint64 wn);

    // The position of its window in the window list; -1 for the placeholder
    // "None".
    qint64 wn() const { return mWn; }

    bool HatEigeneAktion() const override { return mWn >= 0; }
    bool Action() override;

  private:
    qint64 mWn;
};

}  // namespace merix
