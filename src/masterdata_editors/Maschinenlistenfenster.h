#pragma once

#include "platform/gui/Fenster.h"

namespace merix {

class Bevelknopf;
class Listenfeld;

// The window "Maschinenliste": the presses of all four kinds by name, each
// opened in the editor of its kind by a double click; the plus button offers
// a new press of a chosen kind, the minus button deletes the selected one
// after a confirmation (and after its open editor agreed to close). The list
// is read afresh at every activation.
class Maschinenlistenfenster : public Fenster {
    Q_OBJECT
  public:
    Maschinenlistenfenster();

    Listenfeld* lbMaschinen = nullptr;
    Bevelknopf* bbAddMaschine = nullptr;
    Bevelknopf* bbDelMaschine = nullptr;

    void MaschinenlisteFuellen();

  protected:
    void Event_Open() override;
    void Event_Activate() override;

  private:
    void lbMaschinen_DoubleClick();
    bool bbAddMaschine_MouseDown();
    void bbDelMaschine_Action();
};

}  // namespace merix
