#include "controls/PrefDoubleEF.h"

#include "platform/Zahlentext.h"
#include "preferences/Prefs.h"

namespace merix {

PrefDoubleEF::PrefDoubleEF(QWidget* parent) : Textfeld(parent) {}

void PrefDoubleEF::Event_Open() {
    Useredits = false;
    mValue = Prefs::PrefGetDouble(Prefname, Default, Glob, Priv);
    ShowValue();
}

// All digits of the value, with the regional decimal separator that the
// reading of typed text expects, so that focusing and leaving the field keeps
// the value exactly even where the pattern shows fewer decimals.
void PrefDoubleEF::Event_GotFocus() {
    setText(StrRegional(mValue));
    Useredits = true;
}

void PrefDoubleEF::Event_TextChange() {
    if (Useredits) mValue = CDbl(text());
}

void PrefDoubleEF::Event_LostFocus() {
    Useredits = false;
    ShowValue();
}

void PrefDoubleEF::Event_Close() {
    Prefs::PrefSetDouble(Prefname, Glob, Priv, mValue);
}

void PrefDoubleEF::ShowValue() {
    setText(Format(mValue, MyFormat));
}

}  // namespace merix
