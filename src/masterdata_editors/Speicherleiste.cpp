/*
 * Builds the button strip along the top of an editor window and holds what the editors share when
 * closing: the explanation text and the final commit. The widgets belong to their Qt parents, so
 * the returned struct only points at them and must not be used after the window is gone. No action
 * is attached to the save button here; the caller sets it and enables the button.
 */
#include "masterdata_editors/Speicherleiste.h"

#include <QWidget>

#include "controls/Helpbutton.h"
#include "database/Datenbankhilfen.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Steuerelement.h"

namespace merix {

Speicherleiste SpeicherleisteAnlegen(QWidget& fenster, int left, int breite) {
    Speicherleiste leiste;
    leiste.Rectangle1 = new QWidget(&fenster);
    leiste.Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
    leiste.Rectangle1->setGeometry(left, 0, breite, 23);
    leiste.Rectangle1->setFocusPolicy(Qt::NoFocus);
    leiste.bbSichern1 = new Bevelknopf(leiste.Rectangle1);
    leiste.bbSichern1->SetName(QStringLiteral("bbSichern1"));
    leiste.bbSichern1->Platzieren(0, 0, 100, 22);
    leiste.bbSichern1->SetCaption(QStringLiteral("Speichern"));
    leiste.bbSichern1->SetIcon(QStringLiteral("CheckBild"));
    leiste.bbSichern1->setFocusPolicy(Qt::NoFocus);
    leiste.bbSichern1->setEnabled(false);
    leiste.HilfeButton = new Helpbutton(leiste.Rectangle1);
    leiste.HilfeButton->SetName(QStringLiteral("HilfeButton"));
    // With a breite of 580 the button spans 510 to 580, flush with the strip's right end.
    leiste.HilfeButton->Platzieren(breite - 70, 0, 70, 22);
    leiste.HilfeButton->SetAnker(false, true, true, false);
    return leiste;
}

QString Speicherfrageerklaerung() {
    return QStringLiteral(
        "Wenn Sie die Änderungen verwerfen werden eventuell früher gespeicherte Daten "
        "beibehalten. Ansonsten können Sie die Änderungen speichern oder mit der Bearbeitung des "
        "Datensatzes fortfahren.");
}

void SchliessenFestschreiben(QWidget& fenster) {
    // Comes before the commit, so that a value written as the field loses the focus is still part
    // of it.
    Steuerelement::FokusEntziehen(&fenster);
    if (SQLiteDatabase* datenbank = Merixmodul::Datenbank()) {
        if (datenbank->InTransaction() && !datenbank->Commit()) Merixmodul::DatenbankFehlerMelden();
    }
}

}  // namespace merix
