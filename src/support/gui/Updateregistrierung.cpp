/*
 * Connects the update engine to the rest of the program. The engine gets a callback that fills and
 * shows the update window for an offer, and two named services let other code start the engine or
 * ask for a check without knowing it.
 */
#include "support/gui/Updateregistrierung.h"

#include "platform/Versionsangaben.h"
#include "platform/gui/Anwendungsobjekt.h"
#include "platform/gui/Fensterregister.h"
#include "support/UpdaterEngine.h"
#include "support/gui/UpdateWindow.h"

namespace merix {

QString AnwendungsnameAus(const Versionsangaben& version) {
    const qsizetype stelle = version.LongVersion.indexOf(QLatin1String(" Version"));
    // indexOf gives -1 without the marker and 0 with nothing before it; both lead to an empty
    // name.
    return stelle > 0 ? version.LongVersion.left(stelle) : QString();
}

void UpdateRegistrieren() {
    UpdaterEngine::UpdatefensterInstallieren([](const UpdaterEngine::Updateangebot& angebot) {
        UpdateWindow::Holen()->Init(angebot.Version, angebot.ReleaseNotes, angebot.Installer,
                                    angebot.Laenge, angebot.Pruefsumme, angebot.AppName);
    });
    Fensterregister::DienstRegistrieren(QString::fromUtf8(Fensterregister::kUpdaterInitialize), [] {
        const Anwendungsobjekt* anwendung = Anwendungsobjekt::Instanz();
        // Looked up when the service runs, not at registration; with no application object, name
        // and version stay empty.
        const Versionsangaben version = anwendung ? anwendung->Version() : Versionsangaben();
        UpdaterEngine::Initialize(UpdaterEngine::StandardFeedURL(), AnwendungsnameAus(version),
                                  version.ShortVersion);
    });
    Fensterregister::DienstRegistrieren(QString::fromUtf8(Fensterregister::kUpdateCheckNow),
                                        [] { UpdaterEngine::CheckNow(); });
}

}  // namespace merix
