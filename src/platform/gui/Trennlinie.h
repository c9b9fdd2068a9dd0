#pragma once

#include <QFrame>

#include "platform/gui/Steuerelement.h"

namespace merix {

// The separator: a sunken line, across when wider than high, else upright.
class Trennlinie : public QFrame, public Steuerelement {
    Q_OBJECT
  public:
    explicit Trennlinie(QWidget* parent = nullptr);

  protected:
    void Platziert() override;
};

}  // namespace merix
