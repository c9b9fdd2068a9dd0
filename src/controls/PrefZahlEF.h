#pragma once

#include <QString>

#include "platform/gui/Textfeld.h"

namespace merix {

// A text field that edits one number preference, whole (qint64) or decimal
// (double): loaded when its window opens, stored when it closes. While the
// field has no focus it shows the value formatted with MyFormat; while it has
// the focus the user edits the bare number, and every change of the text is
// read into the value, a whole number cut to a whole one.
template <typename Zahl>
class PrefZahlEF : public Textfeld {
  public:
    explicit PrefZahlEF(QWidget* parent = nullptr) : Textfeld(parent) {}

    Zahl Default = 0;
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
    Zahl mValue = 0;
};

extern template class PrefZahlEF<qint64>;
extern template class PrefZahlEF<double>;

}  // namespace merix
