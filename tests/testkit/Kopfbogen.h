#pragma once

#include <QString>

namespace merix::test {

// A one-page PDF with the text at its head, Base64-coded as the letterhead
// settings "Kopfbogenpdf0" and "Kopfbogenpdf1" hold it. Needs the fonts of a
// graphical test program.
QString KopfbogenEinstellung(const QString& text);

}  // namespace merix::test
