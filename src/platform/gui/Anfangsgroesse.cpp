/*
 * Sizes a window and, if it has an MDI frame, the frame too, enlarged by its margins.
 */
#include "platform/gui/Anfangsgroesse.h"

#include <QMdiSubWindow>

#include "platform/gui/Fenster.h"

namespace merix {

void Anfangsgroesse(Fenster& fenster, QSize groesse) {
    fenster.resize(groesse);
    if (QMdiSubWindow* rahmen = fenster.Rahmen()) {
        // Polishing first lets the style settle the margins read next.
        rahmen->ensurePolished();
        rahmen->resize(groesse.grownBy(rahmen->contentsMargins()));
    }
}

}  // namespace merix
