#pragma once

#include <QWidget>
#include <functional>

#include "platform/gui/Ziehobjekt.h"

// Starting a drag: the platform's drag runs its own event loop until the user
// drops, so tests install a stand-in that plays the user and answers at once.
namespace merix::Ziehen {

// The action the drop target took; Qt::IgnoreAction when nobody took it.
using Ablauf = std::function<Qt::DropAction(QWidget* quelle, const Ziehobjekt& objekt)>;

Qt::DropAction Starten(QWidget* quelle, const Ziehobjekt& objekt);
// nullptr brings the platform's drag back.
void Installieren(Ablauf ablauf);

}  // namespace merix::Ziehen
