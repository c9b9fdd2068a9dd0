/*
 * Shows a tree of menu items as a popup and returns the chosen item. Zeigen hands the request to
 * an installed Ablauf if there is one, else to Plattformmenue, which builds a temporary QMenu and
 * maps its actions back to the items.
 */
#include "platform/gui/Kontextmenue.h"

#include <QAction>
#include <QCursor>
#include <QHash>
#include <QMenu>

#include "platform/gui/Menueeintrag.h"

namespace merix::Kontextmenue {

namespace {

Ablauf& Installiert() {
    static Ablauf ablauf;
    return ablauf;
}

// Actions of their own rather than the items': an item's action may belong to
// the menu bar, whose dispatch a choice here must not reach.
void Fuellen(QMenu& menu, const Menueeintrag& eintrag, QHash<QAction*, Menueeintrag*>& zuordnung) {
    for (int i = 0; i < eintrag.Count(); ++i) {
        Menueeintrag* kind = eintrag.Item(i);
        if (!kind->Visible()) continue;
        if (kind->IstSeparator()) {
            menu.addSeparator();
        } else if (kind->Count() > 0) {
            // A submenu's own action is not entered in the map, so only items without children can
            // be returned as a choice.
            QMenu* unter = menu.addMenu(kind->Text());
            unter->setEnabled(kind->Enabled());
            Fuellen(*unter, *kind, zuordnung);
        } else {
            QAction* aktion = menu.addAction(kind->Text());
            aktion->setEnabled(kind->Enabled());
            // Only a checked item is made checkable, so the others show no check mark.
            aktion->setCheckable(kind->Checked());
            aktion->setChecked(kind->Checked());
            zuordnung.insert(aktion, kind);
        }
    }
}

Menueeintrag* Plattformmenue(Menueeintrag& wurzel, QPoint global) {
    QMenu menu;
    QHash<QAction*, Menueeintrag*> zuordnung;
    Fuellen(menu, wurzel, zuordnung);
    if (menu.isEmpty()) return nullptr;
    // Leaving the menu makes exec return null, which is not a key in the map, so the lookup gives
    // nullptr as well.
    return zuordnung.value(menu.exec(global));
}

}  // namespace

Menueeintrag* Zeigen(Menueeintrag& wurzel, QPoint global) {
    // An empty std::function tests false, which selects the platform's menu.
    if (const Ablauf& ablauf = Installiert()) return ablauf(wurzel, global);
    return Plattformmenue(wurzel, global);
}

Menueeintrag* Zeigen(Menueeintrag& wurzel) {
    return Zeigen(wurzel, QCursor::pos());
}

void Installieren(Ablauf ablauf) {
    Installiert() = std::move(ablauf);
}

}  // namespace merix::Kontextmenue
