/*
 * Holds the wording of the save question and the closing steps for press editors.
 */
#include "masterdata_editors/Maschineneditoren.h"

#include "database/Datenbankhilfen.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Steuerelement.h"

namespace merix::Maschineneditoren {

void Sichernfrage(QString& message, QString& explanation) {
    message = QStringLiteral("Möchten Sie die Änderungen an dieser Maschine sichern?");
    explanation = QStringLiteral(
        "Wenn Sie die Änderungen verwerfen werden eventuell früher gespeicherte Daten "
        "beibehalten. Ansonsten können Sie die Änderungen speichern oder mit der Bearbeitung des "
        "Datensatzes fortfahren.");
}

void Schliessen(QWidget* editor) {
    // Has to come before the commit, so that a value handed over on losing the focus is still part
    // of it.
    Steuerelement::FokusEntziehen(editor);
    if (SQLiteDatabase* datenbank = Merixmodul::Datenbank()) {
        // Without an open transaction nothing is committed and nothing reported.
        if (datenbank->InTransaction() && !datenbank->Commit()) Merixmodul::DatenbankFehlerMelden();
    }
}

}  // namespace merix::Maschineneditoren
