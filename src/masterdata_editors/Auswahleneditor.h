#pragma once

#include <QString>

#include "masterdata_editors/Basiswerteliste.h"

namespace merix {

// The modal window that maintains one named selection list of the table
// Aufzaehlungen ("Versandarten", "Nummernarten"): entries renamed in place,
// added, deleted and sorted. Nothing is written before "Fertig", which
// replaces the stored list with the one shown, numbered in its order, as one
// unit of work; a failure is reported and keeps the window open with the
// entries as they are.
class Auswahleneditor : public Basiswerteliste {
    Q_OBJECT
  public:
    explicit Auswahleneditor(const QString& liste);

    Bevelknopf* bbSort = nullptr;

    // Stores the shown list under the list name; true when it was committed.
    bool Sichern();

  protected:
    void Event_Open() override;

  private:
    void Laden();
    void pbFertig_Action();
    void bbAdd_Action();
    void bbSort_Action();
};

}  // namespace merix
