#pragma once

#include "platform/gui/Fenster.h"

namespace merix {

class Bevelknopf;
class Listenfeld;
class Zeichnung;

// The window "Indigo-Druckfarben": every ink of the digital presses in seven
// columns, read afresh at every activation. It writes nothing; plus and a
// double click open the digital-press ink editor (a new ink, or the row's)
// once that editor is registered, and stay without effect until then.
class IndigoFarbenliste : public Fenster {
    Q_OBJECT
  public:
    IndigoFarbenliste();

    Listenfeld* lbIndFarben = nullptr;
    Bevelknopf* AddIndFarbe = nullptr;
    Bevelknopf* DelIndFarbe = nullptr;

    void IndFarbenlisteFuellen();

  protected:
    void Event_Open() override;
    void Event_Activate() override;

  private:
    void lbIndFarben_DoubleClick();
    bool lbIndFarben_CellTextPaint(Zeichnung& g, int zeile, int spalte);
    void AddIndFarbe_Action();
    void DelIndFarbe_Action();
    void EditorOeffnen(qint64 schluessel);
};

}  // namespace merix
