#include "controls/PrefIntegerEF.h"

#include "platform/Zahlentext.h"
#include "preferences/Ganzzahl.h"
#include "preferences/Prefs.h"

namespace merix {

PrefIntegerEF::PrefIntegerEF(QWidget* parent) : Textfeld(parent) {}

void PrefIntegerEF::Event_Open() {
    Useredits = false;
    mValue = Prefs::PrefGetInteger(Prefname, Default, Glob, Priv);
    ShowValue();
}

// The bare number goes in before the field counts as edited, so this change
// of the text is not read back.
void PrefIntegerEF::Event_GotFocus() {
    setText(QString::number(mValue));
    Useredits = true;
}

void PrefIntegerEF::Event_TextChange() {
    if (Useredits) mValue = Prefs::Abgeschnitten<qint64>(CDbl(text()));
}

void PrefIntegerEF::Event_LostFocus() {
    Useredits = false;
    ShowValue();
}

void PrefIntegerEF::Event_Close() {
    Prefs::PrefSetInteger(Prefname, Glob, Priv, mValue);
}

void PrefIntegerEF::ShowValue() {
    setText(Format(static_cast<double>(mValue), MyFormat));
}

}  // namespace merix
