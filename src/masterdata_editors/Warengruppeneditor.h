#pragma once

#include <QtGlobal>

#include "masterdata_editors/Basiswerteliste.h"

namespace merix {

// The modal window "Basiswerte" with the product groups: renamed in place,
// added and removed in the list only. Closing it ("Fertig", or any other
// close) replaces the stored groups by the list, each keeping its key, as
// one unit of work, and reloads the directory of names. A failed replace is
// reported and keeps the window open with the user's list; a list that could
// not be loaded is never stored.
class Warengruppeneditor : public Basiswerteliste {
    Q_OBJECT
  public:
    Warengruppeneditor();

    // The key of the next group added; above every key ever used for a group.
    qint64 NextID = 0;

    // Whether the groups and the next key were read; otherwise closing stores
    // nothing.
    bool Geladen() const { return mGeladen; }

  protected:
    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;

  private:
    void Laden();
    void bbAdd_Action();
    bool Sichern();

    bool mGeladen = false;
};

}  // namespace merix
