/*
 * Leaves the cutting to QLineEdit's maxLength and adds a message when something was cut. mGrenze
 * is the limit asked for, while maxLength may stand higher to hold a longer text set by code. Key
 * presses and Einfuegen work out beforehand how long the text would become, let the base class
 * act, and pass that length to GrenzePruefen. mGrenzeGemeldet keeps the message from repeating
 * until the text is below maxLength again.
 */
#include "platform/gui/Textfeld.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/Dialogs.h"
#include "platform/gui/Zeichen.h"

namespace merix {

Textfeld::Textfeld(QWidget* parent) : QLineEdit(parent), Steuerelement(this) {
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text == mText) return;
        mText = text;
        if (text.size() < maxLength()) mGrenzeGemeldet = false;
        Event_TextChange();
    });
}

int Textfeld::SelStart() const {
    // selectionStart() is -1 without a selection, so the cursor stands in for it.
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
    // setSelection takes a length in units, so both ends are converted and subtracted; an emoji in
    // the selection counts 1 in laenge but 2 here.
    setSelection(anfang, Zeichen::Einheiten(text(), start + laenge) - anfang);
}

// With a limit of 5, a text of 8 units raises maxLength to 8 before setText could cut it; a later
// text of 3 units brings it back to 5.
void Textfeld::SetText(const QString& text) {
    // A stored text longer than the field's maximum is shown and saved whole.
    if (mGrenze > 0) setMaxLength(std::max(mGrenze, int(text.size())));
    setText(text);
}

int Textfeld::MaximumCharacterCount() const {
    return mGrenze;
}

void Textfeld::SetMaximumCharacterCount(int anzahl) {
    mGrenze = std::max(anzahl, 0);
    // 32767 is QLineEdit's own default. setMaxLength cuts a text already in the field, so the
    // maximum never goes below its present size.
    setMaxLength(mGrenze == 0 ? 32767 : std::max(mGrenze, int(text().size())));
}

QString Textfeld::Grenzhinweis(int anzahl) {
    return QStringLiteral(
               "Dieses Feld nimmt höchstens %1 Zeichen auf; weitere Zeichen wurden nicht "
               "übernommen.")
        .arg(anzahl);
}

void Textfeld::Einfuegen() {
    // Measured before pasting, since the paste replaces the selection: 8 units with 3 selected and
    // 7 on the clipboard make 12.
    const qsizetype gewollt =
        text().size() - selectedText().size() + QGuiApplication::clipboard()->text().size();
    paste();
    if (!isReadOnly()) GrenzePruefen(gewollt);
}

void Textfeld::keyPressEvent(QKeyEvent* event) {
    const qsizetype bleibt = text().size() - selectedText().size();
    // Stays -1 for keys that insert nothing, such as arrows or Backspace, and these skip the check
    // below.
    qsizetype neu = -1;
    if (event->matches(QKeySequence::Paste))
        neu = QGuiApplication::clipboard()->text().size();
    else if (!event->text().isEmpty() && event->text().front().isPrint())
        neu = event->text().size();
    QLineEdit::keyPressEvent(event);
    if (neu > 0 && !isReadOnly()) GrenzePruefen(bleibt + neu);
}

void Textfeld::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // An empty text has no place to move the cursor to, and moving it would drop a selection.
    if (text().isEmpty() || hasSelectedText()) return;
    // The line edit starts a new undo step whenever its cursor moves; it has
    // no other way to be told.
    const int cursor = cursorPosition();
    // The cursor ends where it was, so listeners are not told of the step away and back.
    const QSignalBlocker stumm(this);
    if (cursor > 0)
        cursorBackward(false);
    else
        cursorForward(false);
    setCursorPosition(cursor);
}

void Textfeld::GrenzePruefen(qsizetype gewollt) {
    // With a limit of 10, pasting 5 units into 8 wants 13 and leaves 10, which is told. A text
    // still below maxLength was not stopped by the limit.
    if (mGrenze <= 0 || gewollt <= text().size() || text().size() < maxLength() || mGrenzeGemeldet)
        return;
    // Set when the message is queued, not when it shows, so that further keys in between queue no
    // second one.
    mGrenzeGemeldet = true;
    // Told once the key has been handled, not in the middle of its event.
    QMetaObject::invokeMethod(
        this, [grenze = maxLength()] { Dialogs::Current().MsgBox(Grenzhinweis(grenze)); },
        Qt::QueuedConnection);
}

void Textfeld::Event_TextChange() {
    if (TextChange) TextChange();
}

}  // namespace merix
