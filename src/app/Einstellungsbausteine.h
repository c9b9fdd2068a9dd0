#pragma once

#include <QString>

#include "platform/gui/Steuerelementfeld.h"

class QWidget;

namespace merix {

class Beschriftung;
class Bevelknopf;

// A label of the settings window, 20 pixels high at left, top, taken into
// its one label array under the index, so that every page's labels answer
// to the one name "stBeschriftung".
Beschriftung* Einstellungsbeschriftung(Steuerelementfeld<Beschriftung>& beschriftungen,
                                       QWidget* eltern, int index, const QString& text, int left,
                                       int top, int width);

// A button that shows the font stored under the key and offers the font menu
// when pressed.
Bevelknopf* Schriftknopf(QWidget* eltern, const char* name, const char* schluessel);

// Asks whether to delete a row of a page's list for good, with "Behalten" as
// the default so that Return and Escape keep it: true only for "Löschen".
bool EndgueltigLoeschen(const QString& titel, const QString& meldung, const QString& erklaerung);

}  // namespace merix
