#pragma once

#include <memory>

#include "documents/PDFfontClass.h"
#include "platform/Dictionary.h"

namespace merix {
class Menueeintrag;
}

// The font menu from which every font chooser picks a PostScript name: one
// item per family, a family of several faces as a submenu. A selectable item
// is named "Schriftschnitt" and carries the PostScript name in its Tag; a
// family of several faces is named "Schriftfamilie".
namespace merix::PDFfontModul {

// The menu of the whole program; nullptr until SchriftenlisteEinlesen ran
// (a pending read runs now).
Menueeintrag* Schriftenmenue();

// Reads the host fonts (of the font folder when one is set) into the
// catalogue and builds the menu.
void SchriftenlisteEinlesen();
// Lets the first use of the catalogue or the menu run SchriftenlisteEinlesen;
// start-up does this once per program run.
void SchriftenlisteVormerken();

// Makes the menu the program's in place of the one read from the fonts (a
// test's own families); it lives as long as the application or until the next
// one replaces it, and a pending read no longer runs. nullptr leaves the
// program without a menu.
void SchriftenmenueSetzen(std::unique_ptr<Menueeintrag> menue);

// The menu "Schriftart" for the families, in their order.
std::unique_ptr<Menueeintrag> SchriftenmenueAufbauen(const Dictionary<PDFfontClass>& familien);

}  // namespace merix::PDFfontModul
