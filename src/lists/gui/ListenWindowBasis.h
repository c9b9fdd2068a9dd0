#pragma once

#include <QString>

#include "database/Anwendungswerte.h"
#include "database/Editorart.h"
#include "platform/gui/Fenster.h"

namespace merix {

class ccSQLMainliste;

// The frame behaviour the offer, order, invoice and customer lists share: the
// window's geometry lives under the preference key the opener passes, it is
// kept inside the application's frame after every resize, and the shared
// menu bar's "Schließen" closes it. Never shown by itself.
//
// Subclasses hear of the window's opening and of every activation through
// Open and Activate, after the base's own handling.
class ListenWindowBasis : public Fenster {
    Q_OBJECT

  public:
    ~ListenWindowBasis() override;

    // Closes the window (its closing steps run as for any close); the
    // command counts as handled.
    bool DateiSchliessen_Action();

    // The size of a document window's content before it first shows: the
    // sub-window around it is sized to fit, and the frame's MDI area still
    // places it.
    static void Anfangsgroesse(Fenster& fenster, QSize groesse);

  protected:
    explicit ListenWindowBasis(const QString& prefsname);

    // The preference key of the window's bounds; set once by the constructor.
    const QString Prefsname;

    virtual void Open() {}
    virtual void Activate() {}

    void Event_Open() final;
    void Event_Activate() final;
    // Stores the geometry; never refuses the close.
    bool Event_CancelClose(bool appQuitting) final;
    void resizeEvent(QResizeEvent* event) override;

    // The layout every list window has: its title, 600 × 400 at least, and
    // one embedded list 20 pixels from the left, right and bottom and 14 from
    // the top, growing with the window. The list reloads whenever a save or
    // delete reports the kind it shows (Merixmodul::Aenderungsmelder).
    ccSQLMainliste* ListeEinbetten(const QString& titel, const QString& name,
                                   Merixmodul::Dokumentliste art);
    // Binds "Schließen" of the shared menu bar to DateiSchliessen_Action.
    void AddMenuHandlers();

    // Whether an editor class of the kind is registered: until one is, the
    // list's new and duplicate buttons stay disabled.
    static bool EditorVorhanden(Merixmodul::Editorart art);
    // Asks whether to delete, with "Behalten" as the default: true only when
    // the user chose "Löschen".
    static bool LoeschenBestaetigt(const QString& titel, const QString& meldung,
                                   const QString& erklaerung);

  private:
    // Event_Resized: pulls the window back inside the frame window.
    void InDenRahmen();

    bool mKorrigiert = false;
};

}  // namespace merix
