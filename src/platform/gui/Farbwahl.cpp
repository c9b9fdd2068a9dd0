/*
 * Asks the installed Ablauf for a colour if there is one, otherwise runs Qt's colour dialog over
 * the window Modalanzeige names.
 */
#include "platform/gui/Farbwahl.h"

#include <QColorDialog>

#include "platform/gui/Modalanzeige.h"

namespace merix::Farbwahl {

namespace {

Ablauf& Installiert() {
    static Ablauf ablauf;
    return ablauf;
}

}  // namespace

std::optional<QColor> Waehlen(const QString& prompt, const QColor& start) {
    if (const Ablauf& ablauf = Installiert()) return ablauf(prompt, start);
    const QColor farbe = QColorDialog::getColor(start, Modalanzeige::Besitzer(), prompt);
    // A cancelled dialog returns an invalid colour, which callers see as nullopt.
    if (!farbe.isValid()) return std::nullopt;
    return farbe;
}

void Installieren(Ablauf ablauf) {
    Installiert() = std::move(ablauf);
}

}  // namespace merix::Farbwahl
