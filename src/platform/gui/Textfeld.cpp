#include "platform/gui/Textfeld.h"

#include "platform/gui/Zeichen.h"

namespace merix {

Textfeld::Textfeld(QWidget* parent) : QLineEdit(parent), Steuerelement(this) {
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text == mText) return;
        mText = text;
        Event_TextChange();
    });
}

int Textfeld::SelStart() const {
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    return Zeichen::Zeichenzahl(text(), start);
}

void Textfeld::SetSelStart(int start) {
    setCursorPosition(Zeichen::Einheiten(text(), start));
}

int Textfeld::SelLength() const {
    if (!hasSelectedText()) return 0;
    return Zeichen::Zeichenzahl(text(), selectionEnd()) -
           Zeichen::Zeichenzahl(text(), selectionStart());
}

void Textfeld::SetSelLength(int laenge) {
    const int start = SelStart();
    const int anfang = Zeichen::Einheiten(text(), start);
    setSelection(anfang, Zeichen::Einheiten(text(), start + laenge) - anfang);
}

int Textfeld::MaximumCharacterCount() const {
    return maxLength() == 32767 ? 0 : maxLength();
}

void Textfeld::SetMaximumCharacterCount(int anzahl) {
    setMaxLength(anzahl <= 0 ? 32767 : anzahl);
}

void Textfeld::Event_TextChange() {
    if (TextChange) TextChange();
}

}  // namespace merix
