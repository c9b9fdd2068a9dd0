#pragma once

#include <QString>

#include "platform/gui/Fenster.h"

namespace merix {

class Beschriftung;
class Bevelknopf;
class Druckknopf;
class Listenfeld;

// The modal window that maintains one named selection list of the table
// Aufzaehlungen ("Versandarten", "Nummernarten"): entries renamed in place,
// added, deleted and sorted. Nothing is written before "Fertig", which
// replaces the stored list with the one shown, numbered in its order, as one
// unit of work; a failure is reported and keeps the window open with the
// entries as they are.
class Auswahleneditor : public Fenster {
    Q_OBJECT
  public:
    explicit Auswahleneditor(const QString& liste);

    Beschriftung* stHead = nullptr;
    Listenfeld* lbEintraege = nullptr;
    Bevelknopf* bbAdd = nullptr;
    Bevelknopf* bbDel = nullptr;
    Bevelknopf* bbSort = nullptr;
    Druckknopf* pbFertig = nullptr;

    // Stores the shown list under the list name; true when it was committed.
    bool Sichern();

  protected:
    void Event_Open() override;

  private:
    void Laden();
    void lbEintraege_DoubleClick();
    void lbEintraege_CellGotFocus();
    void lbEintraege_Change();
    void pbFertig_Action();
    void bbAdd_Action();
    void bbDel_Action();
    void bbSort_Action();
};

}  // namespace merix
