#pragma once

#include <QPlainTextEdit>
#include <functional>

#include "platform/gui/Steuerelement.h"

namespace merix {

// The text area: several lines, the same events and counting as Textfeld.
class Textbereich : public QPlainTextEdit, public Steuerelement {
    Q_OBJECT
  public:
    explicit Textbereich(QWidget* parent = nullptr);

    QString Text() const { return mText; }
    void SetText(const QString& text);
    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int laenge);
    QString SelText() const;
    void SetSelText(const QString& text) { insertPlainText(text); }
    // 0 for no limit. Typing or pasting beyond it is refused; a longer text
    // from code is cut.
    int MaximumCharacterCount() const { return mHoechstzahl; }
    void SetMaximumCharacterCount(int anzahl);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool nurLesen) { setReadOnly(nurLesen); }

    std::function<void()> TextChange;

  protected:
    virtual void Event_TextChange();

  private:
    void Geaendert();

    QString mText;
    int mHoechstzahl = 0;
    bool mVonCode = false;
};

}  // namespace merix
