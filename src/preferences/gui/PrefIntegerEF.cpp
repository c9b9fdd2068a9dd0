#include "preferences/gui/PrefIntegerEF.h"

#include <QFocusEvent>

#include "platform/Zahlentext.h"
#include "preferences/Ganzzahl.h"
#include "preferences/Prefs.h"
#include "preferences/gui/Fensterbindung.h"

namespace merix {

PrefIntegerEF::PrefIntegerEF(QWidget* parent) : QLineEdit(parent) {
    new Fensterbindung(
        this, [this] { Event_Open(); }, [this] { Event_Close(); });
    connect(this, &QLineEdit::textChanged, this, &PrefIntegerEF::Event_TextChange);
}

void PrefIntegerEF::Event_Open() {
    Useredits = false;
    mValue = Prefs::PrefGetInteger(Prefname, Default, Glob, Priv);
    ShowValue();
}

// The bare number goes in before the field counts as edited, so this change
// of the text is not read back.
void PrefIntegerEF::Event_GotFocus() {
    setText(QString::number(mValue));
    Useredits = true;
}

void PrefIntegerEF::Event_TextChange() {
    if (Useredits) mValue = Prefs::Abgeschnitten<qint64>(CDbl(text()));
}

void PrefIntegerEF::Event_LostFocus() {
    Useredits = false;
    ShowValue();
}

void PrefIntegerEF::Event_Close() {
    Prefs::PrefSetInteger(Prefname, Glob, Priv, mValue);
}

void PrefIntegerEF::ShowValue() {
    setText(Format(static_cast<double>(mValue), MyFormat));
}

// The field's own context menu takes the focus for a moment; that is no
// leaving of the field.
void PrefIntegerEF::focusInEvent(QFocusEvent* event) {
    if (event->reason() != Qt::PopupFocusReason) Event_GotFocus();
    QLineEdit::focusInEvent(event);
}

void PrefIntegerEF::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason) Event_LostFocus();
}

}  // namespace merix
