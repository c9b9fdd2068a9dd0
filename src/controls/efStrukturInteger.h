#pragma once

#include <QString>
#include <QtGlobal>

#include "platform/gui/Textfeld.h"

namespace merix {

// The whole-number field of the record editors: it shows Wert formatted by
// Formatierung and the plain number while the user edits it. Each change of
// the text during an edit is told to the host as TextChange and has the
// editor ask its record; the end of an edit is told as LostFocus only when
// the value changed. Its host receives no GotFocus.
class efStrukturInteger : public Textfeld {
    Q_OBJECT
  public:
    explicit efStrukturInteger(QWidget* parent = nullptr);

    // The format of the shown value; empty shows the plain number.
    QString Formatierung;

    // The value from before an edit in progress.
    qint64 Wert() const { return mWert; }
    // Stores and shows the value; leaves an edit in progress going.
    void SetWert(qint64 wert);

    bool UserEdits() const { return mUserEdits; }
    // Wert as it was at the last focus gain.
    qint64 AlteFassung() const { return mAlteFassung; }

  protected:
    void Event_GotFocus() override;
    void Event_LostFocus() override;
    void Event_TextChange() override;

  private:
    qint64 mWert = 0;
    qint64 mAlteFassung = 0;
    bool mUserEdits = false;
};

}  // namespace merix
