#pragma once

#include <QGroupBox>

#include "platform/gui/Steuerelement.h"

namespace merix {

// The group box: a framed caption around controls. Its children are placed
// in window coordinates, like those of a page.
class Gruppenrahmen : public QGroupBox, public Steuerelement {
    Q_OBJECT
  public:
    explicit Gruppenrahmen(QWidget* parent = nullptr);

    QString Caption() const { return title(); }
    void SetCaption(const QString& text) { setTitle(text); }
};

}  // namespace merix
