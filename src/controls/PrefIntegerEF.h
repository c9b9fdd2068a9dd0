#pragma once

#include <QString>

#include "platform/gui/Textfeld.h"

namespace merix {

// A text field that edits one whole-number preference: loaded when its window
// opens, stored when it closes. While the field has no focus it shows the
// value formatted with MyFormat; while it has the focus the user edits the
// bare number, and every change of the text is read into the value.
class PrefIntegerEF : public Textfeld {
    Q_OBJECT
  public:
    explicit PrefIntegerEF(QWidget* parent = nullptr);

    qint64 Default = 0;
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
    qint64 mValue = 0;
};

}  // namespace merix
