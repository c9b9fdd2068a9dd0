/*
 * Starts a drag through the installed Ablauf or, when that is empty, through a QDrag.
 */
#include "platform/gui/Ziehen.h"

#include <QDrag>
#include <QMimeData>

namespace merix::Ziehen {

namespace {

Ablauf& Installiert() {
    static Ablauf ablauf;
    return ablauf;
}

}  // namespace

Qt::DropAction Starten(QWidget* quelle, const Ziehobjekt& objekt) {
    if (const Ablauf& ablauf = Installiert()) return ablauf(quelle, objekt);
    auto* drag = new QDrag(quelle);
    // QDrag takes ownership of the MIME data, hence release().
    drag->setMimeData(objekt.AlsMimeDaten().release());
    if (!objekt.DragPicture.isNull()) {
        drag->setPixmap(objekt.DragPicture);
        drag->setHotSpot(objekt.Griffpunkt);
    }
    // Offers copy and move, with copy as the default action.
    return drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void Installieren(Ablauf ablauf) {
    Installiert() = std::move(ablauf);
}

}  // namespace merix::Ziehen
