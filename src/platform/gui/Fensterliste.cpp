/*
 * Keeps one process-wide list of weak window pointers, frontmost first, which the windows change
 * through Anmelden, NachVorne and Abmelden. Reads go through Alle, which first drops entries that
 * are no longer open, so Anzahl and An count only open windows. AlleSchliessen works from An(0)
 * and shares its quitting flag with BeendenLaeuft.
 */
#include "platform/gui/Fensterliste.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <algorithm>

#include "platform/gui/Fenster.h"
#include "platform/gui/Rahmenfenster.h"

namespace merix::Fensterliste {

namespace {

std::vector<QPointer<Fenster>>& Liste() {
    static std::vector<QPointer<Fenster>> liste;
    return liste;
}

bool& BeendenFlag() {
    static bool laeuft = false;
    return laeuft;
}

void Bereinigen() {
    auto& liste = Liste();
    liste.erase(std::remove_if(liste.begin(), liste.end(),
                               [](const QPointer<Fenster>& f) { return !Fenster::IstOffen(f); }),
                liste.end());
}

}  // namespace

int Anzahl() {
    return int(Alle().size());
}

Fenster* An(int position) {
    const auto alle = Alle();
    if (position < 0 || position >= int(alle.size())) return nullptr;
    return alle[std::size_t(position)];
}

// The result is a copy, so the list may change while a caller walks it, but its raw pointers do
// not turn null when a window is deleted.
std::vector<Fenster*> Alle() {
    Bereinigen();
    std::vector<Fenster*> alle;
    alle.reserve(Liste().size());
    for (const auto& fenster : Liste()) alle.push_back(fenster.data());
    return alle;
}

Fenster* Aktives() {
    auto offen = [](QWidget* w) -> Fenster* {
        auto* fenster = qobject_cast<Fenster*>(w);
        return Fenster::IstOffen(fenster) ? fenster : nullptr;
    };
    if (auto* modal = offen(QApplication::activeModalWidget())) return modal;
    // An active palette is passed over, so the search goes on to the frame's document window.
    if (auto* aktiv = offen(QApplication::activeWindow());
        aktiv && aktiv->Art() != Fenster::Rahmenart::Palette)
        return aktiv;
    if (auto* rahmen = Rahmenfenster::Instanz())
        if (auto* sub = rahmen->MdiBereich()->currentSubWindow()) return offen(sub->widget());
    return nullptr;
}

bool AlleSchliessen(bool appQuitting) {
    // The old value comes back at the end, so a nested call leaves the outer call's flag as it
    // was.
    const bool vorher = BeendenFlag();
    BeendenFlag() = appQuitting;
    bool alle = true;
    // One at a time from the front: a window's Close may open or close others.
    while (Fenster* vorne = An(0)) {
        // A window that returns true must also have left the list, or An(0) would give the same
        // one again without end.
        if (!vorne->Schliessen()) {
            alle = false;
            break;
        }
    }
    BeendenFlag() = vorher;
    return alle;
}

bool BeendenLaeuft() {
    return BeendenFlag();
}

namespace intern {

void Anmelden(Fenster* fenster) {
    Liste().insert(Liste().begin(), fenster);
}

void NachVorne(Fenster* fenster) {
    auto& liste = Liste();
    const auto it = std::find(liste.begin(), liste.end(), fenster);
    if (it == liste.end()) return;
    // Moves one entry and keeps the order of the rest: A, B, C with C activated becomes C, A, B.
    std::rotate(liste.begin(), it, it + 1);
}

void Abmelden(Fenster* fenster) {
    auto& liste = Liste();
    liste.erase(std::remove(liste.begin(), liste.end(), fenster), liste.end());
}

}  // namespace intern

}  // namespace merix::Fensterliste
