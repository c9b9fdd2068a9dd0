#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace merix {

// Brings a window fully into view and to at least its minimum size: a
// document window into the frame's MDI area, any other window onto the
// screens. Its content area (see Fenster::Grenzen) is changed in place.
void Fenstergeometrie(QWidget* fenster);

// The rule itself, on whole numbers: grenzen is the content area, minimum its
// minimum size, ausdehnung the right and bottom edge of the area it must stay
// in. The content keeps 30 free above it for the title bar; a record editor
// keeps 100 when the area is tall enough. An empty area leaves the window
// where it is, only grown to its minimum size.
QRect Eingepasst(QRect grenzen, QSize minimum, bool datensatzeditor, QSize ausdehnung);

// The content area of any window: Fenster::Grenzen for the program's windows,
// the geometry of other top-level widgets.
QRect Inhaltsgrenzen(const QWidget* fenster);
void InhaltsgrenzenSetzen(QWidget* fenster, const QRect& grenzen);

}  // namespace merix
