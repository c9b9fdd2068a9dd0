#pragma once

#include <QString>

#include "platform/gui/Steuerelementfeld.h"

class QWidget;

namespace merix {

class Beschriftung;
class Bevelknopf;
class Gruppenrahmen;
class Kontrollkaestchen;
class Pfeiltasten;
class Popupmenue;
class PrefBooleanCB;
class Textfeld;

// The settings page of the number templates: one template per number range,
// edited as text or put together from the kit's buttons, with the number it
// would give next.
class Nummernkreisseite {
  public:
    Nummernkreisseite(QWidget* seite, Steuerelementfeld<Beschriftung>& beschriftungen);
    Nummernkreisseite(const Nummernkreisseite&) = delete;
    Nummernkreisseite& operator=(const Nummernkreisseite&) = delete;

    // The number ranges of pmNummernkreis, in its row order.
    enum Nummernkreis { kAngebote, kAuftraege, kRechnungen, kKunden };

    // True once the window has opened; false while a stored template is put
    // into efNummernvorgabe, so that loading it does not store it again.
    bool UserEdits = false;

    Popupmenue* pmNummernkreis = nullptr;
    Kontrollkaestchen* cbNummernVorlage = nullptr;
    Gruppenrahmen* gbNummernBaukasten = nullptr;
    Textfeld* efNummernvorgabe = nullptr;
    Textfeld* efNummernBeispiel = nullptr;
    Textfeld* efStellen = nullptr;
    Pfeiltasten* UpDownArrows1 = nullptr;
    Kontrollkaestchen* cbLeadNull = nullptr;
    PrefBooleanCB* pbcbMonatNeu = nullptr;
    PrefBooleanCB* pbcbJahrneu = nullptr;
    Steuerelementfeld<Bevelknopf> bbVorgabe{QStringLiteral("bbVorgabe")};

    // The page is shown: it opens on the offer template.
    void Zeigen();
    // Shows the number the template being edited would give next.
    void NummernMusteranzeige();
    // The running-number group the digit count and "000" ask for.
    QString Laufnummerngruppe() const;

  private:
    void pmNummernkreis_Change();
    void cbNummernVorlage_Action();
    void efNummernvorgabe_TextChange();
    void bbVorgabe_Action(int index);
    void UpDownArrows1_Schritt(int schritt);
    // The digit count and "000" apply to the running number of the template
    // whenever they are set, not only to the next press of "Laufende Nummer".
    void efStellen_TextChange();
    void cbLeadNull_Action();
};

}  // namespace merix
