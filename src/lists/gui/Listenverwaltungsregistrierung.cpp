#include "lists/gui/Listenverwaltungsregistrierung.h"

#include "lists/gui/Filterverwaltung.h"
#include "lists/gui/Tabellenspaltenauswahl.h"
#include "lists/gui/ccFilterzeile.h"
#include "lists/gui/ccSQLMainliste.h"

namespace merix {

void ListenverwaltungRegistrieren() {
    ccSQLMainliste::SpaltenauswahlInstallieren(
        [](ccSQLMainliste& liste) { (new Tabellenspaltenauswahl(&liste))->ShowModal(); });
    // The row rebuilds its menu once the window has closed.
    ccFilterzeile::FilterverwaltungInstallieren(
        [](Filterzeilenwirt& liste) { (new Filterverwaltung(liste))->ShowModal(); });
}

}  // namespace merix
