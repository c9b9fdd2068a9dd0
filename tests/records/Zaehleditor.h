#pragma once

#include <functional>
#include <vector>

#include "records/Editorrueckmeldung.h"

namespace merix::test {

// The editor window as a record sees it: counts the calls and, like the real
// one, asks the record for its state each time.
class Zaehleditor : public Editorrueckmeldung {
  public:
    void CheckChanged() override {
        ++Aufrufe;
        if (Zustand) Gesehen.push_back(Zustand());
    }
    void Statusaenderung(bool) override {}

    int Aufrufe = 0;
    std::function<bool()> Zustand;
    std::vector<bool> Gesehen;
};

}  // namespace merix::test
