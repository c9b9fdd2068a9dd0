/*
 * Counts the units of work open on the current thread and reports a writing statement's text to
 * the installed function only while that count is zero.
 */
#include "platform/Einheitspruefung.h"

#include <utility>

namespace merix::Einheitspruefung {

namespace {

thread_local int tOffen = 0;
thread_local std::function<void(const QString&)> tVerstoss;

}  // namespace

void Betreten() {
    ++tOffen;
}

void Verlassen() {
    --tOffen;
}

void TransaktionOeffnet(const char* anweisung) {
    if (tOffen == 0 && tVerstoss) tVerstoss(QString::fromUtf8(anweisung));
}

void Setzen(std::function<void(const QString&)> verstoss) {
    tVerstoss = std::move(verstoss);
}

}  // namespace merix::Einheitspruefung
