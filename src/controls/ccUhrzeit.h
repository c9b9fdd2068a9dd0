#pragma once

#include <QWidget>
#include <functional>

#include "platform/Date.h"
#include "platform/gui/Steuerelement.h"

namespace merix {

class Beschriftung;
class Bevelknopf;
class Menueeintrag;
class Textfeld;

// The time container beside a date container: hour and minute fields and a
// button with a menu of hours and five-minute steps. It never changes the
// host's date; it keeps hour and minute of its own, raises Changed when one
// of them changes and hands back a date carrying them (getFromDate).
class ccUhrzeit : public QWidget, public Steuerelement {
    Q_OBJECT
  public:
    explicit ccUhrzeit(QWidget* parent = nullptr);

    // The host's date whose time is shown; setting it re-reads hour and
    // minute, also when it is the same date again.
    const DateOrNone& Bezug() const { return mBezug; }
    void SetBezug(const DateOrNone& datum);

    qint64 AktStunde() const { return mAktStunde; }
    void SetAktStunde(qint64 wert);
    qint64 Aktminute() const { return mAktminute; }
    void SetAktminute(qint64 wert);

    // Read once, when the container opens.
    bool Editable = true;
    // While true the value setters raise no Changed.
    bool IgnoreChanged = false;

    // The host's open is the control's own hook (Steuerelement::Open).
    std::function<void()> Changed;

    // Hour and minute from the date (both 0 for none), then shown.
    void SetFromDate(const DateOrNone& datum);
    // A new date at the given moment with this container's hour and minute,
    // kept inside a day and an hour so that the date cannot move.
    DateOrNone getFromDate(const DateOrNone& datum) const;

    void Darstellen();
    void DarstellenStunde();
    void DarstellenMinute();

    Textfeld* tfStunde;
    Beschriftung* StaticText1;
    Textfeld* tfMinute;
    Bevelknopf* BevelButton1;

  protected:
    void Event_Open() override;

  private:
    static Menueeintrag* Minutenmenue();
    void FeldDarstellen(Textfeld* feld, qint64 wert);
    bool BevelButton1_MouseDown();

    DateOrNone mBezug;
    qint64 mAktStunde = 0;
    qint64 mAktminute = 0;
    bool mOffenBearbeitbar = true;
};

}  // namespace merix
