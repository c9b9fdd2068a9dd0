#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "exchange/Datensicherung.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Steuerelementfeld.h"

class QThread;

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
// The backup and the restore run on a thread of their own with a connection
// of their own, so the window repaints and its bars move while they work;
// the window refuses to close and starts no second run until the run has
// ended. The restore closes every other window first and writes in one
// transaction of its connection, so nothing writes into half a restore and a
// failed one changes nothing.
class BackupRestoreDialog : public Fenster {
    Q_OBJECT
  public:
    BackupRestoreDialog();
    ~BackupRestoreDialog() override;

    // Whether a backup or a restore is running.
    bool Laeuft() const { return mLaeuft; }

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

    void SicherungFertig(const QString& pfad, const std::optional<QString>& fehler);
    void DateiGeprueft(const Datensicherung::Dateipruefung& pruefung);
    void WiederherstellungFertig(const Datensicherung::Einspielergebnis& ergebnis);
    // Waits for the thread of the run that has ended (or the dialog's end).
    void LaufBeenden();

    bool mLaeuft = false;
    // The thread a backup or a restore runs on.
    QThread* mLauf = nullptr;
};

}  // namespace merix
