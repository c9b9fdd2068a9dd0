#pragma once

#include <functional>
#include <memory>

#include "platform/gui/Leinwand.h"

namespace merix {

class Menueeintrag;

// The small drawn button beside a container's text or address that pops up
// the container's work menu. The button knows none of the commands: its host
// fills the menu (GiveMeMenuValues), adjusts it before each showing
// (CheckMenuItems) and carries out the chosen item (MenueSelected). Open comes
// before the menu is built. The button never takes the keyboard focus and
// never claims a press.
class caWorkmenu : public Leinwand {
    Q_OBJECT
  public:
    explicit caWorkmenu(QWidget* parent = nullptr);
    ~caWorkmenu() override;

    // Drops the menu and hands the host a new, empty root to fill.
    void menueaufbau();

    // The root of the work menu, from the button's opening to its closing.
    std::unique_ptr<Menueeintrag> DasMenue;
    // From a press until its menu has closed.
    bool menuactive = false;
    bool Mouseover = false;

    std::function<void(caWorkmenu& sender, Menueeintrag& menue)> CheckMenuItems;
    std::function<void(caWorkmenu& sender, Menueeintrag& menue)> GiveMeMenuValues;
    std::function<void(caWorkmenu& sender, Menueeintrag& gewaehlt)> MenueSelected;

  protected:
    void Event_Close() override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseEnter() override;
    void Event_MouseExit() override;
    void Event_Open() override;
    void Event_Paint(Zeichnung& g) override;
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace merix
