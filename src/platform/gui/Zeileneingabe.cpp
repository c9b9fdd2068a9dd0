/*
 * Asks for one line of text in a small fixed-size window. HoleEineZeile builds the window, fills
 * in prompt and proposal and waits in Modalanzeige until it is hidden. The button's Action only
 * hides it, so the field still holds the answer when control returns; the text is read before the
 * window is closed.
 */
#include "platform/gui/Zeileneingabe.h"

#include <QPointer>

#include "platform/gui/Beschriftung.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Modalanzeige.h"
#include "platform/gui/Textfeld.h"

namespace merix {

Zeileneingabe::Zeileneingabe() : Fenster(Rahmenart::Modal, QStringLiteral("Untitled")) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(300, 120);

    stPrompt = new Beschriftung(this);
    stPrompt->Platzieren(20, 14, 260, 20);
    efWert = new Textfeld(this);
    efWert->Platzieren(20, 46, 260, 22);
    pbFettich = new Druckknopf(this);
    pbFettich->Platzieren(110, 80, 80, 20);
    pbFettich->SetCaption(QStringLiteral("OK"));
    pbFettich->SetDefault(true);
    Steuerelement::Tabreihenfolge({efWert, stPrompt, pbFettich});

    pbFettich->Action = [this] { pbFettich_Action(); };
}

void Zeileneingabe::Event_Open() {
    Fenstergeometrie(this);
}

void Zeileneingabe::pbFettich_Action() {
    // Hidden, not closed: the caller reads the answer from the field.
    Hide();
}

std::optional<QString> Zeileneingabe::HoleEineZeile(QWidget* owner, const QString& prompt,
                                                    const QString& proposal) {
    // The QPointer turns null when the window is destroyed during the wait, so the check
    // afterwards touches no dangling pointer.
    QPointer<Zeileneingabe> dialog(new Zeileneingabe);
    dialog->stPrompt->SetText(prompt);
    dialog->efWert->SetText(proposal);
    if (owner) {
        // setParent replaces the window flags; passing the present ones keeps this a window of its
        // own, not a child embedded in the owner.
        dialog->setParent(owner->window(), dialog->windowFlags());
        dialog->setWindowModality(Qt::WindowModal);
    }
    dialog->efWert->SetFocus();
    Modalanzeige::BisVerborgen(*dialog);
    // A window the platform closed has been no answer.
    if (!Fenster::IstOffen(dialog)) return std::nullopt;
    const QString antwort = dialog->efWert->Text();
    dialog->Schliessen();
    return antwort;
}

}  // namespace merix
