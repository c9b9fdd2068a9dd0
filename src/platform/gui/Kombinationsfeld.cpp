#include "platform/gui/Kombinationsfeld.h"

#include <QCompleter>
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
}

void Kombinationsfeld::Event_TextChange() {
    if (TextChange) TextChange();
}

}  // namespace merix
