#include "platform/gui/Rahmenfenster.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/gui/Anwendungsobjekt.h"
#include "platform/gui/Fenster.h"

namespace merix {

namespace {
Rahmenfenster* gInstanz = nullptr;
}

Rahmenfenster::Rahmenfenster(QWidget* parent)
    : QMainWindow(parent), mMdiBereich(new QMdiArea(this)) {
    setWindowTitle(QStringLiteral("Merix"));
    mMdiBereich->setViewMode(QMdiArea::SubWindowView);
    // When a window closes, the one that was in front of the others before
    // it becomes active, as the window list has them.
    mMdiBereich->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(mMdiBereich);
    connect(mMdiBereich, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* rahmen) {
        if (Fenster* fenster = Fenster::VonRahmen(rahmen)) fenster->Aktivieren();
    });
    gInstanz = this;
}

Rahmenfenster::~Rahmenfenster() {
    if (gInstanz == this) gInstanz = nullptr;
}

void Rahmenfenster::closeEvent(QCloseEvent* event) {
    Anwendungsobjekt* anwendung = Anwendungsobjekt::Instanz();
    if (!anwendung || anwendung->BeendenLaeuft()) {
        QMainWindow::closeEvent(event);
        return;
    }
    // The quit ends the event loop itself when it goes through.
    event->ignore();
    anwendung->Beenden();
}

Rahmenfenster* Rahmenfenster::Instanz() {
    return gInstanz;
}

}  // namespace merix
