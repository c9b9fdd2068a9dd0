#pragma once

#include <QString>
#include <QtGlobal>

namespace merix::Merixmodul {

// The postal address block of a contact person with its customer, one line
// each: the customer's salutation, company and addition (each only when not
// empty), the person's name line (salutation, title, first and last name
// joined by single blanks; only when one of them is set), the street (always,
// also when empty) and postcode and town. No line end follows the last line.
// The values are copied as stored: a value of blanks counts as set. Empty when
// the contact or its customer does not exist.
QString Anschriftstext(quint64 apid);

// The line by which lists and pickers show a customer: the company name as
// it is, also when it holds blanks only; without one the contact's last name,
// followed by ", " and the first name when there is one ("Lindner, Petra").
QString Kundenanzeige(const QString& firma, const QString& zuname, const QString& vorname);

// Recomputes the customer's display name (column KnAnzeige) from its company
// name or, without one, from its main contact ("Lindner, Petra"), and writes
// it. Not committed: the change goes with the caller's unit of work.
void KundenanzeigeAktualisieren(const QString& kundennummer);

}  // namespace merix::Merixmodul
