/*
 * Builds the bar by appending save first, then print and help.
 */
#include "controls/Kundentoolbar.h"

namespace merix {

Kundentoolbar::Kundentoolbar(QWidget* parent) : Dokumenttoolbar(parent) {
    SichernAnhaengen();
    PdfUndHilfeAnhaengen(false);
}

}  // namespace merix
