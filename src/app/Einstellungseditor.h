#pragma once

#include <QString>
#include <optional>

#include "app/Allgemeinesseite.h"
#include "app/Druckvorgabenseite.h"
#include "app/Gruppendarstellungsseite.h"
#include "app/KopfFussseite.h"
#include "app/Kundengruppenseite.h"
#include "app/Listenbereichseite.h"
#include "app/Listenformatseite.h"
#include "app/Mandantenseite.h"
#include "app/Nummernkreisseite.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Steuerelementfeld.h"

namespace merix {

class Beschriftung;
class Druckknopf;
class Helpbutton;
class Listenfeld;
class Seitenfeld;

// The program's defaults for the current client on one modal window: a page
// list on the left, one page shown at a time. Every page's controls are made
// with the window and close with it, shown or not, so a control that stores
// its setting on closing stores it even when its page was never looked at.
// Only "Fertig" closes the window.
//
// Being modal, it blocks every window but its own children, so whatever it
// opens is shown modally itself (the form and group display editors) or lent
// to it as a child while it is open (the variable palette).
class Einstellungseditor : public Fenster {
    Q_OBJECT
  public:
    Einstellungseditor();

    // The panel's pages; the list's row k shows page k + 1.
    enum Seite {
        kLeer,
        kNummernkreise,
        kDruckvorgaben,
        kFormularsatzspiegel,
        kGruppendarstellungen,
        kKopfUndFusszeilen,
        kListenAusgabeformate,
        kAllgemeines,
        kMandanten,
        kKundengruppen,
        kSeitenzahl
    };

    Listenfeld* lbMainSelection = nullptr;
    Seitenfeld* ppMainSelection = nullptr;
    Helpbutton* HilfeButton = nullptr;
    Druckknopf* pbFertig = nullptr;
    // The labels of every page, in one control array.
    Steuerelementfeld<Beschriftung> stBeschriftung{QStringLiteral("stBeschriftung")};

    // The pages, made with the window once its page list exists. They live
    // as long as the window's own fields, so that a handler a control raises
    // while the window closes finds its page.
    std::optional<Nummernkreisseite> Nummern;
    std::optional<Druckvorgabenseite> Druckvorgaben;
    std::optional<Listenbereichseite> Listenbereich;
    std::optional<Gruppendarstellungsseite> Gruppen;
    std::optional<KopfFussseite> KopfFuss;
    std::optional<Listenformatseite> Listenformate;
    std::optional<Allgemeinesseite> Allgemeines;
    std::optional<Mandantenseite> Mandanten;
    std::optional<Kundengruppenseite> Kundengruppen;

    // The help topic of a page.
    static QString Hilfethema(int seite);

    // Reads the group displays again into the list and the popup.
    void GruppendarstellungenAuffrischen();

  protected:
    void Event_Open() override;
    // The lists kept in the client's files (customer groups, clients) are
    // stored here, before the window closes: a store that fails has been
    // reported once and keeps the window open with what the user entered.
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Close() override;

  private:
    void SeitenlisteAnlegen();
    void lbMainSelection_Change();
    void ppMainSelection_Change();
};

}  // namespace merix
