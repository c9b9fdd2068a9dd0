#pragma once

#include "lists/Listenkonfiguration.h"

namespace merix::bench {

// The offer list as its window configures it (the fields of its default
// columns), with its default columns still to be applied.
inline void AngebotslisteEinrichten(Listenkonfiguration& k) {
    k.Feldliste = QStringLiteral(
        "AngTitel|Angebote|String|Titel;AngNummer|Angebote|String|Angebotsnr.;AngAbgabe|"
        "Angebote|Datetime|Angebotsdatum;AngAuftrag|Angebote|Boolean|Auftrag?;AngLiefertermin|"
        "Angebote|Datetime|Liefertermin;KnNummer|Angebote|String|Kundennr.;KnAnzeige|Kunden|"
        "String|Kunde");
    k.Tabellenliste = QStringLiteral("Angebote|AngID");
    k.FromClause = QStringLiteral(
        " from Angebote left join Ansprechpartner on Angebote.APID=Ansprechpartner.APID left "
        "join Kunden on Ansprechpartner.KnNummer=Kunden.KnNummer");
    k.Standardbelegung = QStringLiteral(
        "AngTitel|4*||1;AngNummer|1*||1;AngAbgabe|2*|Shortdatetime|1;AngLiefertermin|2*|"
        "Shortdatetime|1;KnNummer|1*||1;KnAnzeige|3*||1;AngAuftrag|1*|Pict|1");
}

}  // namespace merix::bench
