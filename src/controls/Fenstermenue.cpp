/*
 * Rebuilds the window menu from the current window list and shows all windows in turn. Each entry
 * gets its window's position in that list as it stood when the menu was filled; the entry for an
 * empty list gets -1.
 */
#include "controls/Fenstermenue.h"

#include <QCollator>
#include <QLocale>
#include <QStringList>
#include <algorithm>

#include "controls/WindowsMenuItem.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Fensterliste.h"

namespace merix {

void Fenstermenueaufbauen(Menueeintrag* menu) {
    if (!menu) return;
    // Backwards, so that removing an entry shifts none of those still to go.
    for (int i = menu->Count() - 1; i >= 0; --i) menu->Remove(i);

    // Title and position make one key, split again at its last full stop, so
    // that a title with full stops of its own stays whole.
    QStringList schluessel;
    int vorderstes = -1;
    const auto fenster = Fensterliste::Alle();
    for (int position = 0; position < int(fenster.size()); ++position) {
        const Fenster* f = fenster[std::size_t(position)];
        // Positions count the skipped windows too, so that they match the full list.
        if (!f->Visible() || f->Art() != Fenster::Rahmenart::Dokument) continue;
        schluessel << f->Title() + QLatin1Char('.') + QString::number(position);
        // The list starts at the front, so the first document window met is the frontmost.
        if (vorderstes < 0) vorderstes = position;
    }
    if (schluessel.isEmpty()) {
        menu->Append(new WindowsMenuItem(QStringLiteral("None"), -1));
        return;
    }

    QCollator ordnung{QLocale()};
    std::sort(schluessel.begin(), schluessel.end(),
              [&](const QString& a, const QString& b) { return ordnung.compare(a, b) < 0; });
    for (const QString& s : schluessel) {
        // "Plan 1.5" at position 3 has the key "Plan 1.5.3", which splits into "Plan 1.5" and 3.
        const int punkt = int(s.lastIndexOf(QLatin1Char('.')));
        const qint64 position = s.mid(punkt + 1).toLongLong();
        auto* eintrag = new WindowsMenuItem(s.left(punkt), position);
        menu->Append(eintrag);
        eintrag->Enable();
        eintrag->SetChecked(position == vorderstes);
    }
}

void AlleFensternachvorne() {
    const int anzahl = Fensterliste::Anzahl();
    for (int position = 0; position < anzahl; ++position)
        if (Fenster* fenster = Fensterliste::An(position)) fenster->Show();
}

}  // namespace merix
