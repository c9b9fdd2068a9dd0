#pragma once

#include <gtest/gtest.h>

#include "platform/Einheitspruefung.h"

namespace merix::test {

// While it lives, a write on this thread that opens a transaction outside
// every unit of work fails the running test and names the statement: such a
// write would be committed by whoever commits next, as part of work that is
// not its own. A test that writes rows itself while it lives does so in a
// `Transaktionsrahmen`.
class Einheitspflicht {
  public:
    Einheitspflicht() {
        Einheitspruefung::Setzen([](const QString& anweisung) {
            ADD_FAILURE() << "write outside a unit of work: " << anweisung.toStdString();
        });
    }
    ~Einheitspflicht() { Einheitspruefung::Setzen({}); }
    Einheitspflicht(const Einheitspflicht&) = delete;
    Einheitspflicht& operator=(const Einheitspflicht&) = delete;
};

}  // namespace merix::test
