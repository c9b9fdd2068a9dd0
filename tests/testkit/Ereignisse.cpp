/*
 * Drains the Qt event queue in three rounds, because handling one event can post others.
 */
#include "testkit/Ereignisse.h"

#include <QCoreApplication>
#include <QEvent>

namespace merix::test {

void Abarbeiten() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace merix::test
