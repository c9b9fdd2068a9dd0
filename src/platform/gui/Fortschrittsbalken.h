#pragma once

#include <QProgressBar>

#include "platform/gui/Steuerelement.h"

namespace merix {

// The progress bar; a maximum of 0 shows work of unknown length.
class Fortschrittsbalken : public QProgressBar, public Steuerelement {
    Q_OBJECT
  public:
    explicit Fortschrittsbalken(QWidget* parent = nullptr);

    int Value() const { return value(); }
    void SetValue(int wert) { setValue(wert); }
    int Maximum() const { return maximum(); }
    void SetMaximum(int hoechstwert) { setRange(0, hoechstwert); }
};

}  // namespace merix
