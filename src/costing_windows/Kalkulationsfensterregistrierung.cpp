#include "costing_windows/Kalkulationsfensterregistrierung.h"

#include <optional>

#include "controls/Kalkulationsmenuepunkt.h"
#include "costing_windows/Indigokalkulation.h"
#include "costing_windows/LfpKalkulation.h"
#include "costing_windows/Maschinenkalkulation.h"

namespace merix {

namespace {

// The machine of an open window of that class; none for any other window.
template <class T>
std::optional<qint64> MaschineVon(Fenster* fenster) {
    auto* kalkulation = qobject_cast<T*>(fenster);
    if (!Fenster::IstOffen(kalkulation)) return std::nullopt;
    return kalkulation->MaschinenID();
}

}  // namespace

void KalkulationsfensterRegistrieren() {
    Kalkulationsmenuepunkt::FensterartRegistrieren(
        QStringLiteral("Toner"), {&MaschineVon<Maschinenkalkulation>, [](qint64 id) -> Fenster* {
                                      return new Maschinenkalkulation(id);
                                  }});
    Kalkulationsmenuepunkt::FensterartRegistrieren(
        QStringLiteral("Indigo"), {&MaschineVon<Indigokalkulation>, [](qint64 id) -> Fenster* {
                                       return new Indigokalkulation(id);
                                   }});
    Kalkulationsmenuepunkt::FensterartRegistrieren(
        QStringLiteral("LFP"), {&MaschineVon<LfpKalkulation>,
                                [](qint64 id) -> Fenster* { return new LfpKalkulation(id); }});
}

}  // namespace merix
