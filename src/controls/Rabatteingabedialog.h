#pragma once

#include <QString>

#include "platform/gui/Fenster.h"
#include "platform/gui/Steuerelementfeld.h"

namespace merix {

class Beschriftung;
class Druckknopf;
class Optionsfeld;
class PositionsGruppenListenKlasse;
class PositionsKlasse;
class Textfeld;
class Trennlinie;

// The small modal window "Alle Rabatte setzen": one discount for many
// positions of a document at once, those of one group or of all groups,
// narrowed to the discountable positions, to those without a discount, to
// both, or to none. A negative discount works as a surcharge. Applying marks
// the group list changed, also when no position took the value.
class Rabatteingabedialog : public Fenster {
    Q_OBJECT
  public:
    // The document's groups and the index of the group the position-group
    // editor has selected (-1: every group). The list must outlive the window.
    Rabatteingabedialog(PositionsGruppenListenKlasse& gruppenliste, int gruppe);

    PositionsGruppenListenKlasse& Gruppenliste;

    Beschriftung* lblRange;
    Trennlinie* Separator1;
    Steuerelementfeld<Optionsfeld> rbRabattziel{QStringLiteral("rbRabattziel")};
    Beschriftung* Label1;
    Textfeld* tfRabatt;
    Beschriftung* Label2;
    Beschriftung* Label3;
    Druckknopf* pbCancel;
    Druckknopf* pbDoit;

  private:
    void pbDoit_Action();
    void pbCancel_Action();
    // Whether an article position's article is marked discountable; a
    // position without an article, and one whose article row is gone or
    // cannot be read, counts as discountable.
    static bool Rabattierbar(const PositionsKlasse& position);

    // The selected group, or -1 for all of them.
    int mGruppe;
};

}  // namespace merix
