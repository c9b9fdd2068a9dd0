/*
 * Fills a menu from a unit list; the items get an empty name, so a handler identifies the unit by
 * the id in the tag.
 */
#include "controls/Einheitenmenue.h"

#include <QVariant>

#include "platform/gui/Menueeintrag.h"
#include "records/EinheitenListenKlasse.h"

namespace merix::Einheitenmenue {

void GetValuelist(const EinheitenListenKlasse& liste, Menueeintrag* menue) {
    if (!menue) return;
    for (const auto& eintrag : liste.Werteliste()) {
        auto* punkt = new Menueeintrag(QString(), eintrag.Wort);
        punkt->SetTag(QVariant::fromValue<qint64>(eintrag.ID));
        menue->Append(punkt);
    }
}

}  // namespace merix::Einheitenmenue
