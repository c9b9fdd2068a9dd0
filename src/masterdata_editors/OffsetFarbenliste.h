#pragma once

#include "masterdata_editors/Farbenliste.h"

namespace merix {

// The window "Offset-Druckfarben": every offset ink by name with its price,
// can content and base colour, read afresh at every activation, which is how
// inks saved in their editor reach it. It writes nothing; plus and a double
// click open the offset ink editor (a new ink, or the row's).
class OffsetFarbenliste : public Farbenliste {
    Q_OBJECT
  public:
    OffsetFarbenliste();

    Listenfeld* lbODFarben = nullptr;

    void IndFarbenlisteFuellen();

  protected:
    void Event_Activate() override;
    void EditorOeffnen(qint64 schluessel) override;
    bool ZelleZeichnen(Zeichnung& g, int zeile, int spalte) override;
};

}  // namespace merix
