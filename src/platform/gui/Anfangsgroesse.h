#pragma once

#include <QSize>

namespace merix {

class Fenster;

// The window's design size, given before its controls are placed: the window
// takes it at once (anchored controls measure their distances to the edges
// from it) and so does the content area of its MDI frame, which would
// otherwise keep the toolkit's small default and open as a strip.
void Anfangsgroesse(Fenster& fenster, QSize groesse);

}  // namespace merix
