#pragma once

#include "platform/gui/Listenfeld.h"

namespace merix {

// A list box whose host builds and answers its context menu (the list's
// ConstructContextualMenu and ContextualMenuAction), and which opens the same
// menu on a press with any button on its heading band, the top 16 pixels.
// Such a press is always swallowed; below the band a press is an ordinary one.
class ClassifiedListBox : public Listenfeld {
    Q_OBJECT
  public:
    explicit ClassifiedListBox(QWidget* parent = nullptr);

  protected:
    bool Event_MouseDown(int x, int y) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace merix
