#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace merix {

class Editorrueckmeldung;

// What the edit-tracking text fields and areas share: a change of their text
// counts as the user's edit only while they hold the focus, and leaving them
// is reported only when the text differs from what it was when the focus
// came. The filling of a field from its record thus never marks the record
// changed.
class Bearbeitungsstand {
  public:
    bool UserEdits() const { return mUserEdits; }
    // The text as it stood at the last focus gain; kept after the focus left.
    QString AlteFassung() const { return mAlteFassung; }

    // The focus came: the edit starts from this text.
    void Fokuserhalt(const QString& text);
    // Every change of the text; only one during an edit is told (Bearbeitet).
    void Textaenderung(QWidget* feld, const std::function<void()>& textChange) const;
    // The focus left: true when the edit left a different text. Letter case
    // and the kind of line end do not count, so a stored note with CR line
    // ends shown and left unedited is no change.
    bool Fokusverlust(const QString& text);

    // The host hears of the edit, then the editor that holds the field asks
    // its record, so that the record already holds the new text.
    static void Bearbeitet(QWidget* feld, const std::function<void()>& textChange);
    static bool GleicherText(const QString& a, const QString& b);
    // The text with CR LF and CR line ends written as LF, as a text control
    // shows it.
    static QString Zeilenenden(QString text);
    // The record editor of the window that holds the widget, nullptr when that
    // window is none.
    static Editorrueckmeldung* EditorVon(QWidget* feld);

  private:
    bool mUserEdits = false;
    QString mAlteFassung;
};

}  // namespace merix
