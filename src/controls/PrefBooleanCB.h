#pragma once

#include <QString>

#include "platform/gui/Kontrollkaestchen.h"

namespace merix {

// A check box that edits one Boolean preference: its ticked state is loaded
// when its window opens and stored when it closes.
class PrefBooleanCB : public Kontrollkaestchen {
    Q_OBJECT
  public:
    explicit PrefBooleanCB(QWidget* parent = nullptr);

    bool Default = false;
    bool Glob = true;
    QString Prefname;
    bool Priv = false;

    void Event_Open() override;
    void Event_Close() override;
};

}  // namespace merix
