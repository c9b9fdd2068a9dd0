#pragma once

#include <QCheckBox>
#include <QString>

namespace merix {

// A check box that edits one Boolean preference: its ticked state is loaded
// when its window opens and stored when it closes.
class PrefBooleanCB : public QCheckBox {
    Q_OBJECT
  public:
    explicit PrefBooleanCB(QWidget* parent = nullptr);

    bool Default = false;
    bool Glob = true;
    QString Prefname;
    bool Priv = false;

    void Event_Open();
    void Event_Close();
};

}  // namespace merix
