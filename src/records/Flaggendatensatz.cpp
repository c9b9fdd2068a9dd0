/*
 * Stores changed values and raises one shared flag, which informs the editor only when it flips.
 */
#include "records/Flaggendatensatz.h"

#include "records/Editorrueckmeldung.h"

namespace merix {

void Flaggendatensatz::SetGeaendert(bool value) {
    if (value == mGeaendert) return;
    // Set before the call, so an editor that asks Changed() sees the new state.
    mGeaendert = value;
    if (MeinEditor) MeinEditor->CheckChanged();
}

void Flaggendatensatz::Setzen(QString& feld, const QString& value) {
    if (feld.compare(value, Qt::CaseInsensitive) == 0) return;
    feld = value;
    SetGeaendert(true);
}

void Flaggendatensatz::SetzenGenau(QString& feld, const QString& value) {
    if (feld == value) return;
    feld = value;
    SetGeaendert(true);
}

}  // namespace merix
