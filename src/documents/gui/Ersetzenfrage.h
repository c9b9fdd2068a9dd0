#pragma once

#include <QString>

#include "platform/Dialogs.h"

namespace merix::Merixmodul {

// Asked before a layout whose stored text could not be read is stored over
// by the window's one: "Ersetzen" (Action) stores, "Nicht speichern"
// (Alternate) leaves the stored text, "Abbrechen" (Cancel) keeps the window.
inline QuestionAnswer ErsetzenFragen(const QString& meldung, const QString& erklaerung) {
    Question frage;
    frage.Message = meldung;
    frage.Explanation = erklaerung;
    frage.ActionButton = QStringLiteral("Ersetzen");
    frage.AlternateButton = QStringLiteral("Nicht speichern");
    frage.CancelButton = QStringLiteral("Abbrechen");
    return Dialogs::Current().Ask(frage);
}

}  // namespace merix::Merixmodul
