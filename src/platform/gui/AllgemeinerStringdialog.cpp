/*
 * Asks for one line of text in a modal window and hands back the confirmed text or nothing.
 * Ueberpruefung builds and fills the window, then waits in Modalanzeige::BisVerborgen; the button
 * handlers record the outcome in Urwert and Bestaetigt and hide the window, and Ueberpruefung
 * reads both before closing it.
 */
#include "platform/gui/AllgemeinerStringdialog.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "platform/gui/Beschriftung.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Modalanzeige.h"
#include "platform/gui/Textfeld.h"

namespace merix {

AllgemeinerStringdialog::AllgemeinerStringdialog()
    : Fenster(Rahmenart::Modal, QStringLiteral("Untitled")) {
    // CustomizeWindowHint drops the default title bar buttons, leaving the bare title.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(400, 120);
    if (const QScreen* bildschirm = QGuiApplication::primaryScreen()) {
        // Centred on the whole primary screen: at 1920 x 1080 from the origin, the 400 x 120
        // window starts at (760, 480).
        QRect mitte(QPoint(), size());
        mitte.moveCenter(bildschirm->geometry().center());
        move(mitte.topLeft());
    }

    stBeschriftung = new Beschriftung(this);
    stBeschriftung->Platzieren(20, 14, 360, 20);
    efEingabe = new Textfeld(this);
    efEingabe->Platzieren(20, 46, 360, 22);
    pbCancel = new Druckknopf(this);
    pbCancel->Platzieren(20, 80, 100, 20);
    pbCancel->SetCaption(QStringLiteral("Abbrechen"));
    pbCancel->SetCancel(true);
    pbOK = new Druckknopf(this);
    pbOK->Platzieren(280, 80, 100, 20);
    pbOK->SetCaption(QStringLiteral("Sichern"));
    pbOK->SetDefault(true);
    Steuerelement::Tabreihenfolge({pbOK, stBeschriftung, efEingabe, pbCancel});

    pbOK->Action = [this] { pbOK_Action(); };
    pbCancel->Action = [this] { pbCancel_Action(); };
}

void AllgemeinerStringdialog::Event_Open() {
    Fenstergeometrie(this);
}

void AllgemeinerStringdialog::pbOK_Action() {
    Urwert = efEingabe->Text();
    Bestaetigt = true;
    // Hidden, not closed, so that the answer can still be read.
    Hide();
}

void AllgemeinerStringdialog::pbCancel_Action() {
    Urwert.clear();
    Bestaetigt = false;
    Hide();
}

std::optional<QString> AllgemeinerStringdialog::Ueberpruefung(const QString& prompt,
                                                              const QString& proposal,
                                                              const QString& title) {
    QPointer<AllgemeinerStringdialog> dialog(new AllgemeinerStringdialog);
    dialog->stBeschriftung->SetText(prompt);
    dialog->efEingabe->SetText(proposal);
    // Bestaetigt is still false here, so the proposal stored in advance doesn't count as an answer
    // until pbOK_Action runs.
    dialog->Urwert = proposal;
    dialog->SetTitle(title);
    // The field has the focus, so that the proposal can be edited at once.
    dialog->efEingabe->SetFocus();
    Modalanzeige::BisVerborgen(*dialog);
    // The window can end during the wait; the QPointer becomes null if it is destroyed, and this
    // test precedes any access to its fields.
    if (!Fenster::IstOffen(dialog)) return std::nullopt;
    std::optional<QString> antwort;
    // A confirmed empty text gives an optional holding an empty string, which callers must tell
    // apart from nullopt.
    if (dialog->Bestaetigt) antwort = dialog->Urwert;
    dialog->Schliessen();
    return antwort;
}

}  // namespace merix
