#pragma once

#include "platform/gui/Steuerelementfeld.h"

class QWidget;

namespace merix {

class Beschriftung;
class Gruppenrahmen;
class Textfeld;

// The settings page of the list area of printed documents: the left margin
// and width, and the top margin and height of the first and the following
// pages, edited in millimetres and stored as points.
class Listenbereichseite {
  public:
    Listenbereichseite(QWidget* seite, Steuerelementfeld<Beschriftung>& beschriftungen);
    Listenbereichseite(const Listenbereichseite&) = delete;
    Listenbereichseite& operator=(const Listenbereichseite&) = delete;

    Steuerelementfeld<Textfeld> efListengeometrie{QStringLiteral("efListengeometrie")};
    Gruppenrahmen* GroupBox3 = nullptr;
    Gruppenrahmen* GroupBox4 = nullptr;
};

}  // namespace merix
