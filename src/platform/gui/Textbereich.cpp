/*
 * Keeps an own copy of the text, mText, beside the one the widget shows and holds both to a limit
 * counted in characters. Typing, pasting and SetText all reach Geaendert through textChanged; a
 * new limit calls it directly. Geaendert restores the old text, cuts the new one or accepts it,
 * and only then raises the event. Selections convert between characters and UTF-16 units against
 * mText.
 */
#include "platform/gui/Textbereich.h"

#include <QSignalBlocker>
#include <QTextCursor>

#include "platform/gui/Zeichen.h"

namespace merix {

Textbereich::Textbereich(QWidget* parent) : QPlainTextEdit(parent), Steuerelement(this) {
    // A scroll area gets its mouse events on the viewport, not on the widget itself.
    EingabeVon(viewport());
    connect(this, &QPlainTextEdit::textChanged, this, &Textbereich::Geaendert);
}

void Textbereich::SetText(const QString& text) {
    if (text == mText) return;
    // setPlainText emits textChanged before it returns, so Geaendert runs while the flag is set
    // and cuts a long text instead of refusing it.
    mVonCode = true;
    setPlainText(text);
    mVonCode = false;
}

void Textbereich::Geaendert() {
    QString text = toPlainText();
    const int erlaubt = Zeichen::Einheiten(text, mHoechstzahl);
    // erlaubt counts units: with a limit of 3, "a", an emoji, "b", "c" has 5 units, of which 4 are
    // allowed. A limit of 0 gives erlaubt 0, hence the first test.
    if (mHoechstzahl > 0 && erlaubt < text.size()) {
        // Without this, the setPlainText calls below would enter Geaendert again.
        const QSignalBlocker stumm(this);
        QTextCursor cursor = textCursor();
        const int zuviel = int(text.size() - erlaubt);
        // With "abcde" full at limit 5, typing x after "ab" gives 6 units and cursor 3; the old
        // text returns with the cursor at 2.
        if (!mVonCode && int(mText.size()) <= erlaubt) {
            // The user's edit that would pass the limit does not happen.
            const int position = std::max(0, cursor.position() - zuviel);
            setPlainText(mText);
            cursor = textCursor();
            cursor.setPosition(std::min(position, int(mText.size())));
            setTextCursor(cursor);
            return;
        }
        // A text that code gave, or that a lower limit no longer admits, is cut.
        text.truncate(erlaubt);
        setPlainText(text);
    }
    if (text == mText) return;
    // Stored before the event, so that a handler reading Text() sees the new text.
    mText = std::move(text);
    Event_TextChange();
}

void Textbereich::SetMaximumCharacterCount(int anzahl) {
    mHoechstzahl = std::max(anzahl, 0);
    // Lowering the limit to 4 under "abcdef" leaves "abcd" and raises the event.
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
