/*
 * Builds the toolbar's buttons in the order of the calls; the letters that
 * DrucksachenwahlAnhaengen gives its two submenus are the same ones Drucksachenarten lists and
 * Zerlegen cuts off the tag.
 */
#include "controls/Rechnungstoolbar.h"

#include "platform/gui/Menueeintrag.h"

namespace merix {

Rechnungstoolbar::Rechnungstoolbar(QWidget* parent) : Dokumenttoolbar(parent) {
    SichernAnhaengen();
    Stornobutton = Anhaengen(QStringLiteral("Stornobutton"), QStringLiteral("Storno"),
                             Werkzeugknopf::Art::Knopf, true, QStringLiteral("button_cancel.png"));
    PdfUndHilfeAnhaengen(true);
}

void Rechnungstoolbar::DrucksachenwahlAnhaengen() {
    auto wurzel = NeueDrucksachenwahl();
    Untermenue(*wurzel, QStringLiteral("Rechnung"), QStringLiteral("R"));
    Untermenue(*wurzel, QStringLiteral("Gutschrift"), QStringLiteral("G"));
    DrucksachenwahlSetzen(std::move(wurzel));
}

// A tag "Rab" gives "R" and "ab"; a tag of one letter leaves the second part empty.
Dokumenttoolbar::Drucksache Rechnungstoolbar::Zerlegen(const QString& tag) const {
    return {tag.left(1), tag.mid(1)};
}

QStringList Rechnungstoolbar::Drucksachenarten() const {
    return {QStringLiteral("R"), QStringLiteral("G")};
}

}  // namespace merix
