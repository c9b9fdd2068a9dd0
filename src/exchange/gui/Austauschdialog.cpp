/*
 * Builds the shared parts of small dialogs: one function fixes a window's frame and size, the
 * other two create child widgets that stay hidden until the caller shows them.
 */
#include "exchange/gui/Austauschdialog.h"

#include "platform/gui/Anfangsgroesse.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Fortschrittsbalken.h"

namespace merix::Austauschdialog {

// setWindowFlags replaces all flags and hides a window already visible, so this belongs before
// showing it.
void FesteGroesseOhneTitelknoepfe(Fenster& fenster, QSize groesse) {
    fenster.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Anfangsgroesse(fenster, groesse);
    fenster.SetGroessenaenderbar(false);
}

Fortschrittsbalken* VerborgenerBalken(QWidget* fenster, int oben) {
    // The window, as parent, deletes the bar; the caller must not.
    auto* balken = new Fortschrittsbalken(fenster);
    balken->Platzieren(20, oben, 360, 20);
    balken->SetMaximum(100);
    balken->SetValue(0);
    balken->setVisible(false);
    return balken;
}

Beschriftung* VerborgeneBeschriftung(QWidget* fenster, int links, int oben, int breite,
                                     const QString& text) {
    auto* beschriftung = new Beschriftung(fenster);
    beschriftung->Platzieren(links, oben, breite, 20);
    beschriftung->SetText(text);
    beschriftung->setVisible(false);
    return beschriftung;
}

}  // namespace merix::Austauschdialog
