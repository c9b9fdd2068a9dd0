#pragma once

#include <functional>
#include <memory>

#include "controls/APBTimer.h"
#include "platform/gui/Fortschrittsbalken.h"

namespace merix {

// A progress bar that fetches its value itself: while a run is active its
// timer asks the host through Update once per Interval and shows the answer,
// so a worker thread only counts and never touches the bar. The host keeps
// its count in a std::atomic<qint64> that the worker increments and Update
// reads: the worker runs beside the event loop, not between its events. The
// bar is hidden while no run is active. StartProgress and StopProgress run
// on the event loop.
class AutoProgressBar : public Fortschrittsbalken {
    Q_OBJECT
  public:
    explicit AutoProgressBar(QWidget* parent = nullptr);
    ~AutoProgressBar() override;

    // The polling period in milliseconds, taken once when the bar opens.
    qint64 Interval = 1000;
    // Exists from the bar's opening to its closing.
    std::unique_ptr<APBTimer> MyTimer;

    // The host's current count; without a handler the value is 0.
    std::function<qint64()> Update;

    // The value and maximum as given, also outside 0 to the maximum; the bar
    // draws them bounded to its range.
    qint64 Value() const { return mWert; }
    qint64 Maximum() const { return mMaximum; }

    // Fetches the value now, while a run is active.
    virtual void DoUpdate();
    virtual void StartProgress(qint64 maximum);
    virtual void StopProgress();

  protected:
    void Event_Open() override;
    void Event_Close() override;

  private:
    qint64 Abfragen() const { return Update ? Update() : 0; }
    void Zeigen(qint64 wert, qint64 maximum);

    qint64 mWert = 0;
    qint64 mMaximum = 0;
};

}  // namespace merix
