/*
 * Translates Qt key events into the one-character texts that KeyDown handlers compare with, and
 * asks the platform for the modifier keys.
 */
#include "platform/gui/Tastatur.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace merix::Tastatur {

QString Tastentext(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Backspace:
            return QString(QChar(kRueckschritt));
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as a key of its own; both give kTab, and a handler tells them apart
        // with ShiftKey.
        case Qt::Key_Backtab:
            return QString(QChar(kTab));
        case Qt::Key_Return:
        // Key_Enter is the one on the keypad.
        case Qt::Key_Enter:
            return QString(QChar(kEingabe));
        case Qt::Key_Escape:
            return QString(QChar(kEscape));
        case Qt::Key_Left:
            return QString(QChar(kLinks));
        case Qt::Key_Right:
            return QString(QChar(kRechts));
        case Qt::Key_Up:
            return QString(QChar(kHoch));
        case Qt::Key_Down:
            return QString(QChar(kRunter));
        case Qt::Key_Delete:
            return QString(QChar(kEntfernen));
        default:
            // Letters arrive as typed, so Shift+A gives "A".
            return event.text();
    }
}

bool ShiftKey() {
    // queryKeyboardModifiers asks the system, while keyboardModifiers would give the state as of
    // the last event received.
    return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
}

bool OptionKey() {
    return QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier;
}

bool CommandKey() {
    // On macOS Qt reports the Command key as ControlModifier by default, so the same test serves
    // there.
    return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
}

}  // namespace merix::Tastatur
