/*
 * Runs pending Qt events inside the call, so timers and slots may re-enter the caller.
 */
#include "database/Ereignisschleife.h"

#include <QCoreApplication>

namespace merix::Merixmodul {

void EreignisseZulassen() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace merix::Merixmodul
