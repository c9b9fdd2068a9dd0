#pragma once

namespace merix {

// What a record tells the editor window that shows it, without knowing the
// window: that its changed state may have moved, and that its status (such
// as an offer's acceptance) changed. The editor base implements it.
//
// A record holds its editor as a plain pointer it does not own; the editor
// hands itself over when it opens and clears the pointer when it closes, so a
// record that outlives its window never calls a closed one.
class Editorrueckmeldung {
  public:
    virtual ~Editorrueckmeldung() = default;

    // The record's changed flag may differ from what the window shows.
    virtual void CheckChanged() = 0;
    virtual void Statusaenderung(bool status) = 0;

  protected:
    Editorrueckmeldung() = default;
    Editorrueckmeldung(const Editorrueckmeldung&) = default;
    Editorrueckmeldung& operator=(const Editorrueckmeldung&) = default;
};

}  // namespace merix
