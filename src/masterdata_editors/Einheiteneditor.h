#pragma once

#include <QString>
#include <QtGlobal>

#include "platform/gui/Fenster.h"

namespace merix {

class Bevelknopf;
class Helpbutton;
class Tabellenlistbox;

// The window "Einheiten": every unit of the program's one unit list in a
// grid of singular, plural and decimal places, edited in place. Each edit
// changes the list at once; the list is stored when the window closes, and a
// failed store keeps the window open. Units cannot be deleted.
class Einheiteneditor : public Fenster {
    Q_OBJECT
  public:
    Einheiteneditor();

    Tabellenlistbox* lbEinheiten = nullptr;
    Bevelknopf* AddEinheit = nullptr;
    Bevelknopf* DelEinheit = nullptr;
    Helpbutton* HilfeButton = nullptr;

    // Refills the grid from the unit list, sorted by singular.
    void EinheitenlisteFuellen();

    // The decimal places a typed text gives: its leading number, read with a
    // point as decimal separator and cut toward zero ("2,5" gives 2, "3.9"
    // gives 3); 0 for a text without one.
    static qint64 Kommastellen(const QString& text);

  protected:
    void Event_Open() override;
    void Event_Activate() override;
    bool Event_CancelClose(bool appQuitting) override;

  private:
    void lbEinheiten_CellLostFocus(int zeile, int spalte);
    void AddEinheit_Action();
};

}  // namespace merix
