#include "preferences/gui/PrefDoubleEF.h"

#include <QFocusEvent>
#include <QLocale>

#include "platform/Zahlentext.h"
#include "preferences/Prefs.h"
#include "preferences/gui/Fensterbindung.h"

namespace merix {

PrefDoubleEF::PrefDoubleEF(QWidget* parent) : QLineEdit(parent) {
    new Fensterbindung(
        this, [this] { Event_Open(); }, [this] { Event_Close(); });
    connect(this, &QLineEdit::textChanged, this, &PrefDoubleEF::Event_TextChange);
}

void PrefDoubleEF::Event_Open() {
    Useredits = false;
    mValue = Prefs::PrefGetDouble(Prefname, Default, Glob, Priv);
    ShowValue();
}

// All digits of the value, with the regional decimal separator that the
// reading of typed text expects, so that focusing and leaving the field keeps
// the value exactly even where the pattern shows fewer decimals.
void PrefDoubleEF::Event_GotFocus() {
    QString text = Str(mValue);
    text.replace(u'.', QLocale().decimalPoint());
    setText(text);
    Useredits = true;
}

void PrefDoubleEF::Event_TextChange() {
    if (Useredits) mValue = CDbl(text());
}

void PrefDoubleEF::Event_LostFocus() {
    Useredits = false;
    ShowValue();
}

void PrefDoubleEF::Event_Close() {
    Prefs::PrefSetDouble(Prefname, Glob, Priv, mValue);
}

void PrefDoubleEF::ShowValue() {
    setText(Format(mValue, MyFormat));
}

void PrefDoubleEF::focusInEvent(QFocusEvent* event) {
    if (event->reason() != Qt::PopupFocusReason) Event_GotFocus();
    QLineEdit::focusInEvent(event);
}

void PrefDoubleEF::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason) Event_LostFocus();
}

}  // namespace merix
