/*
 * An edit runs from Fokuserhalt, which keeps the starting text, to Fokusverlust, which compares it
 * with the final one. In between, Textaenderung passes changes on to the host and to the
 * surrounding editor.
 */
#include "controls/Bearbeitungsstand.h"

#include <QWidget>

#include "platform/gui/Fenster.h"
#include "records/Editorrueckmeldung.h"

namespace merix {

void Bearbeitungsstand::Fokuserhalt(const QString& text) {
    mAlteFassung = text;
    mUserEdits = true;
}

void Bearbeitungsstand::Textaenderung(QWidget* feld,
                                      const std::function<void()>& textChange) const {
    if (mUserEdits) Bearbeitet(feld, textChange);
}

void Bearbeitungsstand::Bearbeitet(QWidget* feld, const std::function<void()>& textChange) {
    if (textChange) textChange();
    if (Editorrueckmeldung* editor = EditorVon(feld)) editor->CheckChanged();
}

bool Bearbeitungsstand::Fokusverlust(const QString& text) {
    const bool geaendert = mUserEdits && !GleicherText(text, mAlteFassung);
    // Ends the edit, so a second focus loss without a new gain returns false.
    mUserEdits = false;
    return geaendert;
}

QString Bearbeitungsstand::Zeilenenden(QString text) {
    // The pair must go first; otherwise one CR LF would turn into two line feeds.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

bool Bearbeitungsstand::GleicherText(const QString& a, const QString& b) {
    return Zeilenenden(a).compare(Zeilenenden(b), Qt::CaseInsensitive) == 0;
}

Editorrueckmeldung* Bearbeitungsstand::EditorVon(QWidget* feld) {
    // The search ends at the nearest Fenster, even when that is no editor and the result is
    // nullptr.
    for (QWidget* w = feld ? feld->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* fenster = qobject_cast<Fenster*>(w))
            return dynamic_cast<Editorrueckmeldung*>(fenster);
    return nullptr;
}

}  // namespace merix
