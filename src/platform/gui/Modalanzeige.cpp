#include "platform/gui/Modalanzeige.h"

#include <QEventLoop>
#include <QPointer>

#include "platform/gui/Fenster.h"

namespace merix::Modalanzeige {

namespace {

Ablauf& Installiert() {
    static Ablauf ablauf;
    return ablauf;
}

void ModalZeigen(Fenster& fenster) {
    QPointer<Fenster> offen(&fenster);
    QEventLoop schleife;
    QObject::connect(&fenster, &Fenster::Schliesst, &schleife, &QEventLoop::quit);
    QObject::connect(&fenster, &QObject::destroyed, &schleife, &QEventLoop::quit);
    if (!fenster.Rahmen() && fenster.windowModality() == Qt::NonModal)
        fenster.setWindowModality(Qt::ApplicationModal);
    fenster.Show();
    if (Fenster::IstOffen(offen)) schleife.exec();
}

}  // namespace

void Ausfuehren(Fenster& fenster) {
    if (const Ablauf& ablauf = Installiert())
        ablauf(fenster);
    else
        ModalZeigen(fenster);
}

void Installieren(Ablauf ablauf) {
    Installiert() = std::move(ablauf);
}

}  // namespace merix::Modalanzeige
