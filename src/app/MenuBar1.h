#pragma once

#include "platform/gui/Menueleiste.h"

namespace merix {

// The main menu bar with every menu of the program: Datei, Bearbeiten,
// Listen, Fenster, Einstellungen, Hilfe and a seventh menu without caption.
// Exactly one exists; every window shows it, so that a change to an item is
// seen everywhere. The bar only defines the items; commands are bound to them
// by their names.
class MenuBar1 : public Menueleiste {
    Q_OBJECT

  public:
    // The one bar, built on the first call.
    static MenuBar1& Instanz();

  private:
    MenuBar1();

    // One building step per top-level menu, in bar order.
    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();
    void Untitled4();
    void Untitled5();
    void Untitled6();
    void MenueBauen(const char* menuName);
};

}  // namespace merix
