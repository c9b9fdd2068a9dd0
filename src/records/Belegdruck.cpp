/*
 * Adds contact and customer variables to the caller's dictionary, and gives a print job its
 * position groups before handing it to the shared print run.
 */
#include "records/Belegdruck.h"

#include <vector>

#include "records/Ansprechpartnerklasse.h"
#include "records/Gruppensatz.h"
#include "records/Kundenklasse.h"
#include "records/PositionsGruppenListenKlasse.h"

namespace merix::Merixmodul {

void AnsprechpartnerwerteSetzen(quint64 ansprechpartner, Dictionary<QVariant>& werte) {
    if (ansprechpartner == 0) return;
    const Ansprechpartnerklasse kontakt(ansprechpartner);
    kontakt.SetDictionaryValues(werte);
    Kundenklasse(kontakt.Kunde).SetDictionaryValues(werte);
}

QString BelegDrucken(Dokumentausgabe::Druckauftrag auftrag,
                     const PositionsGruppenListenKlasse* gruppen) {
    // The run reads the groups through these while it lays them out.
    const std::vector<Gruppensatz> saetze =
        gruppen ? Gruppensatz::Gruppensaetze(*gruppen) : std::vector<Gruppensatz>();
    // The job was passed by value, so the groups set here replace whatever it carried without
    // touching the caller's own job.
    auftrag.Gruppen = Gruppensatz::Satzgruppen(saetze);
    return Dokumentausgabe::Drucken(auftrag);
}

}  // namespace merix::Merixmodul
