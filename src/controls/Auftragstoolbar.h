#pragma once

#include "controls/Dokumenttoolbar.h"

namespace merix {

// The toolbar of the current-order editor: save, make the invoice, print
// (order confirmation, delivery note, job ticket, the offer's stored PDF)
// and help.
class Auftragstoolbar : public Dokumenttoolbar {
    Q_OBJECT
  public:
    explicit Auftragstoolbar(QWidget* parent = nullptr);

    Werkzeugknopf* RechnungsButton = nullptr;

    // Attaches the print menu once, when the editor opens: the entry
    // "Angebot" can be chosen only when the order had the offer's printed
    // PDF stored at that moment.
    void DrucksachenwahlAnhaengen(bool angebotsdruckVorhanden);

  protected:
    QStringList Drucksachenarten() const override;
};

}  // namespace merix
