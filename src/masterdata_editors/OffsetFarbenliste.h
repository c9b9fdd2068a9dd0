#pragma once

#include "platform/gui/Fenster.h"

namespace merix {

class Bevelknopf;
class Listenfeld;
class Zeichnung;

// The window "Offset-Druckfarben": every offset ink by name with its price,
// can content and base colour, read afresh at every activation, which is how
// inks saved in their editor reach it. It writes nothing; plus and a double
// click open the offset ink editor (a new ink, or the row's).
class OffsetFarbenliste : public Fenster {
    Q_OBJECT
  public:
    OffsetFarbenliste();

    Listenfeld* lbODFarben = nullptr;
    Bevelknopf* AddIndFarbe = nullptr;
    Bevelknopf* DelIndFarbe = nullptr;

    void IndFarbenlisteFuellen();

  protected:
    void Event_Open() override;
    void Event_Activate() override;

  private:
    void lbODFarben_DoubleClick();
    bool lbODFarben_CellTextPaint(Zeichnung& g, int zeile, int spalte);
    void DelIndFarbe_Action();
};

}  // namespace merix
