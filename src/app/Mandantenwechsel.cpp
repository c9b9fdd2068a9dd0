#include "app/Mandantenwechsel.h"

#include <QPointer>
#include <QString>
#include <iterator>

#include "app/App.h"
#include "controls/Kalkulationsmenuepunkt.h"
#include "database/Dokumentablage.h"
#include "database/Mandantendateipruefung.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Anwendungsobjekt.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Fensterliste.h"
#include "preferences/Prefs.h"

namespace merix::Merixmodul {

namespace {

struct Listenfenster {
    const char* Schluessel;
    QPointer<Fenster> App::*Eigenschaft;
};

// In the order the settings are written.
const Listenfenster kListen[] = {
    {"Artikellistewargeoeffnet", &App::Artikelliste},
    {"Auftragslistewargeoeffnet", &App::AktAuftragsliste},
    {"Angebotslistewargeoeffnet", &App::Angebotsliste},
    {"Kundenlistewargeoeffnet", &App::Kundenliste},
    {"Rechnungslistewargeoeffnet", &App::Rechnungsliste},
};

struct Kalkulationsart {
    const char* Art;  // as the costing menu items name it
    const char* Schluessel;
};

// In the order a window's class is tested and the settings are written.
const Kalkulationsart kKalkulationen[] = {
    {"Toner", "GeoeffneteMaschinenkalkulationen"},
    {"LFP", "GeoeffneteLfpKalkulationen"},
    {"Indigo", "GeoeffneteIndigoKalkulationen"},
    {"Offset", "GeoeffneteOffsetKalkulationen"},
};
constexpr int kKalkulationsarten = int(std::size(kKalkulationen));

}  // namespace

void FensterkonstellationSichern() {
    if (!Datenbank()) return;

    // Every value is a unit of work of its own, committed as it is stored:
    // nothing of this is left pending, and what else the connection may hold
    // was begun elsewhere and is not ours to commit.
    const App* app = AppInstance();
    for (const Listenfenster& liste : kListen)
        Prefs::PrefSetBoolean(QString::fromLatin1(liste.Schluessel), true, true,
                              app && Fenster::IstOffen(app->*liste.Eigenschaft));

    QString ids[kKalkulationsarten];
    for (Fenster* fenster : Fensterliste::Alle()) {
        for (int art = 0; art < kKalkulationsarten; ++art) {
            const auto* fensterart =
                Kalkulationsmenuepunkt::FensterartVon(QString::fromLatin1(kKalkulationen[art].Art));
            if (!fensterart || !fensterart->MaschinenID) continue;
            const std::optional<qint64> id = fensterart->MaschinenID(fenster);
            if (!id) continue;
            if (!ids[art].isEmpty()) ids[art] += u'\r';
            ids[art] += QString::number(*id);
            break;
        }
    }
    for (int art = 0; art < kKalkulationsarten; ++art)
        Prefs::PrefSetString(QString::fromLatin1(kKalkulationen[art].Schluessel), true, true,
                             ids[art]);
}

bool MandantWechseln(qint64 index) {
    // The question of an editor with unsaved changes comes once: "Weiter
    // bearbeiten" means the user wants to stay, so the switch (or the quit)
    // ends there instead of asking again until the user gives in.
    const Anwendungsobjekt* anwendung = Anwendungsobjekt::Instanz();
    if (!Fensterliste::AlleSchliessen(anwendung && anwendung->BeendenLaeuft())) return false;
    DatenbankSauberSchliessen();
    Prefs::PrefSetClient(index);
    // The storage folder is a setting of the client being left.
    AblageOrdnerVergessen();
    return true;
}

}  // namespace merix::Merixmodul
