#include "editors/Editorklassenregistrierung.h"

#include <QPointer>
#include <utility>

#include "controls/Struktureditoren.h"
#include "database/OffeneEditoren.h"
#include "platform/gui/Fensterliste.h"

namespace merix::Merixmodul {

namespace {

using Schluessel = Editorregister::Schluessel;

// The number of a request as a key of the same kind as the one an editor
// holds; nothing when an id kind is asked with text that is no id.
std::optional<Schluessel> AlsSchluessel(const QString& nummer, const Schluessel& gehalten) {
    if (!std::holds_alternative<qint64>(gehalten)) return Schluessel(nummer);
    bool ok = false;
    const qint64 id = nummer.trimmed().toLongLong(&ok);
    if (ok) return Schluessel(id);
    // Offers and articles keep unsigned ids in the same 64 bits.
    const quint64 ohneVorzeichen = nummer.trimmed().toULongLong(&ok);
    if (ok) return Schluessel(static_cast<qint64>(ohneVorzeichen));
    return std::nullopt;
}

}  // namespace

OffeneEditoren::Schliessanfrage EditorklasseRegistrieren(
    Editorart art, std::function<std::optional<Schluessel>(Fenster* fenster)> schluesselVon,
    std::function<Fenster*(const Schluessel& schluessel, bool duplikat)> erzeugen,
    std::function<Fenster*(quint64 angebotsID)> ausAngebot) {
    OffeneEditoren::Schliessanfrage anfrage = [schluesselVon](const QString& nummer) {
        for (Fenster* fenster : Fensterliste::Alle()) {
            const std::optional<Schluessel> gehalten = schluesselVon(fenster);
            if (!gehalten) continue;
            const std::optional<Schluessel> gesucht = AlsSchluessel(nummer, *gehalten);
            if (!gesucht || !Editorregister::Gleich(*gehalten, *gesucht)) continue;
            const QPointer<Fenster> editor(fenster);
            const bool geschlossen = editor->Schliessen();
            if (auto* struktureditor = qobject_cast<Struktureditoren*>(editor.data()))
                return struktureditor->LetzteSchliessantwort();
            return geschlossen ? Schliessantwort::Geschlossen : Schliessantwort::WeiterBearbeiten;
        }
        return Schliessantwort::KeinEditor;
    };
    OffeneEditoren::Registrieren(art, anfrage);
    Editorregister::Registrieren(
        art, {std::move(schluesselVon), std::move(erzeugen), std::move(ausAngebot)});
    return anfrage;
}

}  // namespace merix::Merixmodul
