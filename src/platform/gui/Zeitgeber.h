#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace merix {

// The timer of a window: off, once (off again after its Action) or repeating,
// with its period in milliseconds. It belongs to its parent and stops with it.
class Zeitgeber : public QObject {
    Q_OBJECT
  public:
    enum class Modus { Aus, Einmal, Wiederholt };

    explicit Zeitgeber(QObject* parent = nullptr);

    Modus Mode() const { return mModus; }
    // Switching a timer on starts its period anew.
    void SetMode(Modus modus);
    // True while a period runs, so an Action is still to come.
    bool Laeuft() const { return mTimer.isActive(); }
    int Period() const { return mTimer.interval(); }
    void SetPeriod(int millisekunden);

    std::function<void()> Action;

  protected:
    virtual void Event_Action();

  private:
    void Abgelaufen();

    QTimer mTimer;
    Modus mModus = Modus::Aus;
};

}  // namespace merix
