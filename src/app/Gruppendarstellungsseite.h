#pragma once

class QWidget;

namespace merix {

class Bevelknopf;
class Listenfeld;

// The settings page of the group displays: their list, opened in their
// editor by a double click, with a button to add one and one to delete one.
class Gruppendarstellungsseite {
  public:
    explicit Gruppendarstellungsseite(QWidget* seite);
    Gruppendarstellungsseite(const Gruppendarstellungsseite&) = delete;
    Gruppendarstellungsseite& operator=(const Gruppendarstellungsseite&) = delete;

    Listenfeld* lbGruppendarstellungen = nullptr;
    Bevelknopf* bbAddGrpDarst = nullptr;
    Bevelknopf* bbDelGrpDarst = nullptr;

    // Refills the list with the names of the stored group displays, each
    // once, however its letters are cased; no row is selected afterwards. A
    // failed read has been reported and leaves the list empty.
    void Gruppendarstellungslistefuellen();
    // Fills the list unless it has been read since the window was made, so
    // that a failed read is reported once.
    void EinmalFuellen();

  private:
    bool mDarstellungenGelesen = false;

    void lbGruppendarstellungen_DoubleClick();
    void bbAddGrpDarst_Action();
    void bbDelGrpDarst_Action();
};

}  // namespace merix
