/*
 * Carries one Boolean between the preferences and the tick; Prefname, Default, Glob and Priv must
 * be set before Event_Open.
 */
#include "controls/PrefBooleanCB.h"

#include "preferences/Prefs.h"

namespace merix {

PrefBooleanCB::PrefBooleanCB(QWidget* parent) : Kontrollkaestchen(parent) {}

void PrefBooleanCB::Event_Open() {
    setChecked(Prefs::PrefGetBoolean(Prefname, Default, Glob, Priv));
}

void PrefBooleanCB::Event_Close() {
    Prefs::PrefSetBoolean(Prefname, Glob, Priv, isChecked());
}

}  // namespace merix
