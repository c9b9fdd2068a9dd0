/*
 * Builds a small picture button as a child of the given window, registering the list pictures
 * before the icon is set by name.
 */
#include "controls/Listenknopf.h"

#include "platform/gui/Bevelknopf.h"

// Outside the namespace, as Q_INIT_RESOURCE requires.
static void ListenbilderLaden() {
    Q_INIT_RESOURCE(Listenbilder);
}

namespace merix {

Bevelknopf* Listenknopf(QWidget* fenster, const char* name, int left, int top, const char* bild,
                        bool untenVerankert) {
    ListenbilderLaden();
    auto* knopf = new Bevelknopf(fenster);
    knopf->SetName(QString::fromLatin1(name));
    knopf->Platzieren(left, top, 20, 20);
    if (untenVerankert) knopf->SetAnker(true, false, false, true);
    knopf->SetIcon(QString::fromLatin1(bild));
    knopf->setFocusPolicy(Qt::NoFocus);
    return knopf;
}

}  // namespace merix
