#pragma once

#include <QLineEdit>
#include <functional>

#include "platform/gui/Steuerelement.h"

namespace merix {

// The one-line text field. TextChange comes for every change of the text, by
// the user or by code; code that sets the text it already has raises nothing.
// Selection and maximum length count characters. A maximum never cuts
// silently: typing or pasting past it is told once (until the text is below
// it again), and a longer text set by code is kept whole.
class Textfeld : public QLineEdit, public Steuerelement {
    Q_OBJECT
  public:
    explicit Textfeld(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString& text);
    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int laenge);
    QString SelText() const { return selectedText(); }
    void SetSelText(const QString& text) { insert(text); }
    // 0 for no limit.
    int MaximumCharacterCount() const;
    void SetMaximumCharacterCount(int anzahl);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool nurLesen) { setReadOnly(nurLesen); }
    // Pastes the clipboard as the paste key does, the maximum told.
    void Einfuegen();
    // What the field says when it took less than was typed or pasted.
    static QString Grenzhinweis(int anzahl);

    std::function<void()> TextChange;

  protected:
    virtual void Event_TextChange();
    void keyPressEvent(QKeyEvent* event) override;
    // What was typed before the field was left is one step of Ctrl+Z, what
    // is typed after it the next: a saved title is not undone with the
    // letters appended to it.
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // `gewollt` characters were meant to stand in the field now.
    void GrenzePruefen(qsizetype gewollt);

    QString mText;
    int mGrenze = 0;
    bool mGrenzeGemeldet = false;
};

}  // namespace merix
