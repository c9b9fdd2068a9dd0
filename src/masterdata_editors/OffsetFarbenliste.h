#pragma once

#include "masterdata_editors/Farbenliste.h"

namespace merix {

// The window "Offset-Druckfarben": every offset ink by name with its price,
// can content and base colour, read afresh at every activation and after each
// save of an editor it opened. It writes nothing; plus opens the offset ink
// editor of a new ink, a double click the row's (its open editor, if any).
class OffsetFarbenliste : public Farbenliste {
    Q_OBJECT
  public:
    OffsetFarbenliste();

    Listenfeld* lbODFarben = nullptr;

    void IndFarbenlisteFuellen() override;

  protected:
    void Event_Activate() override;
    Fenster* EditorOeffnen(qint64 schluessel) override;
    std::optional<qint64> SchluesselVon(Fenster* fenster) const override;
    bool ZelleZeichnen(Zeichnung& g, int zeile, int spalte) override;
};

}  // namespace merix
