#include "controls/efStrukturInteger.h"

#include "controls/Bearbeitungsstand.h"
#include "platform/Zahlentext.h"
#include "preferences/Ganzzahl.h"

namespace merix {

efStrukturInteger::efStrukturInteger(QWidget* parent) : Textfeld(parent) {}

void efStrukturInteger::SetWert(qint64 wert) {
    mWert = wert;
    SetText(Formatierung.isEmpty() ? Str(wert) : Format(static_cast<double>(wert), Formatierung));
}

// The plain number goes in before the edit starts, so that this change of the
// text counts as none.
void efStrukturInteger::Event_GotFocus() {
    mAlteFassung = mWert;
    SetText(Str(mWert));
    mUserEdits = true;
}

void efStrukturInteger::Event_TextChange() {
    if (mUserEdits) Bearbeitungsstand::Bearbeitet(this, TextChange);
}

// The formatted text that the assignment shows still counts as part of the
// edit: the host and the editor hear of it before the edit ends.
void efStrukturInteger::Event_LostFocus() {
    SetWert(Prefs::Abgeschnitten<qint64>(CDbl(Text())));
    const bool geaendert = mUserEdits && mWert != mAlteFassung;
    mUserEdits = false;
    if (geaendert && LostFocus) LostFocus();
}

}  // namespace merix
