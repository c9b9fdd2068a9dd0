#pragma once

#include <QString>
#include <QtGlobal>

#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Steuerelementfeld.h"

namespace merix {

class Tabellenlistbox;

// The window "Formate": the named sheet formats of the client in one grid,
// each finished cell written at once as a unit of work of its own, with a
// button to add a format and one to delete the selected one. Names stay
// unique apart from letter case: a name in use gets the next free number.
// What start-up loaded of the formats (the paper editor's format menu and
// format names) follows at the next start or change of client.
class FormatEditor : public Fenster {
    Q_OBJECT
  public:
    FormatEditor();

    // The ForID of the format last entered, renamed or added; 0 after a
    // delete. Its row is selected after every refill.
    qint64 AktFormat = 0;

    Tabellenlistbox* lbFormate = nullptr;
    Steuerelementfeld<Bevelknopf> bbSteuerung{QStringLiteral("bbSteuerung")};

    // Fills the grid anew from the table.
    void FormatlisteFuellen();

  protected:
    void Event_Open() override;
    void Event_Activate() override;

  private:
    void lbFormate_CellGotFocus(int zeile, int spalte);
    void lbFormate_CellLostFocus(int zeile, int spalte);
    void lbFormate_Change();
    void bbSteuerung_Action(int index);
    qint64 Schluessel(int zeile) const;
    // The result of one write, a unit of work of its own; a failure,
    // reported there, refills the grid with what is stored.
    bool Geschrieben(bool geschrieben);
};

}  // namespace merix
