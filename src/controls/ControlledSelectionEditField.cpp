#include "controls/ControlledSelectionEditField.h"

#include "controls/Datumseingabe.h"

namespace merix {

ControlledSelectionEditField::ControlledSelectionEditField(QWidget* parent) : Textfeld(parent) {}

void ControlledSelectionEditField::Event_GotFocus() {
    Datumseingabe::AllesWaehlen(*this);
    Textfeld::Event_GotFocus();
}

void ControlledSelectionEditField::Event_LostFocus() {
    // The insertion point stays where the selection began.
    SetSelLength(0);
    Textfeld::Event_LostFocus();
}

}  // namespace merix
