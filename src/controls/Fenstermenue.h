#pragma once

namespace merix {

class Menueeintrag;

// Refills the window list of the menu Fenster: one entry per visible document
// window, sorted by title, the frontmost checked; the single disabled entry
// "None" when there is none.
void Fenstermenueaufbauen(Menueeintrag* menu);

// Shows every open window in turn, from the front of the window list to its
// end.
void AlleFensternachvorne();

}  // namespace merix
