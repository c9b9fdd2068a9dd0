#pragma once

#include "controls/Bearbeitungsstand.h"
#include "platform/gui/Textbereich.h"

namespace merix {

// The multi-line text field of the record editors that tells the user's edits from
// text the editor puts in by code. Its host hears GotFocus at every focus,
// TextChange only for changes while it holds the focus (each followed by the
// editor's CheckChanged), and LostFocus only when the text was changed.
class efStrukturTextArea : public Textbereich {
    Q_OBJECT
  public:
    explicit efStrukturTextArea(QWidget* parent = nullptr);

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
