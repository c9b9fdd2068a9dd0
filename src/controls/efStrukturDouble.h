#pragma once

#include <QString>

#include "platform/gui/Textfeld.h"

namespace merix {

// The decimal-number field of the record editors: it shows Wert formatted by
// Formatierung, the plain number while the user edits it, and takes only the
// keys a number needs. Every end of an edit is told to the host as LostFocus;
// the host copies Wert into its record there. Its host receives no GotFocus
// and no KeyDown; TextChange comes for every change of the text.
class efStrukturDouble : public Textfeld {
    Q_OBJECT
  public:
    explicit efStrukturDouble(QWidget* parent = nullptr);

    // The format of the shown value; empty shows the plain number.
    QString Formatierung;

    // The value from before an edit in progress: the text is read only when
    // the edit ends.
    double Wert() const { return mWert; }
    // Stores and shows the value; ends an edit in progress, which the host
    // then hears of as LostFocus.
    void SetWert(double wert);

    bool UserEdits() const { return mUserEdits; }

  protected:
    void Event_GotFocus() override;
    bool Event_KeyDown(const QString& key) override;
    void Event_LostFocus() override;

  private:
    double mWert = 0;
    bool mUserEdits = false;
};

}  // namespace merix
