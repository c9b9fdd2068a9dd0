#include "masterdata_editors/Stammdateneditor.h"

#include <utility>

#include "controls/Helpbutton.h"
#include "controls/efStrukturText.h"
#include "database/Datenbankhilfen.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Registerfeld.h"
#include "platform/gui/Steuerelement.h"

namespace merix {

Stammdateneditor::Stammdateneditor(QString frage) : mFrage(std::move(frage)) {}

void Stammdateneditor::Rahmen(int breite, int hoehe, int left, const QString& hilfeURL) {
    SetWidth(breite);
    SetHeight(hoehe);
    resize(breite, hoehe);
    SetGroessenaenderbar(false);

    Rectangle1 = new QWidget(this);
    Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
    Rectangle1->setGeometry(left, 0, breite + 1, 23);
    Rectangle1->setFocusPolicy(Qt::NoFocus);
    bbSichern1 = new Bevelknopf(Rectangle1);
    bbSichern1->SetName(QStringLiteral("bbSichern1"));
    bbSichern1->Platzieren(0, 0, 100, 22);
    bbSichern1->SetCaption(QStringLiteral("Speichern"));
    bbSichern1->SetIcon(QStringLiteral("CheckBild"));
    bbSichern1->setFocusPolicy(Qt::NoFocus);
    bbSichern1->setEnabled(false);
    HilfeButton = new Helpbutton(Rectangle1);
    HilfeButton->SetName(QStringLiteral("HilfeButton"));
    HilfeButton->Platzieren(breite - 69, 0, 70, 22);
    HilfeButton->SetAnker(false, true, true, false);
    HilfeButton->URL = hilfeURL;
}

void Stammdateneditor::Maschinenkopf(Steuerelementfeld<Beschriftung>& stBeschriftung,
                                     const QStringList& seiten, efStrukturText*& efMaschinenName,
                                     Registerfeld*& tpGruppen) {
    NeueBeschriftung(stBeschriftung, 0, this, QStringLiteral("Maschine:"), 20, 38, 100, true);
    efMaschinenName = new efStrukturText(this);
    efMaschinenName->SetName(QStringLiteral("efMaschinenName"));
    Platzieren(*efMaschinenName, 132, 38, 376, 20);
    QFont fett = efMaschinenName->font();
    fett.setBold(true);
    efMaschinenName->setFont(fett);
    efMaschinenName->SetMaximumCharacterCount(60);

    tpGruppen = new Registerfeld(this);
    tpGruppen->SetName(QStringLiteral("tpGruppen"));
    Platzieren(*tpGruppen, 20, 70, 560, 334);
    tpGruppen->SetTabs(seiten);
}

bool Stammdateneditor::GetSaveTexts(QString& message, QString& explanation) {
    message = mFrage;
    explanation = QStringLiteral(
        "Wenn Sie die Änderungen verwerfen werden eventuell früher gespeicherte Daten "
        "beibehalten. Ansonsten können Sie die Änderungen speichern oder mit der Bearbeitung des "
        "Datensatzes fortfahren.");
    return true;
}

void Stammdateneditor::SetChangeState(bool changed) {
    if (bbSichern1) bbSichern1->setEnabled(changed);
}

void Stammdateneditor::Close() {
    Steuerelement::FokusEntziehen(this);
    if (SQLiteDatabase* datenbank = Merixmodul::Datenbank()) {
        if (datenbank->InTransaction() && !datenbank->Commit()) Merixmodul::DatenbankFehlerMelden();
    }
}

}  // namespace merix
