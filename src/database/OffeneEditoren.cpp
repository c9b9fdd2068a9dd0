/*
 * Keeps at most one close request per editor kind in a shared map; Registrieren fills it, and
 * Schliessen passes a record number to the matching request.
 */
#include "database/OffeneEditoren.h"

#include <map>
#include <utility>

namespace merix::Merixmodul {

namespace {

std::map<Editorart, OffeneEditoren::Schliessanfrage>& Anfragen() {
    // Built on first use, so registering works even during static initialisation.
    static std::map<Editorart, OffeneEditoren::Schliessanfrage> anfragen;
    return anfragen;
}

}  // namespace

void OffeneEditoren::Registrieren(Editorart art, Schliessanfrage anfrage) {
    // Empty functions are never stored, because calling one in Schliessen would throw
    // std::bad_function_call.
    if (anfrage)
        Anfragen()[art] = std::move(anfrage);
    else
        Anfragen().erase(art);
}

Schliessantwort OffeneEditoren::Schliessen(Editorart art, const QString& nummer) {
    const auto gefunden = Anfragen().find(art);
    if (gefunden == Anfragen().end()) return Schliessantwort::KeinEditor;
    // A copy: the editor that closes may register anew while it answers.
    const Schliessanfrage anfrage = gefunden->second;
    return anfrage(nummer);
}

}  // namespace merix::Merixmodul
