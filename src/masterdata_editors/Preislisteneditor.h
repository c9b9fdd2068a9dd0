#pragma once

#include <QString>

#include "platform/gui/Fenster.h"

namespace merix {

class Bevelknopf;
class Druckknopf;
class Listenfeld;
class Preistabelle;

// The small modal window in which the user edits an article's quantity price
// table: upper bounds and prices in place, a new row by giving the open last
// row a bound, a cut by a bound of 0, and deletion of a row. It works on the
// caller's table itself, so every change it has applied is there when it
// closes, by "Fertig" or by the close box; it has no cancel.
class Preislisteneditor : public Fenster {
    Q_OBJECT
  public:
    // The table must outlive the window.
    explicit Preislisteneditor(Preistabelle& tabelle);

    // Fills the list from the table, one row per table row; the last row's
    // bound shows as "∞".
    void ListeZeigen();
    // Rebuilds the table's rows from the list as it stands; the last row's
    // bound becomes the open 0. Nothing is normalised.
    void ListeSichern();

    Preistabelle& MeineListe;

    Listenfeld* lbPreisliste;
    Bevelknopf* bbDelFilter;
    Druckknopf* pbAnwenden;

  protected:
    void Event_Open() override;

  private:
    void lbPreisliste_Change();
    bool lbPreisliste_CellClick(int zeile, int spalte);
    void lbPreisliste_CellLostFocus(int zeile, int spalte);
    bool lbPreisliste_CellKeyDown(int spalte, const QString& key);
    void bbDelFilter_Action();
    void pbAnwenden_Action();
};

}  // namespace merix
