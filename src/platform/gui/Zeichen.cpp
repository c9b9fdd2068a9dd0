/*
 * Both functions walk from the start, taking a surrogate pair as one step, and stop at the text's
 * end: in "a", emoji, "b", 2 characters are 3 units.
 */
#include "platform/gui/Zeichen.h"

namespace merix::Zeichen {

int Einheiten(const QString& text, int zeichen) {
    int einheit = 0;
    for (int i = 0; i < zeichen && einheit < text.size(); ++i)
        einheit += (text.at(einheit).isHighSurrogate() && einheit + 1 < text.size()) ? 2 : 1;
    return einheit;
}

int Zeichenzahl(const QString& text, int einheiten) {
    int zeichen = 0;
    for (int i = 0; i < einheiten && i < text.size(); ++i, ++zeichen)
        if (text.at(i).isHighSurrogate() && i + 1 < text.size()) ++i;
    return zeichen;
}

}  // namespace merix::Zeichen
