#pragma once

namespace merix::Merixmodul {

// The kinds of record that are edited in a window of their own, one window
// per stored record. The openers and the cascaded deletes name editors by it.
enum class Editorart {
    Angebot,
    AktAuftrag,
    Kunde,
    Rechnung,
    Artikel,
    Maschine,        // toner machines
    Indigo,          // digital presses
    Offsetmaschine,  // offset presses
    Lfp,             // large-format printers
};

}  // namespace merix::Merixmodul
