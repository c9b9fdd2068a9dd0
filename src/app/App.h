#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "platform/Einzelinstanz.h"
#include "platform/gui/Anwendungsobjekt.h"
#include "platform/gui/Fenster.h"

namespace merix {

class EinheitenListenKlasse;
class MitarbeiterKlasse;

// The one application object: the version record, the shared menu bar, the
// state of the whole program (the windows it keeps once, the unit list and VAT
// rates of the current client, the single-instance lock) and the commands of
// the main menu that the active window does not answer itself.
//
// A window property that is empty or holds a closed window stands for no
// window (Fenster::IstOffen).
class App : public Anwendungsobjekt {
    Q_OBJECT

  public:
    // The new object is the running one (AppInstance) and uses MenuBar1.
    App();
    ~App() override;

    QPointer<Fenster> AktAuftragsliste;
    // Nobody signs in: stays empty for the whole run.
    std::shared_ptr<MitarbeiterKlasse> AktiverBenutzer;
    QPointer<Fenster> Angebotsliste;
    QPointer<Fenster> Artikelliste;
    QPointer<Fenster> EinheitenEditfenster;
    // The unit list of the open client, as the application values hold it.
    std::shared_ptr<EinheitenListenKlasse> Einheitenliste() const;
    QPointer<Fenster> Formateditfenster;
    // The program works on a local client database, never as a client of a
    // server.
    bool IsClient = false;
    QPointer<Fenster> Kundenliste;
    QPointer<Fenster> Maschinenliste;
    // The single-instance guard, held from the start to the quit.
    std::unique_ptr<Einzelinstanz> MyMutex;
    QPointer<Fenster> PapierEditfenster;
    QPointer<Fenster> Rechnungsliste;
    // The VAT rates of the open client, as the application values hold them.
    double ReduzierterSteuersatz() const;
    // No menu item opens a phone list: stays empty.
    QPointer<Fenster> Telefonliste;
    double Vollsteuersatz() const;
    QPointer<Fenster> Warengruppenfenster;

    // The name of the single-instance guard.
    static inline const QString kMutexName = QStringLiteral("QemMERIX");
    // Shown when the single-instance lock (%1) cannot be written.
    static inline const QString kSperreNichtSchreibbar = QStringLiteral(
        "MERIX kann die Sperrdatei „%1“ nicht anlegen und wird beendet.\n"
        "Bitte prüfen Sie, ob der Ordner beschreibbar ist.");
    // The captions of the items EditClear and FileQuit.
    static inline const QString kEditClear = QStringLiteral("Löschen");
    static inline const QString kFileQuit = QStringLiteral("Beenden");

    void Event_EnableMenuItems() override;

    // A fault that no code caught while an event was handled: its class name
    // and message. The bug reporter reports it and asks the user; true when
    // the program goes on, false when it is to end (with exit code 1).
    bool Event_UnhandledException(const QString& name, const QString& message);
    // The bug reporter's handling of such a fault, installed when it starts
    // (nullptr removes it). Until then the fault goes to the log and the user
    // is asked directly.
    using Fehlerbehandlung = std::function<bool(const QString& name, const QString& message)>;
    static void FehlerbehandlungInstallieren(Fehlerbehandlung behandlung);
    static inline const QString kFehlerfrage = QStringLiteral(
        "The application had an error. Do you want to quit or do you want to continue?");

    // Fills the costing submenu with one item per machine of the four machine
    // tables, sorted by name.
    void Maschinenlistenmenueaufbauen();
    // Opens again the costing windows that were open when this client was
    // last left.
    void LetzteKalkulationenOeffnen();

    // True once the program has quit (Close has run): a start-up that the
    // quit cut short goes no further.
    bool Beendet() const { return mBeendet; }

    // The menu commands, each named after its item.
    void BasiswerteEinheiten_Action();
    void BasiswerteFormate_Action();
    void BasiswerteIndigoFarben_Action();
    void BasiswerteNummernarten_Action();
    void BasiswerteOffsetFarben_Action();
    void BasiswertePapiere_Action();
    void BasiswerteVersandarten_Action();
    void BasiswerteWarengruppen_Action();
    void DateiAuswertungen_Action();
    void DateiDatensicherung_Action();
    void DateiEinstellungen_Action();
    void DateiSchliessen_Action();
    void DateiFensterzurücksetzen_Action();
    void FensterAllenachvornebringen_Action();
    void HilfeEntwicklungsVorschlag_Action();
    void HilfeFehlerreport_Action();
    void HilfeMERIXOnlineHilfe_Action();
    void HilfeSuchenachAktualisierungen_Action();
    void ImportierenKundendaten_Action();
    void ListenAdressen_Action();
    void ListenAngebote_Action();
    void ListenArtikel_Action();
    void ListenAuftraege_Action();
    void ListenObjekte_Action();
    void ListenRechnungen_Action();
    void Variablenformate_Action();
    void EinstellungenFensterliste_Action();

  protected:
    // The settings window opened last.
    QPointer<Fenster> Vorgabenfenster;

    void Event_Open() override;
    bool Event_CancelClose() override;
    void Event_Close() override;

  private:
    void BefehleRegistrieren();
    // Shows the open window of the property, or makes, opens and keeps a new
    // one of the class.
    void EinmalZeigen(QPointer<Fenster>& eigenschaft, const char* klasse,
                      const QString& argument = {});
    // Makes and opens a new window of the class on every call.
    Fenster* NeuOeffnen(const char* klasse, const QString& argument = {});

    bool mBeendet = false;
};

// The running application object.
App* AppInstance();

}  // namespace merix
