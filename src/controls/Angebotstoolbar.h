#pragma once

#include "controls/Dokumenttoolbar.h"

namespace merix {

// The toolbar of the offer editor: save, make an order of the offer, print
// the offer and help.
class Angebotstoolbar : public Dokumenttoolbar {
    Q_OBJECT
  public:
    explicit Angebotstoolbar(QWidget* parent = nullptr);

    Werkzeugknopf* Auftragsbutton = nullptr;

    // Attaches the print menu once, when the editor opens.
    void DrucksachenwahlAnhaengen();

  protected:
    QStringList Drucksachenarten() const override;
};

}  // namespace merix
