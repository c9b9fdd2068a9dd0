#include "masterdata_editors/Stammdateneditoren.h"

#include "app/Fensterregister.h"
#include "masterdata_editors/Auswahleneditor.h"
#include "masterdata_editors/FormatEditor.h"
#include "masterdata_editors/PapierEditor.h"

namespace merix::Merixmodul {

void StammdateneditorenRegistrieren() {
    Fensterregister::Registrieren(
        QString::fromUtf8(Fensterregister::kAuswahleneditor),
        [](const QString& liste) -> Fenster* { return new Auswahleneditor(liste); });
    Fensterregister::Registrieren(
        QString::fromUtf8(Fensterregister::kFormatEditor),
        [](const QString&) -> Fenster* { return new FormatEditor(); },
        [](Fenster* fenster) {
            if (auto* editor = qobject_cast<FormatEditor*>(fenster)) editor->FormatlisteFuellen();
        });
    Fensterregister::Registrieren(
        QString::fromUtf8(Fensterregister::kPapierEditor),
        [](const QString&) -> Fenster* { return new PapierEditor(); },
        [](Fenster* fenster) {
            if (auto* editor = qobject_cast<PapierEditor*>(fenster)) editor->PapierlisteFuellen();
        });
}

}  // namespace merix::Merixmodul
