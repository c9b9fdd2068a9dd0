#pragma once

#include <QString>

namespace merix {

// The last step the program noted (a window activated, a stage of opening
// the settings), so that a fault report can say where the user was. Written
// and read on the event loop only.
QString LetzteAktion();
void LetzteAktionSetzen(const QString& aktion);

}  // namespace merix
