/*
 * Holds the closing steps and the closing explanation for record editors. The focus is taken away
 * before the transaction is looked at, so that a value written by the field losing it is included
 * in the commit; without a database or an open transaction nothing more happens.
 */
#include "masterdata_editors/Stammdatenschluss.h"

#include "database/Datenbankhilfen.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Steuerelement.h"

namespace merix {

void StammdateneditorSchliessen(QWidget* fenster) {
    Steuerelement::FokusEntziehen(fenster);
    if (SQLiteDatabase* datenbank = Merixmodul::Datenbank()) {
        if (datenbank->InTransaction() && !datenbank->Commit()) Merixmodul::DatenbankFehlerMelden();
    }
}

QString StammdatenVerwerfenErklaerung() {
    return QStringLiteral(
        "Wenn Sie die Änderungen verwerfen werden eventuell früher gespeicherte Daten "
        "beibehalten. Ansonsten können Sie die Änderungen speichern oder mit der Bearbeitung des "
        "Datensatzes fortfahren.");
}

}  // namespace merix
