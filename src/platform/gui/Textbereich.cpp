#include "platform/gui/Textbereich.h"

#include <QTextCursor>

#include "platform/gui/Zeichen.h"

namespace merix {

Textbereich::Textbereich(QWidget* parent) : QPlainTextEdit(parent), Steuerelement(this) {
    EingabeVon(viewport());
    connect(this, &QPlainTextEdit::textChanged, this, &Textbereich::Geaendert);
}

void Textbereich::SetText(const QString& text) {
    if (text == mText) return;
    setPlainText(text);
}

void Textbereich::Geaendert() {
    QString text = toPlainText();
    const int erlaubt = Zeichen::Einheiten(text, mHoechstzahl);
    if (mHoechstzahl > 0 && erlaubt < text.size()) {
        // Cut at the end, where typing and pasting add; the cursor stays.
        QTextCursor cursor = textCursor();
        const int position = std::min(cursor.position(), erlaubt);
        QTextCursor rest(document());
        rest.setPosition(erlaubt);
        rest.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        rest.removeSelectedText();
        cursor.setPosition(position);
        setTextCursor(cursor);
        return;  // the cut raises its own change
    }
    if (text == mText) return;
    mText = std::move(text);
    Event_TextChange();
}

void Textbereich::SetMaximumCharacterCount(int anzahl) {
    mHoechstzahl = std::max(anzahl, 0);
    Geaendert();
}

int Textbereich::SelStart() const {
    return Zeichen::Zeichenzahl(mText, textCursor().selectionStart());
}

void Textbereich::SetSelStart(int start) {
    QTextCursor cursor = textCursor();
    cursor.setPosition(Zeichen::Einheiten(mText, start));
    setTextCursor(cursor);
}

int Textbereich::SelLength() const {
    const QTextCursor cursor = textCursor();
    return Zeichen::Zeichenzahl(mText, cursor.selectionEnd()) -
           Zeichen::Zeichenzahl(mText, cursor.selectionStart());
}

void Textbereich::SetSelLength(int laenge) {
    QTextCursor cursor = textCursor();
    const int start = SelStart();
    cursor.setPosition(Zeichen::Einheiten(mText, start));
    cursor.setPosition(Zeichen::Einheiten(mText, start + laenge), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString Textbereich::SelText() const {
    // Qt marks line ends in a selection with the paragraph separator.
    return textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

void Textbereich::Event_TextChange() {
    if (TextChange) TextChange();
}

}  // namespace merix
