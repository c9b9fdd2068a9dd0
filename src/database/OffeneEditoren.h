#pragma once

#include <QString>
#include <functional>

#include "database/Editorart.h"

namespace merix::Merixmodul {

// How an editor answered the request to close.
enum class Schliessantwort {
    KeinEditor,        // no editor of the record is open
    Geschlossen,       // it had no unsaved changes and closed
    Gesichert,         // "Sichern": it saved its record and closed
    Verworfen,         // "Änderungen verwerfen": it closed without saving
    WeiterBearbeiten,  // "Weiter bearbeiten": it stays open
};

// The open record editors as the GUI-free layers see them. The windows
// register one request per kind of editor when they exist: it looks through
// the open windows for an editor of that kind whose record has the given
// number (letter case ignored), asks the first one found to close as if the
// user had closed it, and returns its answer.
class OffeneEditoren {
  public:
    using Schliessanfrage = std::function<Schliessantwort(const QString& nummer)>;

    // Replaces the request of this kind; an empty function removes it.
    static void Registrieren(Editorart art, Schliessanfrage anfrage);

    // KeinEditor while no request of this kind is registered.
    static Schliessantwort Schliessen(Editorart art, const QString& nummer);
};

}  // namespace merix::Merixmodul
