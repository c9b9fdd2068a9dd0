#pragma once

#include <QString>

#include "platform/gui/Textfeld.h"

namespace merix {

// A text field that edits one decimal-number preference, like PrefIntegerEF
// but without cutting the typed number to a whole one.
class PrefDoubleEF : public Textfeld {
    Q_OBJECT
  public:
    explicit PrefDoubleEF(QWidget* parent = nullptr);

    double Default = 0;
    bool Glob = true;
    QString MyFormat;
    QString Prefname;
    bool Priv = false;

    void Event_Open() override;
    void Event_GotFocus() override;
    void Event_TextChange() override;
    void Event_LostFocus() override;
    void Event_Close() override;

  private:
    void ShowValue();

    bool Useredits = false;
    double mValue = 0;
};

}  // namespace merix
