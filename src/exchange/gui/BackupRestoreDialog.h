#pragma once

#include <functional>

#include "platform/gui/Fenster.h"
#include "platform/gui/Steuerelementfeld.h"

namespace merix {

class Beschriftung;
class Druckknopf;
class Fortschrittsbalken;

// The small modal window from which the user saves the whole client database
// into a backup file and restores it from one. It holds no data of its own:
// it is the frame around the two operations and lends them its two progress
// bars (tables, and rows of the current table). "Export" and "Import" carry
// the transfer file; they are made hidden and nothing shows them.
//
// A run works inside its button's handler and hands no event to the loop
// before it ends (the bars are repainted directly), so no click can close
// the window or start a second run under it, and no other window can write
// into half a restore.
class BackupRestoreDialog : public Fenster {
    Q_OBJECT
  public:
    BackupRestoreDialog();

    Steuerelementfeld<Fortschrittsbalken> probar{QStringLiteral("probar")};
    Steuerelementfeld<Beschriftung> stBeschriftung{QStringLiteral("stBeschriftung")};
    Druckknopf* pbFertig;
    Druckknopf* pbBackup;
    Druckknopf* pbRestore;
    Beschriftung* stTabellenname;
    Druckknopf* pbExport;
    Druckknopf* pbImport;

    // Opens the client again after a restore, as after a client switch, so
    // that no window and no base data of before are kept; the registration
    // sets it. The dialog itself is closed by it.
    std::function<void()> MandantNeuOeffnen;

    // The transfer file's export and import, hidden in the layout: nothing
    // shows the two buttons.
    virtual void pbExport_Action();
    virtual void pbImport_Action();

  protected:
    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;

  private:
    void pbFertig_Action();
    void pbBackup_Action();
    void pbRestore_Action();
    void BalkenVorbereiten();
    void BalkenVerbergen();
    // Closes every other window as a client switch does; false when one
    // refuses (an editor whose user keeps editing).
    bool AndereFensterSchliessen();

    bool mLaeuft = false;
};

}  // namespace merix
