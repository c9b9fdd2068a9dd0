/*
 * Blocks the calling command in a nested event loop until the window closes, is destroyed or, for
 * BisVerborgen, is hidden. An installed Ablauf replaces the whole procedure, including showing the
 * window, in both entry points.
 */
#include "platform/gui/Modalanzeige.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>

#include "platform/gui/Fenster.h"
#include "platform/gui/Fokusrueckgabe.h"

namespace merix::Modalanzeige {

namespace {

// An empty function tests as false, which selects the real loop.
Ablauf& Installiert() {
    static Ablauf ablauf;
    return ablauf;
}

void ModalZeigen(Fenster& fenster) {
    const Fokusrueckgabe rueckgabe;
    QPointer<Fenster> offen(&fenster);
    QEventLoop schleife;
    QObject::connect(&fenster, &Fenster::Schliesst, &schleife, &QEventLoop::quit);
    QObject::connect(&fenster, &QObject::destroyed, &schleife, &QEventLoop::quit);
    // Set before Show, since Qt does not apply a changed modality to a window already visible.
    if (!fenster.Rahmen() && fenster.windowModality() == Qt::NonModal)
        fenster.setWindowModality(Qt::ApplicationModal);
    fenster.Show();
    // Show may already close the window. A quit sent before exec is lost, so entering the loop
    // then would wait for a signal that has passed.
    if (Fenster::IstOffen(offen)) schleife.exec();
}

// Ends the loop when the window is hidden.
class Verbergenwaechter : public QObject {
  public:
    explicit Verbergenwaechter(QEventLoop& schleife) : mSchleife(schleife) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) mSchleife.quit();
        return QObject::eventFilter(watched, event);
    }

  private:
    QEventLoop& mSchleife;
};

}  // namespace

void BisVerborgen(Fenster& fenster) {
    if (const Ablauf& ablauf = Installiert()) {
        ablauf(fenster);
        return;
    }
    const Fokusrueckgabe rueckgabe;
    QPointer<Fenster> offen(&fenster);
    QEventLoop schleife;
    Verbergenwaechter waechter(schleife);
    fenster.installEventFilter(&waechter);
    QObject::connect(&fenster, &Fenster::Schliesst, &schleife, &QEventLoop::quit);
    QObject::connect(&fenster, &QObject::destroyed, &schleife, &QEventLoop::quit);
    if (fenster.windowModality() == Qt::NonModal) fenster.setWindowModality(Qt::ApplicationModal);
    fenster.Show();
    // A window hidden during Show must not start the loop either, as its Hide event is over.
    if (Fenster::IstOffen(offen) && fenster.isVisible()) schleife.exec();
    // The window may have been deleted inside the loop, so only the guarded pointer is used here.
    if (offen) offen->removeEventFilter(&waechter);
}

void Ausfuehren(Fenster& fenster) {
    if (const Ablauf& ablauf = Installiert())
        ablauf(fenster);
    else
        ModalZeigen(fenster);
}

void Installieren(Ablauf ablauf) {
    Installiert() = std::move(ablauf);
}

QWidget* Besitzer() {
    QWidget* aktiv = QApplication::activeWindow();
    return aktiv && aktiv->isVisible() ? aktiv : nullptr;
}

}  // namespace merix::Modalanzeige
