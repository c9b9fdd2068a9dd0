#pragma once

#include <QString>

#include "database/Wahrheitswerte.h"
#include "lists/Listenkonfiguration.h"

// The configurations that the offer, order, invoice and customer list windows
// give their SQL list: main table and key, joins, fixed condition, the known
// fields with their headings, the filter captions, the default columns and
// the prefix of the list's stored settings.
namespace merix::Dokumentlisten {

// The order list's fixed condition while it shows only the current orders,
// whichever spelling the file keeps the flag in.
inline const QString kNurAktuelleAuftraege =
    Merixmodul::Wahrheitsbedingung(QStringLiteral("AufAktuell"), true);

void Angebotsliste(Listenkonfiguration& k);
void Auftragsliste(Listenkonfiguration& k);
void Rechnungsliste(Listenkonfiguration& k);
void Kundenliste(Listenkonfiguration& k);

}  // namespace merix::Dokumentlisten
