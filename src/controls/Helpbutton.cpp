#include "controls/Helpbutton.h"

#include <QUrl>

#include "platform/UrlOeffner.h"

namespace merix {

Helpbutton::Helpbutton(QWidget* parent) : Bevelknopf(parent) {}

bool Helpbutton::Oeffnen(const QString& url) {
    return WebadresseOeffnen(url.isEmpty() ? Hilfeseite(QStringLiteral("handbuch")) : QUrl(url));
}

void Helpbutton::Event_Action() {
    // The button keeps the click to itself: the window's Action is never raised.
    Oeffnen(URL);
}

}  // namespace merix
