/*
 * Ties the check box to its window through a Fensterbindung that it owns; Prefname and the other
 * settings must be in place before the first show.
 */
#include "preferences/gui/PrefBooleanCB.h"

#include "preferences/Prefs.h"
#include "preferences/gui/Fensterbindung.h"

namespace merix {

PrefBooleanCB::PrefBooleanCB(QWidget* parent) : QCheckBox(parent) {
    new Fensterbindung(
        this, [this] { Event_Open(); }, [this] { Event_Close(); });
}

void PrefBooleanCB::Event_Open() {
    setChecked(Prefs::PrefGetBoolean(Prefname, Default, Glob, Priv));
}

void PrefBooleanCB::Event_Close() {
    Prefs::PrefSetBoolean(Prefname, Glob, Priv, isChecked());
}

}  // namespace merix
