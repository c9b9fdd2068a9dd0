#pragma once

#include "masterdata_editors/Farbenliste.h"

namespace merix {

// The window "Indigo-Druckfarben": every ink of the digital presses in seven
// columns, read afresh at every activation and after each save of an editor
// it opened. It writes nothing; plus and a double click open the
// digital-press ink editor (a new ink, or the row's open editor, if any)
// once that editor is registered, and stay without effect until then.
class IndigoFarbenliste : public Farbenliste {
    Q_OBJECT
  public:
    IndigoFarbenliste();

    Listenfeld* lbIndFarben = nullptr;

    void IndFarbenlisteFuellen() override;

  protected:
    void Event_Activate() override;
    Fenster* EditorOeffnen(qint64 schluessel) override;
    std::optional<qint64> SchluesselVon(Fenster* fenster) const override;
    bool ZelleZeichnen(Zeichnung& g, int zeile, int spalte) override;
};

}  // namespace merix
