#pragma once

#include <QLineEdit>
#include <QString>

namespace merix {

// A text field that edits one whole-number preference: loaded when its window
// opens, stored when it closes. While the field has no focus it shows the
// value formatted with MyFormat; while it has the focus the user edits the
// bare number, and every change of the text is read into the value.
class PrefIntegerEF : public QLineEdit {
    Q_OBJECT
  public:
    explicit PrefIntegerEF(QWidget* parent = nullptr);

    qint64 Default = 0;
    bool Glob = true;
    QString MyFormat;
    QString Prefname;
    bool Priv = false;

    void Event_Open();
    void Event_GotFocus();
    void Event_TextChange();
    void Event_LostFocus();
    void Event_Close();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void ShowValue();

    bool Useredits = false;
    qint64 mValue = 0;
};

}  // namespace merix
