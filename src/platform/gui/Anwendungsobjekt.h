#pragma once

#include <QObject>
#include <QPointer>

#include "platform/Versionsangaben.h"
#include "platform/gui/Menueempfaenger.h"

namespace merix {

class Menueleiste;

// The base of the one application object: its version record and menu bar,
// its commands (the last receiver of a menu choice), and the application's
// events: Open as the first event of the event loop, and the orderly quit
// (CancelClose, every window's close, Close).
class Anwendungsobjekt : public QObject, public Menueempfaenger {
    Q_OBJECT

  public:
    // The new object is the running application object from here on.
    Anwendungsobjekt();
    ~Anwendungsobjekt() override;

    // The running application object, or nullptr.
    static Anwendungsobjekt* Instanz();

    const Versionsangaben& Version() const { return mVersion; }
    void SetVersion(const Versionsangaben& version) { mVersion = version; }

    Menueleiste* MenuBar() const;
    void SetMenuBar(Menueleiste* menuBar);

    // Delivers Open once the event loop runs.
    void Starten();

    // The orderly quit: the application may refuse, then every window from
    // the front (a window that refuses stops the quit), then Close and the
    // end of the event loop. True when the program quits.
    bool Beenden();
    bool BeendenLaeuft() const { return mBeendenLaeuft; }

  protected:
    virtual void Event_Open() {}
    // True refuses the quit.
    virtual bool Event_CancelClose() { return false; }
    virtual void Event_Close() {}

  private:
    Versionsangaben mVersion;
    QPointer<Menueleiste> mMenuBar;
    bool mBeendenLaeuft = false;
};

}  // namespace merix
