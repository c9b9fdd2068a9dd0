#pragma once

#include <QLabel>

#include "platform/gui/Steuerelement.h"

namespace merix {

// The label (static text). It takes clicks: MouseDown and the rest reach its
// window like those of any control.
class Beschriftung : public QLabel, public Steuerelement {
    Q_OBJECT
  public:
    explicit Beschriftung(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString& text) { setText(text); }
};

}  // namespace merix
