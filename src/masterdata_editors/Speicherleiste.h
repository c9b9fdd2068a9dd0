#pragma once

#include <QString>

class QWidget;

namespace merix {

class Bevelknopf;
class Helpbutton;

// The strip along the top of the press and ink editors: "Speichern" at its
// left end, disabled until the record has changes, and "Hilfe" at its right
// end; neither takes the focus, so pressing one ends no edit.
struct Speicherleiste {
    QWidget* Rectangle1 = nullptr;
    Bevelknopf* bbSichern1 = nullptr;
    Helpbutton* HilfeButton = nullptr;
};

// The strip at `left` in the window, `breite` wide and 23 high.
Speicherleiste SpeicherleisteAnlegen(QWidget& fenster, int left, int breite);

// The explanation below the editors' question before unsaved changes go.
QString Speicherfrageerklaerung();

// What the editors do as they close: the focus taken away, so that a value
// still being typed reaches the record, then the pending work committed; a
// commit that fails is reported.
void SchliessenFestschreiben(QWidget& fenster);

}  // namespace merix
