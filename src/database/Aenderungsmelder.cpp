/*
 * Makes the program's one change notifier on its first use.
 */
#include "database/Aenderungsmelder.h"

namespace merix::Merixmodul {

Aenderungsmelder& Aenderungsmelder::Instanz() {
    static Aenderungsmelder melder;
    return melder;
}

}  // namespace merix::Merixmodul
