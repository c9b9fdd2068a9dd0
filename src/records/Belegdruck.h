#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include "documents/Dokumentausgabe.h"
#include "platform/Dictionary.h"

namespace merix {

class PositionsGruppenListenKlasse;

namespace Merixmodul {

// The documents a record prints reach the print road here: a record's
// CreatePDF only fills its print job (code, prefix, number, folder, its own
// variables, where the reference goes), so choosing the form, the question
// about an existing file and the reference are written once, in
// Dokumentausgabe, for every kind of document.

// The print variables of the document's contact person and of the customer
// that contact belongs to (by the contact's customer number, not the
// document's own); nothing for contact 0.
void AnsprechpartnerwerteSetzen(quint64 ansprechpartner, Dictionary<QVariant>& werte);

// Runs the print job with the groups of the list (none without a list).
QString BelegDrucken(Dokumentausgabe::Druckauftrag auftrag,
                     const PositionsGruppenListenKlasse* gruppen);

}  // namespace Merixmodul
}  // namespace merix
