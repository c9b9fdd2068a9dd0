#pragma once

#include "controls/Dokumenttoolbar.h"

namespace merix {

// The toolbar of the invoice editor: save, cancel the invoice, print the
// invoice or its credit note and help.
class Rechnungstoolbar : public Dokumenttoolbar {
    Q_OBJECT
  public:
    explicit Rechnungstoolbar(QWidget* parent = nullptr);

    Werkzeugknopf* Stornobutton = nullptr;

    // Attaches the print menu once, when the editor opens.
    void DrucksachenwahlAnhaengen();

  protected:
    // The invoice's tags name their kind in one letter ("R" invoice, "G"
    // credit note); the rest is the letterhead code.
    Drucksache Zerlegen(const QString& tag) const override;
    QStringList Drucksachenarten() const override;
};

}  // namespace merix
