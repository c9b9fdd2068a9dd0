#pragma once

#include "platform/gui/Steuerelementfeld.h"

class QWidget;

namespace merix {

class Beschriftung;
class Bevelknopf;
class ColSelectRect;
class Gruppenrahmen;
class Kontrollkaestchen;
class PrefIntegerEF;

// The settings page of the list output formats: font and size of the
// headings, the field labels and the field contents, the heading bar, and
// whether lists keep their formats.
class Listenformatseite {
  public:
    Listenformatseite(QWidget* seite, Steuerelementfeld<Beschriftung>& beschriftungen);
    Listenformatseite(const Listenformatseite&) = delete;
    Listenformatseite& operator=(const Listenformatseite&) = delete;

    Gruppenrahmen* GroupBox5 = nullptr;
    Gruppenrahmen* GroupBox6 = nullptr;
    Gruppenrahmen* GroupBox7 = nullptr;
    Bevelknopf* bbUeberschriftart = nullptr;
    PrefIntegerEF* piefUeberschriftengroesse = nullptr;
    Kontrollkaestchen* cbUeberschriftenbalken = nullptr;
    Kontrollkaestchen* cbUeberschriftennegativ = nullptr;
    ColSelectRect* Ueberschriftenbalkenfarbwaehler = nullptr;
    Bevelknopf* bbFeldbezeichnerschriftart = nullptr;
    PrefIntegerEF* piefFeldbezeichnerSchriftgrad = nullptr;
    Bevelknopf* bbFelderschriftart = nullptr;
    PrefIntegerEF* piefFelderschriftgrad = nullptr;
    Kontrollkaestchen* cbBehalteListenformate = nullptr;
};

}  // namespace merix
