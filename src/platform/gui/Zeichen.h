#pragma once

#include <QString>

// Positions in a text counted in characters, as the windows count them, and
// in the UTF-16 units Qt counts: they differ for characters beyond the basic
// plane (emoji, rare CJK), which take two units.
namespace merix::Zeichen {

int Einheiten(const QString& text, int zeichen);
int Zeichenzahl(const QString& text, int einheiten);

}  // namespace merix::Zeichen
