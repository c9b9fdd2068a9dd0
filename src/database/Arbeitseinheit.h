#pragma once

#include "database/Datenbankhilfen.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Transaktionsrahmen.h"

namespace merix::Merixmodul {

// Runs the inner writes of one save or delete as one unit of work on the
// client database: either all of it is committed or none of it.
//
// What the caller had pending is committed first, so that a failure here
// never takes back work that was already complete. The inner writes take part
// in this unit of work and never commit themselves; they return false on the
// first failed statement. A failure is rolled back, then reported once
// through the dialogs: a message box runs the event loop, and what runs there
// (the open lists' reading) must never read or commit the unit being undone.
// Its text is taken first, since the rollback clears the connection's error.
// A fault thrown by the inner writes rolls back and travels on.
//
// Returns true when the unit of work was committed.
template <typename InnereSchreibvorgaenge>
[[nodiscard]] bool Arbeitseinheit(InnereSchreibvorgaenge&& schreiben) {
    SQLiteDatabase* datenbank = Datenbank();
    if (!datenbank) return false;
    if (datenbank->InTransaction() && !datenbank->Commit()) {
        DatenbankFehlerMelden();
        return false;
    }
    Transaktionsrahmen rahmen(*datenbank);
    if (schreiben() && rahmen.Commit()) return true;
    const QString meldung = datenbank->Fehlermeldung();
    rahmen.Verwerfen();
    if (!meldung.isEmpty()) Dialogs::Current().MsgBox(meldung);
    return false;
}

}  // namespace merix::Merixmodul
