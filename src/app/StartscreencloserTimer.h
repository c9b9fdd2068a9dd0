#pragma once

#include <QTimer>

namespace merix::Merixmodul {

// Closes every start screen that is still open once its opening has run, and
// then switches itself off. The program keeps one (StartscreenSchliessen);
// every opening of a client arms it again.
class StartscreencloserTimer : public QTimer {
    Q_OBJECT

  public:
    // Runs at once.
    StartscreencloserTimer();

    // Once a second, repeating; a timer that was switched off runs again.
    void Initialisierung();
    // One pass over the open windows, from the last to the first.
    void Event_Action();
};

}  // namespace merix::Merixmodul
