#pragma once

#include <QString>

#include "documents/PDFfontClass.h"
#include "platform/Dictionary.h"

// The host fonts that the PDF output can embed, found once at start-up: by
// family for the font menu, and the family of every PostScript name.
namespace merix::PDFfontModul {

// Family name to family, in the order the families were reported.
Dictionary<PDFfontClass>& PDFfontDict();
// PostScript name to family name; only grows while the program runs.
Dictionary<QString>& PSNameZuFamilie();

// Records one reported face. A face that may not be embedded is left out, so
// that no font chooser offers a font the writer cannot embed.
void SchriftAufnehmen(const QString& familie, const QString& psName, bool einbettbar);

// Replaces the family catalogue with the host fonts: only those of the font
// folder when one is given, else the system's.
void SchriftenAufzaehlen(const QString& schriftenordner);

}  // namespace merix::PDFfontModul
