#pragma once

#include <QString>

class QWidget;

namespace merix {
class Textfeld;
}

// The key filter that every date and time field shares.
namespace merix::Datumseingabe {

// Return, line feed and Escape take the keyboard focus from the window, so
// that the field reads what was typed; they are swallowed like every key that
// is neither a digit, one of the field's own characters, nor Backspace, Left,
// Right, Up, Delete or Tab. True swallows the key.
bool TasteSchlucken(const QString& key, const QString& eigeneZeichen, QWidget* fenster);

// Selects the field's whole text, so that typing replaces it.
void AllesWaehlen(Textfeld& feld);

// Brings in the pictures of the date and time buttons ("Kalender.png",
// "Uhr.png") before the first button asks for them.
void BilderEinbinden();

}  // namespace merix::Datumseingabe
