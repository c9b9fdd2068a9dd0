#pragma once

#include <QWidget>
#include <functional>

#include "platform/Date.h"
#include "platform/gui/Steuerelement.h"

namespace merix {

class Bevelknopf;
class Textfeld;

// The date container of the record editors: a field for typing a date in the
// regional short form and a button that opens the calendar chooser. It keeps
// a date of its own; the host sets it in Open (which raises nothing) and
// copies it out in Changed.
class ccDatum : public QWidget, public Steuerelement {
    Q_OBJECT
  public:
    explicit ccDatum(QWidget* parent = nullptr);

    const DateOrNone& Aktdatum() const { return mAktdatum; }
    // Takes over the moment of the date; Changed when the stored moment (or
    // whether there is one) changed, unless the container ignores changes.
    void SetAktdatum(const DateOrNone& wert);

    // Read once, when the container opens.
    bool Editable = true;
    // Layout settings that nothing reads.
    qint64 Blende = 0;
    QColor Hintergrundfarbe = Qt::black;
    QColor Kalendertextfarbe = Qt::black;
    QColor Tagesdatumsfarbe = Qt::black;

    // Open is the control's own hook (Steuerelement::Open).
    std::function<void()> Changed;

    Textfeld* tfDatum;
    Bevelknopf* bbKalender;

    // Shows the stored date anew.
    void Anzeige();

  protected:
    void Event_Open() override;

  private:
    void tfDatum_GotFocus();
    void tfDatum_LostFocus();
    bool tfDatum_KeyDown(const QString& key);
    void tfDatum_TextChange();
    void bbKalender_Action();

    DateOrNone mAktdatum;
    bool mIgnoreChange = false;
};

}  // namespace merix
