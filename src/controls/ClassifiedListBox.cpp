#include "controls/ClassifiedListBox.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>

#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Menueeintrag.h"

namespace merix {

namespace {
constexpr int kKopfband = 16;
}

ClassifiedListBox::ClassifiedListBox(QWidget* parent) : Listenfeld(parent) {
    // The band covers the heading row, which is a widget of its own, and any
    // button counts there, while the kit reports left presses only.
    header()->installEventFilter(this);
    header()->viewport()->installEventFilter(this);
    viewport()->installEventFilter(this);
}

bool ClassifiedListBox::Event_MouseDown(int x, int y) {
    if (y >= kKopfband) return false;
    Menueeintrag wurzel;
    if (Event_ConstructContextualMenu(wurzel, x, y)) {
        if (Menueeintrag* gewaehlt = Kontextmenue::Zeigen(wurzel))
            Event_ContextualMenuAction(*gewaehlt);
    }
    return true;
}

bool ClassifiedListBox::eventFilter(QObject* watched, QEvent* event) {
    auto* quelle = qobject_cast<QWidget*>(watched);
    if (quelle && (quelle == header() || quelle == header()->viewport() || quelle == viewport())) {
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) {
            const QPoint p =
                quelle->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
            if (p.y() < kKopfband) return Event_MouseDown(p.x(), p.y());
        } else if (event->type() == QEvent::ContextMenu) {
            // The press on the band has shown its menu already.
            const QPoint p = quelle->mapTo(this, static_cast<QContextMenuEvent*>(event)->pos());
            if (p.y() < kKopfband) return true;
        }
    }
    return Listenfeld::eventFilter(watched, event);
}

}  // namespace merix
