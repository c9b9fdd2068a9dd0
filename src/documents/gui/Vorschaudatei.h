#pragma once

#include <QString>

namespace merix::Merixmodul {

// A new, empty PDF file for a test page or preview, in one folder of the
// program's that is removed with it at the end of the run (the viewer holds
// the files open until then); empty when none could be made.
QString NeueVorschaudatei();

}  // namespace merix::Merixmodul
