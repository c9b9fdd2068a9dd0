#pragma once

class QWidget;

namespace merix {

class Bevelknopf;

// The square button below a list that adds or removes its rows: 20 by 20
// pixels at left, top (window coordinates), the picture only, and no
// keyboard focus, so that pressing it leaves the focus where the user was.
// With untenVerankert it keeps to the window's left and bottom edges.
Bevelknopf* Listenknopf(QWidget* fenster, const char* name, int left, int top, const char* bild,
                        bool untenVerankert = false);

}  // namespace merix
