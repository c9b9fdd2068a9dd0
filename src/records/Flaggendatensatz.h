#pragma once

#include <QString>

#include "records/DatabaseObjectInterface.h"

namespace merix {

class Editorrueckmeldung;

// A record whose changes are tracked by one flag alone: it keeps no copies of
// its loaded values. Each setter stores a value only when it differs (codes
// and descriptions without regard to letter case, names character for
// character, numbers when one is less than the other) and then raises the
// flag; every flip of the flag is told to the editor.
class Flaggendatensatz : public DatabaseObjectInterface {
  public:
    // The window that edits the record; not owned, cleared by the window,
    // none when a costing holds the record.
    Editorrueckmeldung* MeinEditor = nullptr;

    bool Changed() const override { return mGeaendert; }
    bool Geaendert() const override { return mGeaendert; }
    void SetGeaendert(bool value) override;

  protected:
    explicit Flaggendatensatz(Editorrueckmeldung* editor) : MeinEditor(editor) {}

    void Setzen(QString& feld, const QString& value);
    // For names: a user who corrects "cyan" to "Cyan" expects it stored.
    void SetzenGenau(QString& feld, const QString& value);
    template <typename T>
    void Setzen(T& feld, T value) {
        if (!(feld < value || value < feld)) return;
        feld = value;
        SetGeaendert(true);
    }

  private:
    bool mGeaendert = false;
};

}  // namespace merix
