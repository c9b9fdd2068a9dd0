#include "lists/gui/Listenfenster.h"

#include "lists/gui/AktAuftragslistenfenster.h"
#include "lists/gui/Angebotslistenfenster.h"
#include "lists/gui/Kundenlistenfenster.h"
#include "lists/gui/Rechnungslistenfenster.h"
#include "lists/gui/ccSQLMainliste.h"
#include "platform/gui/Fensterregister.h"

namespace merix::Merixmodul {

namespace {

// Unopened: the application opens the window itself and keeps it.
template <class T, ccSQLMainliste* (T::*Liste)() const>
void Eintragen(const char* klasse) {
    Fensterregister::Registrieren(
        QString::fromUtf8(klasse),
        [](const QString& prefsname) -> Fenster* { return new T(prefsname); },
        [](Fenster* fenster) {
            if (auto* listenfenster = qobject_cast<T*>(fenster))
                (listenfenster->*Liste)()->BuildQuery();
        });
}

}  // namespace

void ListenfensterRegistrieren() {
    Eintragen<Angebotslistenfenster, &Angebotslistenfenster::Angebotsliste>(
        Fensterregister::kAngebotslistenfenster);
    Eintragen<AktAuftragslistenfenster, &AktAuftragslistenfenster::Auftragsliste>(
        Fensterregister::kAktAuftragslistenfenster);
    Eintragen<Rechnungslistenfenster, &Rechnungslistenfenster::Rechnungsliste>(
        Fensterregister::kRechnungslistenfenster);
    Eintragen<Kundenlistenfenster, &Kundenlistenfenster::Kundenliste>(
        Fensterregister::kKundenlistenfenster);
}

}  // namespace merix::Merixmodul
