#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <functional>

#include "platform/Date.h"
#include "platform/gui/Leinwand.h"

namespace merix {

// A date input, optionally with the time of day, that draws itself. Closed it
// is one line showing the held date; with the keyboard focus it grows to a
// month calendar (and hour and minute scales with ShowTime) in which a click
// changes the held date at once. Losing the focus closes it and raises
// Edited.
class CalendarCanvas : public Leinwand {
    Q_OBJECT
  public:
    explicit CalendarCanvas(QWidget* parent = nullptr);

    QColor BackColor = QColor(0xCC, 0xCC, 0xCC);
    QColor BottomRightColor = QColor(0x00, 0x00, 0x00);
    QString HeadFont = QStringLiteral("System");
    int HeadSize = 12;
    bool ReadOnly = false;
    QColor SatColor = QColor(0xA6, 0x00, 0x03);
    QColor SelectedColor = QColor(0x00, 0x00, 0xFF);
    bool ShowTime = false;
    QColor SunColor = QColor(0xFF, 0x00, 0x00);
    QColor TextColor = QColor(0x00, 0x00, 0x00);
    QString Textfont = QStringLiteral("SmallSystem");
    int TextSize = 10;
    QColor TopLeftColor = QColor(0xFF, 0xFF, 0xFF);

    // True while the calendar is open.
    bool Editing() const { return mEditing; }

    const DateOrNone& Value() const { return mValue; }
    // Repaints at once; the day matrix stays until the calendar opens.
    void SetValue(const DateOrNone& wert);

    // Week rows 1 to 6 by weekday columns 1 (Monday) to 7; 0 where no day of
    // the month falls. Row 0 and column 0 stay 0.
    using Matrix = std::array<std::array<int, 8>, 7>;
    const Matrix& TagesMatrix() const { return mTagesMatrix; }
    void MatrixFuellen();

    // Open is the control's own hook (Steuerelement::Open).
    std::function<void()> Edited;

  protected:
    void Event_GotFocus() override;
    bool Event_KeyDown(const QString& key) override;
    void Event_LostFocus() override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseExit() override;
    void Event_MouseUp(int x, int y) override;
    void Event_Open() override;
    void Event_Paint(Zeichnung& g) override;

  private:
    bool Waehlen(int x, int y);
    void GeschlossenZeichnen(Zeichnung& g);
    void KalenderZeichnen(Zeichnung& g);
    void ZeitZeichnen(Zeichnung& g);
    void HoehenSetzen(int hoehe);

    bool mEditing = false;
    DateOrNone mValue;
    Matrix mTagesMatrix{};
};

}  // namespace merix
