#pragma once

#include <QString>

#include "platform/gui/Steuerelementfeld.h"

class QWidget;

namespace merix {

class Beschriftung;
class Bevelknopf;
class Textfeld;

// A label of the settings window, 20 pixels high at left, top, taken into
// its one label array under the index, so that every page's labels answer
// to the one name "stBeschriftung".
Beschriftung* Einstellungsbeschriftung(Steuerelementfeld<Beschriftung>& beschriftungen,
                                       QWidget* eltern, int index, const QString& text, int left,
                                       int top, int width);

// A button that shows the font stored under the key and offers the font menu
// when pressed.
Bevelknopf* Schriftknopf(QWidget* eltern, const char* name, const char* schluessel);

// Binds the field to the text stored under the key: loaded when its window
// opens, stored as typed when it closes.
void Texteinstellung(Textfeld& feld, const char* schluessel, const QString& vorgabe = {});

// A field of the kind (PrefIntegerEF, PrefDoubleEF) that edits the number
// stored under the key, shown in the format; placed by the caller.
template <typename Zahlenfeld>
Zahlenfeld* Zahleneinstellung(QWidget* eltern, const char* name, const char* schluessel,
                              decltype(Zahlenfeld::Default) vorgabe, const char* format) {
    auto* feld = new Zahlenfeld(eltern);
    feld->SetName(QString::fromLatin1(name));
    feld->Prefname = QString::fromLatin1(schluessel);
    feld->Default = vorgabe;
    feld->MyFormat = QString::fromUtf8(format);
    return feld;
}

// Asks whether to delete a row of a page's list for good, with "Behalten" as
// the default so that Return and Escape keep it: true only for "Löschen".
bool EndgueltigLoeschen(const QString& titel, const QString& meldung, const QString& erklaerung);

}  // namespace merix
