/*
 * Makes the backup and restore dialog available in the window register and gives each new dialog a
 * callback that opens the current client again.
 */
#include "app/Austauschregistrierung.h"

#include "app/Mandantenwechsel.h"
#include "app/Startbildschirm.h"
#include "exchange/gui/BackupRestoreDialog.h"
#include "platform/gui/Fensterregister.h"
#include "preferences/Prefs.h"

namespace merix::Merixmodul {

void AustauschRegistrieren() {
    Fensterregister::Registrieren(QString::fromUtf8(Fensterregister::kBackupRestoreDialog),
                                  [](const QString&) -> Fenster* {
                                      auto* dialog = new BackupRestoreDialog;
                                      dialog->MandantNeuOeffnen = [] {
                                          // The start screen step runs only when the switch
                                          // reports success; after a failed switch the callback
                                          // does nothing more.
                                          if (MandantWechseln(Prefs::AktuellerMandantenIndex()))
                                              StartscreenUndZeichensatz();
                                      };
                                      return dialog;
                                  });
}

}  // namespace merix::Merixmodul
