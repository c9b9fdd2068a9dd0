#pragma once

#include <functional>
#include <optional>

#include "database/Editorart.h"
#include "database/OffeneEditoren.h"
#include "database/gui/Editorregister.h"

namespace merix::Merixmodul {

// Registers an editor class for its kind of record: with the Editorregister,
// so that the openers find and make its windows, and with OffeneEditoren, so
// that a list window's new or duplicate button or a cascaded delete can have
// the open editor of a record close as the user would close it. A request
// names the record by its number; an id kind gets its id as decimal text.
// ausAngebot is the order editor's maker of a new order from an offer.
// Returns the close request it registered, for a kind whose request asks
// other editors as well.
OffeneEditoren::Schliessanfrage EditorklasseRegistrieren(
    Editorart art,
    std::function<std::optional<Editorregister::Schluessel>(Fenster* fenster)> schluesselVon,
    std::function<Fenster*(const Editorregister::Schluessel& schluessel, bool duplikat)> erzeugen,
    std::function<Fenster*(quint64 angebotsID)> ausAngebot = {});

}  // namespace merix::Merixmodul
