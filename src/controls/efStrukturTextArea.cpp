/*
 * Feeds the focus and text events of a multi-line field to mStand, whose answer at focus loss
 * decides whether the base class hears of it.
 */
#include "controls/efStrukturTextArea.h"

namespace merix {

efStrukturTextArea::efStrukturTextArea(QWidget* parent) : Textbereich(parent) {}

void efStrukturTextArea::Event_GotFocus() {
    mStand.Fokuserhalt(Text());
    Textbereich::Event_GotFocus();
}

void efStrukturTextArea::Event_LostFocus() {
    if (mStand.Fokusverlust(Text())) Textbereich::Event_LostFocus();
}

void efStrukturTextArea::Event_TextChange() {
    mStand.Textaenderung(this, TextChange);
}

}  // namespace merix
