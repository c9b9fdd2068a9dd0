#pragma once

#include <QtGlobal>

#include "platform/gui/Popupmenue.h"

namespace merix {

// The drop-down list of the statistics groups: loads the groups when it
// opens and keeps the chosen row and the group key Wert in step. Change
// reaches the host when the user picks another group, or when a key given to
// Wert has no row and Wert falls back to 0.
class pmStatistikgruppenwaehler : public Popupmenue {
    Q_OBJECT
  public:
    explicit pmStatistikgruppenwaehler(QWidget* parent = nullptr);

    quint64 Wert() const { return mWert; }
    void SetWert(quint64 wert);

  protected:
    void Event_Change() override;
    void Event_Open() override;

  private:
    quint64 mWert = 0;
};

}  // namespace merix
