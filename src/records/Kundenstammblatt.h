#pragma once

#include <QString>

namespace merix {
class Kundenklasse;
}

// The customer's data sheet: address, bank, payment terms, remarks, every
// contact with its numbers and the delivery addresses, as a paginated list
// PDF with the list header and footer lines of the settings.
namespace merix::Merixmodul {

// The name the save dialog proposes: the display line made fit to be a file
// name, and ".pdf".
QString Stammblattname(const Kundenklasse& kunde);

// Writes the sheet of the customer as it is held now (unsaved edits
// included) to the file. The old file stays until a complete new one takes
// its place; a failure has been told to the user and gives false.
bool StammblattSchreiben(const Kundenklasse& kunde, const QString& datei);

}  // namespace merix::Merixmodul
