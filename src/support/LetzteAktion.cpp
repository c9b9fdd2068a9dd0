/*
 * Keeps a single process-wide text: the setter overwrites it, the getter returns a copy.
 */
#include "support/LetzteAktion.h"

namespace merix {

namespace {
QString& Notiz() {
    static QString notiz;
    return notiz;
}
}  // namespace

QString LetzteAktion() {
    return Notiz();
}

void LetzteAktionSetzen(const QString& aktion) {
    Notiz() = aktion;
}

}  // namespace merix
