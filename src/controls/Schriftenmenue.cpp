/*
 * Keeps the program's one font menu and builds it from the font catalogue. A read can be queued,
 * and Schriftenmenue has it carried out before handing the menu out. SchriftenlisteEinlesen fills
 * the catalogue first, then builds the menu from it and passes it to SchriftenmenueSetzen, which
 * swaps it for the old one.
 */
#include "controls/Schriftenmenue.h"

#include <QCoreApplication>
#include <QPointer>

#include "database/Grunddaten.h"
#include "documents/PDFfontModul.h"
#include "platform/gui/Menueeintrag.h"

namespace merix::PDFfontModul {

namespace {

// The QPointer turns null when the application deletes the menu as its child, so no stale address
// stays here.
QPointer<Menueeintrag>& Menue() {
    static QPointer<Menueeintrag> menue;
    return menue;
}

const QString kSchriftschnitt = QStringLiteral("Schriftschnitt");

}  // namespace

Menueeintrag* Schriftenmenue() {
    Bereitstellen();
    return Menue().data();
}

void SchriftenlisteEinlesen() {
    Vormerken({});
    PSNameZuFamilie().Clear();
    SchriftenAufzaehlen(Merixmodul::Schriftenordner());
    SchriftenmenueSetzen(SchriftenmenueAufbauen(PDFfontDict()));
}

void SchriftenlisteVormerken() {
    Vormerken([] { SchriftenlisteEinlesen(); });
}

void SchriftenmenueSetzen(std::unique_ptr<Menueeintrag> menue) {
    Vormerken({});
    // Pointers fetched earlier from Schriftenmenue are invalid from here on.
    delete Menue().data();
    // Lives as long as the application; every chooser shows this one menu.
    if (menue) menue->setParent(QCoreApplication::instance());
    Menue() = menue.release();
}

// Built without yielding to the event loop: a chooser opened meanwhile would
// find half a menu.
std::unique_ptr<Menueeintrag> SchriftenmenueAufbauen(const Dictionary<PDFfontClass>& familien) {
    auto wurzel = std::make_unique<Menueeintrag>(QString(), QStringLiteral("Schriftart"));
    for (const auto& [name, familie] : familien) {
        if (familie.PSName.isEmpty()) continue;
        // A single face becomes an item directly under the root, labelled with the family; two
        // faces give a submenu of two items labelled by PostScript name.
        if (familie.PSName.size() == 1) {
            auto* schnitt = new Menueeintrag(kSchriftschnitt, familie.Familie);
            schnitt->SetTag(familie.PSName.front());
            wurzel->Append(schnitt);
            continue;
        }
        auto* gruppe = new Menueeintrag(QStringLiteral("Schriftfamilie"), familie.Familie);
        for (const QString& psName : familie.PSName) {
            auto* schnitt = new Menueeintrag(kSchriftschnitt, psName);
            schnitt->SetTag(psName);
            gruppe->Append(schnitt);
        }
        wurzel->Append(gruppe);
    }
    return wurzel;
}

}  // namespace merix::PDFfontModul
