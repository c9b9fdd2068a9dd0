/*
 * Routes the focus and text events of a one-line field through mStand, which compares the texts at
 * focus gain and loss.
 */
#include "controls/efStrukturText.h"

namespace merix {

efStrukturText::efStrukturText(QWidget* parent) : Textfeld(parent) {}

void efStrukturText::Event_GotFocus() {
    mStand.Fokuserhalt(Text());
    Textfeld::Event_GotFocus();
}

void efStrukturText::Event_LostFocus() {
    // Evaluated before Fokusverlust, so it sees mStand as the edit left it.
    const bool schreibweise = Schreibweise && UserEdits() && Text() != AlteFassung();
    if (mStand.Fokusverlust(Text()) || schreibweise) Textfeld::Event_LostFocus();
}

void efStrukturText::Event_TextChange() {
    mStand.Textaenderung(this, TextChange);
}

}  // namespace merix
