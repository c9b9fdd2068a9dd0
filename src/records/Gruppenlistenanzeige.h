#pragma once

namespace merix {

// The editor window that shows a document's position groups, as the group
// list sees it. The list holds it as a plain pointer it does not own; the
// editor hands itself over when it opens and clears the pointer when it
// closes.
class Gruppenlistenanzeige {
  public:
    virtual ~Gruppenlistenanzeige() = default;

    // Rebuilds the shown groups and the order value from the list; the list
    // calls it after every summing.
    virtual void Gruppenlistenfuellung() = 0;
    // The list is being destroyed while it still reports here: the window
    // forgets it. A window may outlive its document (the window's children
    // go after its own members), and must not reach the list then.
    virtual void Gruppenlisteentfernt() {}

  protected:
    Gruppenlistenanzeige() = default;
    Gruppenlistenanzeige(const Gruppenlistenanzeige&) = default;
    Gruppenlistenanzeige& operator=(const Gruppenlistenanzeige&) = default;
};

}  // namespace merix
