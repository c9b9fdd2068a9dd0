#pragma once

#include <QString>

#include "lists/Listenkonfiguration.h"
#include "records/Auftragsbedingungen.h"

// The configurations that the offer, order, invoice and customer list windows
// give their SQL list: main table and key, joins, fixed condition, the known
// fields with their headings, the filter captions, the default columns and
// the prefix of the list's stored settings.
namespace merix::Dokumentlisten {

// The order list's fixed condition while it shows only the current orders.
using Merixmodul::kNurAktuelleAuftraege;

void Angebotsliste(Listenkonfiguration& k);
void Auftragsliste(Listenkonfiguration& k);
void Rechnungsliste(Listenkonfiguration& k);
void Kundenliste(Listenkonfiguration& k);

}  // namespace merix::Dokumentlisten
