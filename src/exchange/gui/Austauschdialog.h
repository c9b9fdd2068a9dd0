#pragma once

#include <QSize>
#include <QString>

class QWidget;

namespace merix {

class Beschriftung;
class Fenster;
class Fortschrittsbalken;

// What the exchange area's small dialogs share: a fixed size and a title bar
// without buttons, and the progress bars and labels they are made with
// hidden.
namespace Austauschdialog {

void FesteGroesseOhneTitelknoepfe(Fenster& fenster, QSize groesse);
// A bar 360 wide at the left edge 20, maximum 100, value 0, hidden.
Fortschrittsbalken* VerborgenerBalken(QWidget* fenster, int oben);
Beschriftung* VerborgeneBeschriftung(QWidget* fenster, int links, int oben, int breite,
                                     const QString& text);

}  // namespace Austauschdialog
}  // namespace merix
