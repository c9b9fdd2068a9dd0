#pragma once

#include "controls/Bearbeitungsstand.h"
#include "platform/gui/Textfeld.h"

namespace merix {

// The one-line text field of the record editors that tells the user's edits from
// text the editor puts in by code. Its host hears GotFocus at every focus,
// TextChange only for changes while it holds the focus (each followed by the
// editor's CheckChanged), and LostFocus only when the text was changed.
class efStrukturText : public Textfeld {
    Q_OBJECT
  public:
    explicit efStrukturText(QWidget* parent = nullptr);

    // For names: an edit that changes only the letter case ("cyan" to
    // "Cyan") is an edit too and ends in LostFocus.
    bool Schreibweise = false;

    bool UserEdits() const { return mStand.UserEdits(); }
    QString AlteFassung() const { return mStand.AlteFassung(); }

  protected:
    void Event_GotFocus() override;
    void Event_LostFocus() override;
    void Event_TextChange() override;

  private:
    Bearbeitungsstand mStand;
};

}  // namespace merix
