#pragma once

#include <QString>
#include <functional>

#include "documents/PDFfontClass.h"
#include "platform/Dictionary.h"

// The host fonts that the PDF output can embed: by family for the font menu,
// and the family of every PostScript name. Start-up only marks them to be
// read; the first use reads them, since enumerating every installed face costs
// as much as the rest of the start and most runs never need them.
namespace merix::PDFfontModul {

// `leser` fills the catalogue at its first use from now on (through either
// accessor below); an empty one drops a read still pending.
void Vormerken(std::function<void()> leser);
// Runs the pending read, if any.
void Bereitstellen();
// Whether a read is pending.
bool Vorgemerkt();

// Family name to family, in the order the families were reported.
Dictionary<PDFfontClass>& PDFfontDict();
// PostScript name to family name; only grows while the program runs.
Dictionary<QString>& PSNameZuFamilie();

// The catalogue's face that a stored font name stands for, so that a block
// shows and keeps a face the menu offers: the name itself when listed; for a
// family's name its regular face; else the standard text face. Empty when
// the catalogue lists none of these (the block then prints in the standard
// face without a name).
QString Katalogschnitt(const QString& name);

// Records one reported face. A face that may not be embedded is left out, so
// that no font chooser offers a font the writer cannot embed.
void SchriftAufnehmen(const QString& familie, const QString& psName, bool einbettbar);

// Replaces the family catalogue with the host fonts: only those of the font
// folder when one is given, else the system's.
void SchriftenAufzaehlen(const QString& schriftenordner);

}  // namespace merix::PDFfontModul
