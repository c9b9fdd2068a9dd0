/*
 * Event_Open creates the timer switched off, StartProgress sets it repeating and StopProgress
 * switches it off again. Every value shown passes through Zeigen, which keeps the full 64-bit
 * numbers and gives the widget bounded ones.
 */
#include "controls/AutoProgressBar.h"

#include <algorithm>
#include <limits>

namespace merix {

AutoProgressBar::AutoProgressBar(QWidget* parent) : Fortschrittsbalken(parent) {}

AutoProgressBar::~AutoProgressBar() = default;

void AutoProgressBar::Event_Open() {
    SetVisible(false);
    MyTimer = std::make_unique<APBTimer>(*this);
    MyTimer->SetMode(Zeitgeber::Modus::Aus);
    MyTimer->SetPeriod(int(std::clamp<qint64>(Interval, 0, std::numeric_limits<int>::max())));
}

void AutoProgressBar::Event_Close() {
    MyTimer.reset();
}

void AutoProgressBar::StartProgress(qint64 maximum) {
    Zeigen(Abfragen(), maximum);
    SetVisible(true);
    if (MyTimer) MyTimer->SetMode(Zeitgeber::Modus::Wiederholt);
}

void AutoProgressBar::DoUpdate() {
    // A hidden bar has no active run, so the host is not asked.
    if (!Visible()) return;
    Zeigen(Abfragen(), mMaximum);
}

void AutoProgressBar::StopProgress() {
    Zeigen(0, 0);
    if (MyTimer) MyTimer->SetMode(Zeitgeber::Modus::Aus);
    SetVisible(false);
}

void AutoProgressBar::Zeigen(qint64 wert, qint64 maximum) {
    mWert = wert;
    mMaximum = maximum;
    // The widget's range is int and it ignores values outside it.
    const int hoechst = int(std::clamp<qint64>(maximum, 0, std::numeric_limits<int>::max()));
    // The maximum goes first: after StopProgress it is 0, and a value of 40 set before it would be
    // ignored. A maximum of 3000000000 is drawn as 2147483647.
    SetMaximum(hoechst);
    SetValue(int(std::clamp<qint64>(wert, 0, hoechst)));
}

}  // namespace merix
