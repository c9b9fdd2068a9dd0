/*
 * Ties the kind names of the costing menu to the window classes. Registration stores two functions
 * under each name: one reads the machine from an open window of a class, the other makes a new
 * window for a machine id. Closing looks the name up again and uses the first function to find the
 * window to close, so a kind has to be registered before a close can find its windows.
 */
#include "costing_windows/Kalkulationsfensterregistrierung.h"

#include <optional>

#include "controls/Kalkulationsmenuepunkt.h"
#include "costing_windows/Indigokalkulation.h"
#include "costing_windows/LfpKalkulation.h"
#include "costing_windows/Maschinenkalkulation.h"
#include "costing_windows/OffsetKalkulation.h"
#include "platform/gui/Fensterliste.h"

namespace merix {

namespace {

// The machine of an open window of that class; none for any other window.
template <class T>
std::optional<qint64> MaschineVon(Fenster* fenster) {
    auto* kalkulation = qobject_cast<T*>(fenster);
    // The cast gives null for a window of another class, so this test has to stand before the
    // dereference below.
    if (!Fenster::IstOffen(kalkulation)) return std::nullopt;
    return kalkulation->MaschinenID();
}

// The kind of the window class T, made for a machine id.
template <class T>
Kalkulationsmenuepunkt::Fensterart Art() {
    return {&MaschineVon<T>, [](qint64 id) -> Fenster* { return new T(id); }};
}

}  // namespace

bool KalkulationsfensterSchliessen(const QString& art, qint64 maschinenID) {
    const Kalkulationsmenuepunkt::Fensterart* fensterart =
        Kalkulationsmenuepunkt::FensterartVon(art);
    // Without a kind, or without its function for reading the machine, no window can be matched.
    if (!fensterart || !fensterart->MaschinenID) return false;
    // An empty optional never equals a number, so windows of other classes and unopened ones are
    // passed over. The return leaves the loop at the first match, so the list is not walked
    // further after a window was asked to close.
    for (Fenster* fenster : Fensterliste::Alle())
        if (fensterart->MaschinenID(fenster) == maschinenID) return fenster->Schliessen();
    return false;
}

void KalkulationsfensterRegistrieren() {
    Kalkulationsmenuepunkt::FensterartRegistrieren(
        QStringLiteral("Toner"), {&MaschineVon<Maschinenkalkulation>, [](qint64 id) -> Fenster* {
                                      return new Maschinenkalkulation(id);
                                  }});
    Kalkulationsmenuepunkt::FensterartRegistrieren(
        QStringLiteral("Indigo"), {&MaschineVon<Indigokalkulation>, [](qint64 id) -> Fenster* {
                                       return new Indigokalkulation(id);
                                   }});
    Kalkulationsmenuepunkt::FensterartRegistrieren(QStringLiteral("Offset"),
                                                   Art<OffsetKalkulation>());
    Kalkulationsmenuepunkt::FensterartRegistrieren(QStringLiteral("LFP"), Art<LfpKalkulation>());
}

}  // namespace merix
