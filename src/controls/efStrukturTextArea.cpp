#include "controls/efStrukturTextArea.h"

namespace merix {

efStrukturTextArea::efStrukturTextArea(QWidget* parent) : Textbereich(parent) {}

void efStrukturTextArea::Event_GotFocus() {
    mStand.Fokuserhalt(Text());
    if (GotFocus) GotFocus();
}

void efStrukturTextArea::Event_LostFocus() {
    if (mStand.Fokusverlust(Text()) && LostFocus) LostFocus();
}

void efStrukturTextArea::Event_TextChange() {
    mStand.Textaenderung(this, TextChange);
}

}  // namespace merix
