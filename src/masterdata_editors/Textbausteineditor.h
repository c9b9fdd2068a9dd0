#pragma once

#include <QString>
#include <QtGlobal>

#include "platform/gui/Fenster.h"
#include "platform/gui/Optionsfeld.h"
#include "platform/gui/Steuerelementfeld.h"

namespace merix {

class Bevelknopf;
class Listenfeld;
class Popupmenue;
class Textbereich;

// The window "Textbausteine bearbeiten": the text modules of one group (the
// document kind in the popup, the text before or after the positions by the
// radio buttons), their names in a list and the selected one's text beside
// it. Every change is written at once, each as a unit of work of its own: a
// name when its edit ends, the text at every change the user makes (an
// emptied text too), a new module "NEU" (or "NEU 2", …) on plus, a deletion
// on minus.
class Textbausteineditor : public Fenster {
    Q_OBJECT
  public:
    Textbausteineditor();

    // The group key on show ("TextAngebotVor", …); empty while no popup row
    // is chosen.
    QString Filterwort;

    Popupmenue* pmGruppe = nullptr;
    Steuerelementfeld<Optionsfeld> rbVornach{QStringLiteral("rbVornach")};
    Listenfeld* lbHeadlines = nullptr;
    Textbereich* efText = nullptr;
    Bevelknopf* bbAddBaustein = nullptr;
    Bevelknopf* bbDelBaustein = nullptr;

    // Rebuilds the list for the chosen group; no module is selected after.
    void FelderFuellen();

  protected:
    void Event_Open() override;

  private:
    void pmGruppe_Open();
    void GruppeGewechselt();
    void lbHeadlines_DoubleClick();
    void lbHeadlines_CellLostFocus(int zeile, int spalte);
    void lbHeadlines_Change();
    void efText_TextChange();
    void bbAddBaustein_Action();
    void bbDelBaustein_Action();
    // Ends a name's edit in progress, which stores it.
    void FokusNehmen();
    // The key in the row's tag; 0 for no row.
    qint64 Schluessel(int zeile) const;
    // Selects the row of the key; its row, -1 when none has it.
    int Auswaehlen(qint64 tbid);
    // Shows a text the program set: no user's change, so it writes nothing.
    void TextZeigen(const QString& text);

    bool mTextVonCode = false;
};

}  // namespace merix
