#pragma once

#include <QLineEdit>
#include <QString>

namespace merix {

// A text field that edits one decimal-number preference, like PrefIntegerEF
// but without cutting the typed number to a whole one.
class PrefDoubleEF : public QLineEdit {
    Q_OBJECT
  public:
    explicit PrefDoubleEF(QWidget* parent = nullptr);

    double Default = 0;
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
    double mValue = 0;
};

}  // namespace merix
