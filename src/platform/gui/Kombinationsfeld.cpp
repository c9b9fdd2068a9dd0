#include "platform/gui/Kombinationsfeld.h"

#include <QCompleter>
#include <QFocusEvent>
#include <QLineEdit>

namespace merix {

Kombinationsfeld::Kombinationsfeld(QWidget* parent) : Popupmenue(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    completer()->setCompletionMode(QCompleter::InlineCompletion);
    completer()->setCaseSensitivity(Qt::CaseInsensitive);
    EingabeVon(lineEdit());
    connect(this, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (text == mText) return;
        mText = text;
        Event_TextChange();
    });
}

void Kombinationsfeld::SetText(const QString& text) {
    setEditText(text);
    // A text too long for the field shows its start, as the runtime's box
    // did: the field would show its end ("… --> 10063"), where the cursor
    // stands. Typing changes the text without this.
    lineEdit()->setCursorPosition(0);
}

void Kombinationsfeld::focusOutEvent(QFocusEvent* event) {
    Popupmenue::focusOutEvent(event);
    // Its own list opening takes the focus for a moment only.
    if (event->reason() != Qt::PopupFocusReason) lineEdit()->setCursorPosition(0);
}

void Kombinationsfeld::Event_TextChange() {
    if (TextChange) TextChange();
}

}  // namespace merix
