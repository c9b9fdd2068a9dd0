#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

namespace merix {

// Brings a window fully onto the screens and to at least its minimum size:
// its content area (see Fenster::Grenzen) is changed in place. Document
// windows are fitted by the same rule: their positions count from the origin
// of the frame's MDI area, and what the rule keeps is the title bar within
// reach, 30 below the top and never left of 0.
void Fenstergeometrie(QWidget* fenster);

// The rule itself, on whole numbers: grenzen is the content area, minimum its
// minimum size, ausdehnung the right and bottom edge of the area it must stay
// in. The content keeps 30 free above it for the title bar; a record editor
// keeps 100 when the area is tall enough. The area wins over the minimum size.
// An empty area leaves the window where it is, only grown to its minimum
// size: without any screen there is nothing sensible to fit it into.
QRect Eingepasst(QRect grenzen, QSize minimum, bool datensatzeditor, QSize ausdehnung);

// The area the screens span: from the origin to the largest right and the
// largest bottom edge of their full bounds. Sought at the first call of a run
// and kept from then on, so that rearranging the screens during a run changes
// nothing; sought again only while no screen was found.
QSize Bildschirmausdehnung();

// Where the screens' full bounds come from: Qt's screen list unless a test
// puts its own arrangement in place. Installing forgets the extent found so
// far; an empty function brings Qt's screens back.
using Bildschirmquelle = std::function<QList<QRect>()>;
void BildschirmquelleSetzen(Bildschirmquelle quelle);

// The content area of any window: Fenster::Grenzen for the program's windows,
// the geometry of other top-level widgets.
QRect Inhaltsgrenzen(const QWidget* fenster);
void InhaltsgrenzenSetzen(QWidget* fenster, const QRect& grenzen);

}  // namespace merix
