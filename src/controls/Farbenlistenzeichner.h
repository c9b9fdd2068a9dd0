#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace merix {
class Zeichnung;
}

// The cells that the ink lists (digital-press and offset inks) paint
// themselves: the base colour as its letter in that colour, and a yes-or-no
// flag as a picture.
namespace merix::Farbenlistenzeichner {

// "C", "M", "Y" and "K", letter case aside, in their printing colour; any
// other text (a spot colour "S", nothing) grey.
QColor Grundfarbe(const QString& buchstabe);

// The letter bold in its colour on one line, at x 5 and on the baseline the
// list's font size + 2, in the list's font.
void GrundfarbeZeichnen(Zeichnung& g, const QString& buchstabe, const QFont& listenschrift);

// The check picture for "true" (letter case aside), the cross for anything
// else, at 3, 3 in its own size.
void WahrheitZeichnen(Zeichnung& g, const QString& text);

}  // namespace merix::Farbenlistenzeichner
