#include "controls/efStrukturDouble.h"

#include <QLocale>

#include "platform/Zahlentext.h"
#include "platform/gui/Tastatur.h"

namespace merix {

efStrukturDouble::efStrukturDouble(QWidget* parent) : Textfeld(parent) {}

void efStrukturDouble::SetWert(double wert) {
    mWert = wert;
    // Already off before the text changes, so that a TextChange handler
    // running now reads the new value and no edit.
    const bool warBearbeitet = mUserEdits;
    mUserEdits = false;
    SetText(Formatierung.isEmpty() ? StrRegional(wert) : Format(wert, Formatierung));
    if (warBearbeitet && LostFocus) LostFocus();
}

void efStrukturDouble::Event_GotFocus() {
    SetText(StrRegional(mWert));
    SetSelStart(0);
    SetSelLength(int(Text().size()));
    mUserEdits = true;
}

bool efStrukturDouble::Event_KeyDown(const QString& key) {
    if (key.size() != 1) return true;
    const char16_t taste = key.at(0).unicode();
    if (taste == 10 || taste == Tastatur::kEingabe || taste == Tastatur::kEscape) {
        clearFocus();
        return true;
    }
    // Commands such as copy and paste come as keys with the control key held;
    // they type nothing of their own.
    if (Tastatur::CommandKey()) return false;
    switch (taste) {
        case Tastatur::kRueckschritt:
        case Tastatur::kLinks:
        case Tastatur::kRechts:
        case Tastatur::kHoch:
        case Tastatur::kEntfernen:
        case Tastatur::kTab:
            return false;
        default:
            break;
    }
    const QString erlaubt = QStringLiteral("+-0123456789") + QLocale().decimalPoint();
    return !erlaubt.contains(key.at(0));
}

void efStrukturDouble::Event_LostFocus() {
    SetWert(CDbl(Text()));
    Textfeld::Event_LostFocus();
}

}  // namespace merix
