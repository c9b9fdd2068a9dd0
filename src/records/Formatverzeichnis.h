#pragma once

#include <QString>
#include <memory>

#include "platform/Dictionary.h"
#include "records/Formatklasse.h"

// The sheet formats of the open client as the start-up loads them: what
// naming a size and the paper editor's format menu need. The directory holds
// records, so it lives here and not with the other start-up loads in
// database/, which never sees a record.
namespace merix::Merixmodul {

// Reloads the formats, by name (letter case ignored), in the order of their
// names; of two formats with the same name the later one stays. A row with id
// 0 is no format.
void FormateLaden();
// Empty until the first load.
const Dictionary<std::shared_ptr<const Formatklasse>>& Formatverzeichnis();

// The name of the format of this size (width and height equal exactly), else
// of the format of the turned size, else the size as text in the regional
// number form: "210,0 x 297,0 mm".
QString Formatbeschreibung(double breite, double hoehe);

}  // namespace merix::Merixmodul
