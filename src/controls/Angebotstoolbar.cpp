/*
 * The constructor builds the button row, while the print menu comes later through
 * DrucksachenwahlAnhaengen, which fills a fresh root and gives up its ownership.
 */
#include "controls/Angebotstoolbar.h"

#include "platform/gui/Menueeintrag.h"

namespace merix {

Angebotstoolbar::Angebotstoolbar(QWidget* parent) : Dokumenttoolbar(parent) {
    SichernAnhaengen();
    Auftragsbutton = Anhaengen(
        QStringLiteral("Auftragsbutton"), QStringLiteral("Auftrag"), Werkzeugknopf::Art::Knopf,
        true, QStringLiteral("application-vnd.oasis.opendocument.spreadsheet.png"));
    PdfUndHilfeAnhaengen(true);
}

void Angebotstoolbar::DrucksachenwahlAnhaengen() {
    auto wurzel = NeueDrucksachenwahl();
    Untermenue(*wurzel, QStringLiteral("Angebot"), QStringLiteral("AG"));
    DrucksachenwahlSetzen(std::move(wurzel));
}

// Names the same key that the submenu is built with, so the two must change together.
QStringList Angebotstoolbar::Drucksachenarten() const {
    return {QStringLiteral("AG")};
}

}  // namespace merix
