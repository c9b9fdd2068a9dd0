/*
 * The constructor builds the button row, and DrucksachenwahlAnhaengen later adds the print menu to
 * it. The four keys in that menu are the ones Drucksachenarten lists, so a new document kind needs
 * an entry in both.
 */
#include "controls/Auftragstoolbar.h"

#include "platform/gui/Menueeintrag.h"

namespace merix {

Auftragstoolbar::Auftragstoolbar(QWidget* parent) : Dokumenttoolbar(parent) {
    SichernAnhaengen();
    RechnungsButton = Anhaengen(
        QStringLiteral("RechnungsButton"), QStringLiteral("Rechnung"), Werkzeugknopf::Art::Knopf,
        true, QStringLiteral("application-vnd.oasis.opendocument.spreadsheet.png"));
    PdfUndHilfeAnhaengen(true);
}

void Auftragstoolbar::DrucksachenwahlAnhaengen(bool angebotsdruckVorhanden) {
    auto wurzel = NeueDrucksachenwahl();
    Untermenue(*wurzel, QStringLiteral("Auftragsbestätigung"), QStringLiteral("AB"));
    Untermenue(*wurzel, QStringLiteral("Lieferschein"), QStringLiteral("LS"));
    wurzel->AddRow(QStringLiteral("Auftragszettel"), QStringLiteral("AZ"));
    // The row is added in either case and merely disabled when the flag is false, so the menu
    // keeps the same four entries for every order.
    wurzel->AddRow(QStringLiteral("Angebot"), QStringLiteral("AG"))
        ->SetEnabled(angebotsdruckVorhanden);
    DrucksachenwahlSetzen(std::move(wurzel));
}

QStringList Auftragstoolbar::Drucksachenarten() const {
    return {QStringLiteral("AB"), QStringLiteral("LS"), QStringLiteral("AZ"), QStringLiteral("AG")};
}

}  // namespace merix
