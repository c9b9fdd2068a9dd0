#pragma once

#include <QString>

#include "platform/gui/Fenster.h"

namespace merix {

class Beschriftung;
class Bevelknopf;
class Druckknopf;
class Listenfeld;

// The modal "Basiswerte" window of a list of names edited in place (the
// selection lists, the product groups): the heading, the list, plus and
// minus below it and "Fertig". A double click opens a name for typing over
// it, minus removes the selected row; nothing is written here, the subclass
// stores the list.
class Basiswerteliste : public Fenster {
    Q_OBJECT
  public:
    explicit Basiswerteliste(const QString& ueberschrift);

    Beschriftung* stHead = nullptr;
    Listenfeld* lbEintraege = nullptr;
    Bevelknopf* bbAdd = nullptr;
    Bevelknopf* bbDel = nullptr;
    Druckknopf* pbFertig = nullptr;
};

}  // namespace merix
