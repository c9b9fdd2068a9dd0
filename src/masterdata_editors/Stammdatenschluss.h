#pragma once

#include <QString>

class QWidget;

namespace merix {

// The close of the machine, press and ink editors: the focused field hands
// its edit over first, then what the window left pending on the client
// database is committed; a failed commit is reported.
void StammdateneditorSchliessen(QWidget* fenster);

// The explanation under the closing question of these editors.
QString StammdatenVerwerfenErklaerung();

}  // namespace merix
