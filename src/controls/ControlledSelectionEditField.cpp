/*
 * Selects the whole text on focus and keeps that selection through the click that gave the focus,
 * by saving it in Event_GotFocus and restoring it after the press.
 */
#include "controls/ControlledSelectionEditField.h"

#include <QApplication>
#include <QMouseEvent>

#include "controls/Datumseingabe.h"

namespace merix {

ControlledSelectionEditField::ControlledSelectionEditField(QWidget* parent) : Textfeld(parent) {}

void ControlledSelectionEditField::Event_GotFocus() {
    Datumseingabe::AllesWaehlen(*this);
    Textfeld::Event_GotFocus();
    mNachKlick.reset();
    // Saved after the host's handler, so a selection made there is the one restored.
    if (QApplication::mouseButtons() != Qt::NoButton) mNachKlick.emplace(SelStart(), SelLength());
}

void ControlledSelectionEditField::mousePressEvent(QMouseEvent* event) {
    Textfeld::mousePressEvent(event);
    // Emptied on first use, so later clicks place the caret as usual.
    if (const auto auswahl = std::exchange(mNachKlick, std::nullopt)) {
        SetSelStart(auswahl->first);
        SetSelLength(auswahl->second);
    }
}

void ControlledSelectionEditField::Event_LostFocus() {
    // The insertion point stays where the selection began.
    SetSelLength(0);
    Textfeld::Event_LostFocus();
}

}  // namespace merix
