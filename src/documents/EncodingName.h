#pragma once

#include <QString>

namespace merix {

class Textkodierung;

// The name under which the export dialog offers a text encoding: a fixed
// English text by base, and for some bases by variant or (Unicode) by
// format. The names are shown as they always were, misspellings included,
// since users know their entries by them. An encoding the table does not know
// is "Unknown Encoding", and the dialog leaves every encoding of that name out.
QString EncodingName(int base, int variant, int format);
QString EncodingName(const Textkodierung& kodierung);

}  // namespace merix
