#include "platform/gui/Zeitgeber.h"

namespace merix {

Zeitgeber::Zeitgeber(QObject* parent) : QObject(parent) {
    mTimer.setInterval(1000);
    connect(&mTimer, &QTimer::timeout, this, &Zeitgeber::Abgelaufen);
}

void Zeitgeber::SetMode(Modus modus) {
    mModus = modus;
    mTimer.stop();
    if (modus == Modus::Aus) return;
    mTimer.setSingleShot(modus == Modus::Einmal);
    mTimer.start();
}

void Zeitgeber::SetPeriod(int millisekunden) {
    mTimer.setInterval(std::max(0, millisekunden));
    if (mTimer.isActive()) mTimer.start();
}

void Zeitgeber::Abgelaufen() {
    // A single shot is off before its Action, which may switch it on again.
    if (mModus == Modus::Einmal) mModus = Modus::Aus;
    Event_Action();
}

void Zeitgeber::Event_Action() {
    if (Action) Action();
}

}  // namespace merix
