#pragma once

#include <QPointer>

#include "platform/Date.h"
#include "platform/gui/Fenster.h"

namespace merix {

class Beschriftung;
class ccDatum;
class Listenfeld;
class Pfeiltasten;
class Zeichnung;

// The small modal month calendar of a date container: arrows step months and
// years, the first click into the grid closes it, and every close hands its
// date back to the container.
class Kalenderwahl : public Fenster {
    Q_OBJECT
  public:
    explicit Kalenderwahl(ccDatum* control);

    QPointer<ccDatum> MyControl;
    // Year and month are the month shown, the day the chosen day.
    Date Basisdatum;

    // Fills the labels and the grid from Basisdatum.
    void Monatsanzeige();

    Pfeiltasten* udMonat;
    Beschriftung* lblMonat;
    Beschriftung* lblJahr;
    Pfeiltasten* udJahr;
    Listenfeld* lbKalender;

  protected:
    void Event_Open() override;
    void Event_Close() override;

  private:
    void udMonat_Down();
    void udMonat_Up();
    void udJahr_Up();
    void udJahr_Down();
    void lbKalender_Open();
    bool lbKalender_CellBackgroundPaint(Zeichnung& g, int zeile, int spalte);
    bool lbKalender_CellClick(int zeile, int spalte);
};

}  // namespace merix
