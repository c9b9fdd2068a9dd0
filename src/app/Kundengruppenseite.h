#pragma once

class QWidget;

namespace merix {

class Bevelknopf;
class Listenfeld;

// The settings page of the customer groups: their titles, edited in the
// list, with a button to add a group and one to delete one. A group is
// added and deleted at once; the titles are stored when the window closes.
class Kundengruppenseite {
  public:
    explicit Kundengruppenseite(QWidget* seite);
    Kundengruppenseite(const Kundengruppenseite&) = delete;
    Kundengruppenseite& operator=(const Kundengruppenseite&) = delete;

    Listenfeld* lbKundengruppen = nullptr;
    Bevelknopf* bbAddKundengruppe = nullptr;
    Bevelknopf* bbDelKundengruppe = nullptr;

    // Stores the titles; false for a store that failed and has been
    // reported.
    [[nodiscard]] bool KundengruppenSichern();

  private:
    void lbKundengruppen_Open();
    void bbAddKundengruppe_Action();
    void bbDelKundengruppe_Action();
};

}  // namespace merix
