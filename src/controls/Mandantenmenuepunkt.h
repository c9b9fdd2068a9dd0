#pragma once

#include <functional>

#include "platform/gui/Menueeintrag.h"

namespace merix {

// An entry of the client menu standing for one client; its tag holds the
// client's index. Choosing it switches the program to that client.
class Mandantenmenuepunkt : public Menueeintrag {
    Q_OBJECT

  public:
    Mandantenmenuepunkt();

    // The switch to the client of an index: the start-up installs it (record
    // the open windows, close them and the database, open the chosen client
    // through the start screen). Until then the entries do nothing.
    using Mandantenwechsel = std::function<void(qint64 index)>;
    static void WechselInstallieren(Mandantenwechsel wechsel);

    bool HatEigeneAktion() const override;
    bool Action() override;
};

}  // namespace merix
