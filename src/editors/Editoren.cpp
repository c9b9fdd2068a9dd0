#include "editors/Editoren.h"

#include "editors/Angebotseditor.h"
#include "editors/Editorklassenregistrierung.h"
#include "records/Angebotsklasse.h"

namespace merix::Merixmodul {

void EditorenRegistrieren() {
    EditorklasseRegistrieren(
        Editorart::Angebot,
        [](Fenster* fenster) -> std::optional<Editorregister::Schluessel> {
            auto* editor = qobject_cast<Angebotseditor*>(fenster);
            if (!editor) return std::nullopt;
            return static_cast<qint64>(editor->Angebot().IDNr);
        },
        [](const Editorregister::Schluessel& schluessel, bool duplikat) -> Fenster* {
            const auto* id = std::get_if<qint64>(&schluessel);
            return id ? new Angebotseditor(static_cast<quint64>(*id), duplikat) : nullptr;
        });
}

}  // namespace merix::Merixmodul
