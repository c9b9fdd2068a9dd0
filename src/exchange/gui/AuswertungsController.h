#pragma once

#include <QString>
#include <atomic>

#include "exchange/Auswertungslauf.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Steuerelementfeld.h"

class QThread;

namespace merix {

class AutoProgressBar;
class Beschriftung;
class Druckknopf;
class Kontrollkaestchen;
class Optionsfeld;
class Popupmenue;

// The window from which the user writes the sales evaluation of one month,
// quarter or year. "Ausgabe" asks for the file and runs the report on a
// thread of its own with a connection of its own; the bar shows the invoices
// done, the button waits until the run ends. A written report shows its
// folder and closes the window; closing the window during a run stops it and
// drops its file. Several such windows may run at once; the window keeps
// nothing between two uses.
class AuswertungsController : public Fenster {
    Q_OBJECT
  public:
    AuswertungsController();
    ~AuswertungsController() override;

    Popupmenue* pmBerechnungsjahr;
    Steuerelementfeld<Beschriftung> stBeschriftung{QStringLiteral("stBeschriftung")};
    Popupmenue* pmBerechnungszeitraum;
    Kontrollkaestchen* cbKumulativ;
    Popupmenue* pmBerechnungsziel;
    Druckknopf* pbAusgabe;
    AutoProgressBar* APB;
    // Neither is shown: every run writes the workbook ("Tabelle").
    Steuerelementfeld<Optionsfeld> rbAusgabetyp{QStringLiteral("rbAusgabetyp")};

    // The invoices of the running report done so far.
    std::atomic<qint64> Procount{0};

    // True while a report runs.
    bool Laeuft() const { return mThread != nullptr; }
    // The choices the window shows, as a run takes them.
    Auswertungszeitraum Zeitraum() const;

  protected:
    void Event_Close() override;

  private:
    void pmBerechnungsjahr_Open();
    void pmBerechnungszeitraum_Open();
    void pmBerechnungszeitraum_Change();
    void pmBerechnungsziel_Change();
    void pbAusgabe_Action();
    qint64 APB_Update() const { return Procount.load(); }
    void Ausgabethread_Run();
    void Ausgabethread_Fertig(const Auswertungsergebnis& ergebnis, const QString& ziel);
    // Selects the previous year (or the only one) or the current year, the
    // last row.
    void JahrWaehlen(bool vorjahr);
    void Anhalten();

    QThread* mThread = nullptr;
    std::atomic<bool> mAbbrechen{false};
};

namespace Merixmodul {

// Makes the evaluations window known to the menu command "Auswertungen...":
// each command opens a new one.
void AuswertungenRegistrieren();

}  // namespace Merixmodul

}  // namespace merix
