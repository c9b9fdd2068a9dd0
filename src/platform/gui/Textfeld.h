#pragma once

#include <QLineEdit>
#include <functional>

#include "platform/gui/Steuerelement.h"

namespace merix {

// The one-line text field. TextChange comes for every change of the text, by
// the user or by code; code that sets the text it already has raises nothing.
// Selection and maximum length count characters.
class Textfeld : public QLineEdit, public Steuerelement {
    Q_OBJECT
  public:
    explicit Textfeld(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString& text) { setText(text); }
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

    std::function<void()> TextChange;

  protected:
    virtual void Event_TextChange();

  private:
    QString mText;
};

}  // namespace merix
