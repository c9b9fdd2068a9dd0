/*
 * Keeps one process-wide handling in a function-local static, which Installieren overwrites and
 * Installierte copies out.
 */
#include "platform/Ausnahmebehandlung.h"

#include <utility>

namespace merix::Ausnahmebehandlung {

namespace {

Behandlung& Slot() {
    static Behandlung behandlung;
    return behandlung;
}

}  // namespace

void Installieren(Behandlung behandlung) {
    Slot() = std::move(behandlung);
}

Behandlung Installierte() {
    return Slot();
}

}  // namespace merix::Ausnahmebehandlung
