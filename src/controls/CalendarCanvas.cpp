/*
 * Holds one optional date and paints it as a single line or as an open month calendar, depending
 * on mEditing. Gaining the focus opens the calendar and fills mTagesMatrix; a mouse release is
 * then matched against fixed pixel areas and changes mValue directly. Painting and hit testing
 * each carry their own copy of the layout numbers, so moving a part means changing both. Whatever
 * changes the month or year of an open calendar has to refill the matrix, since both painting and
 * picking read the days from it.
 */
#include "controls/CalendarCanvas.h"

#include "controls/Kalendermodul.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Tastatur.h"
#include "platform/gui/Zeichnung.h"

namespace merix {

namespace {

// Open, the sixth week row ends at y 20 * 6 + 39 = 159 and the frame takes y 160, which gives 161
// pixels.
constexpr int kOffeneHoehe = 161;
constexpr int kGeschlosseneHoehe = 21;
// Where the time scales begin; the calendar lies left of it.
constexpr int kZeitspalten = 175;

// The platform's interface fonts stand for the system font of the surface.
QString Schriftname(const QString& name) {
    if (name == QLatin1String("System") || name == QLatin1String("SmallSystem")) return {};
    return name;
}

void Linie(Zeichnung& g, const QColor& farbe, int x1, int y1, int x2, int y2) {
    g.ForeColor = farbe;
    g.DrawLine(x1, y1, x2, y2);
}

}  // namespace

CalendarCanvas::CalendarCanvas(QWidget* parent) : Leinwand(parent) {
    // Only the keyboard gives the focus; a click gives it on its release, so
    // that the first click opens the calendar and picks nothing.
    setFocusPolicy(Qt::TabFocus);
}

void CalendarCanvas::SetValue(const DateOrNone& wert) {
    mValue = wert;
    Refresh();
}

// Places each day by weekday and starts a new row at every Monday except the 1st. In a month that
// begins on a Wednesday, day 1 goes to row 1, column 3, and day 6 opens row 2. The worst case, 31
// days from a Sunday, has its 30th on a Monday in row 6, so six rows suffice. Without a date the
// old matrix stays.
void CalendarCanvas::MatrixFuellen() {
    if (!mValue) return;
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 7; ++c) mTagesMatrix[r][c] = 0;
    Date tag = *mValue;
    tag.SetDay(1);
    const int monat = tag.Month();
    int zeile = 1;
    while (tag.Month() == monat) {
        const int spalte = int(Kalendermodul::WochentagAbMontag(tag.DayOfWeek()));
        if (spalte == 1 && tag.Day() >= 2) ++zeile;
        mTagesMatrix[zeile][spalte] = tag.Day();
        // The loop ends only because a day past the month's end carries the date into the next
        // month.
        tag.SetDay(tag.Day() + 1);
    }
}

void CalendarCanvas::HoehenSetzen(int hoehe) {
    resize(width(), hoehe);
}

void CalendarCanvas::Event_Open() {
    mEditing = false;
    MatrixFuellen();
    Leinwand::Event_Open();
}

void CalendarCanvas::Event_GotFocus() {
    // A read-only control fills in no date of its own; without one it has no
    // month to show.
    if (!mValue) {
        if (ReadOnly) return;
        mValue = Date();
    }
    HoehenSetzen(kOffeneHoehe);
    // The grown control reaches over the widgets below it and must lie on top of them.
    raise();
    mEditing = true;
    MatrixFuellen();
    Refresh();
}

// Edited is raised after every loss of focus, whether or not a date was picked, and comes last so
// that the host finds the calendar closed.
void CalendarCanvas::Event_LostFocus() {
    HoehenSetzen(kGeschlosseneHoehe);
    mEditing = false;
    Refresh();
    // A read-only control changed nothing its host would have to store.
    if (!ReadOnly && Edited) Edited();
}

bool CalendarCanvas::Event_KeyDown(const QString& key) {
    // These keys close the calendar by way of Event_LostFocus. Escape brings no earlier date back,
    // because every click has already written into mValue.
    if (key == QChar(Tastatur::kEingabe) || key == QChar(Tastatur::kTab) ||
        key == QChar(Tastatur::kEscape) || key == QChar(10))
        FokusEntziehen(window());
    return false;
}

bool CalendarCanvas::Event_MouseDown(int, int) {
    // Event_MouseUp and Waehlen do not look at ReadOnly themselves; the mouse path asks for it
    // here.
    return !ReadOnly;
}

void CalendarCanvas::Event_MouseExit() {
    // Moving the pointer out closes the calendar just as a key does, including the call of Edited.
    if (mEditing) FokusEntziehen(window());
}

void CalendarCanvas::Event_MouseUp(int x, int y) {
    if (!mEditing) {
        SetFocus();
        return;
    }
    // SetValue can empty the date while the calendar is open, and Waehlen dereferences it without
    // a test.
    if (!mValue) mValue = Date();
    if (Waehlen(x, y)) Refresh();
}

// The pick of a release in the open calendar; true when it changed the date.
bool CalendarCanvas::Waehlen(int x, int y) {
    // A press inside may end outside, below the day grid or left of it: no
    // area lies there.
    if (!rect().contains(x, y)) return false;
    Date& datum = *mValue;
    if (x >= kZeitspalten) {
        // The scales run from the tick of hour 0 at y 11 to that of hour 23 at y 149.
        if (!ShowTime || y < 11 || y > 149) return false;
        if (x < 213)
            datum.SetHour(std::min((y - 10) / 6, 23));
        else
            datum.SetMinute(std::min(((y - 5) / 12) * 5, 55));
        return true;
    }
    // The heading band holds four buttons: month back, month on, year back, year on. The two name
    // fields between them pick nothing.
    if (y < 20) {
        if (x < 15)
            datum.SetMonth(datum.Month() - 1);
        else if (x >= 87 && x <= 99)
            datum.SetMonth(datum.Month() + 1);
        else if (x >= 101 && x <= 113)
            datum.SetYear(datum.Year() - 1);
        else if (x >= 161 && x <= 173)
            datum.SetYear(datum.Year() + 1);
        else
            return false;
        // The weekday of the 1st has moved, so the old grid would offer days in the wrong cells.
        MatrixFuellen();
        return true;
    }
    // The line of weekday names lies here.
    if (y <= 40) return false;
    // Cells are 25 by 20 pixels: x 60, y 85 gives row 65 / 20 = 3 and column 60 / 25 + 1 = 3. At y
    // 160 the row would be 7, which the next test rejects.
    const int zeile = (y - 20) / 20;
    const int spalte = x / 25 + 1;
    if (zeile < 1 || zeile > 6 || spalte < 1 || spalte > 7) return false;
    const int tag = mTagesMatrix[zeile][spalte];
    if (tag == 0) return false;
    datum.SetDay(tag);
    return true;
}

void CalendarCanvas::Event_Paint(Zeichnung& g) {
    const int w = g.Width();
    const int h = g.Height();
    g.ForeColor = BackColor;
    g.FillRect(0, 0, w, h);
    // Dark above and left, light below and right makes the frame look sunken; the day cells use
    // the two colours the other way round and look raised.
    Linie(g, BottomRightColor, 0, 0, w, 0);
    Linie(g, BottomRightColor, 0, 0, 0, h);
    Linie(g, TopLeftColor, w - 1, 0, w - 1, h);
    Linie(g, TopLeftColor, 0, h - 1, w, h - 1);
    if (mEditing)
        KalenderZeichnen(g);
    else
        GeschlossenZeichnen(g);
}

void CalendarCanvas::GeschlossenZeichnen(Zeichnung& g) {
    if (!mValue) return;
    g.ForeColor = TextColor;
    g.TextSize = HeadSize;
    g.TextFont = Schriftname(HeadFont);
    QString text = mValue->LongDate().left(2) + QStringLiteral(", ") + mValue->ShortDate();
    // The hour is written without a leading zero and the minute with two digits, as in 9:05.
    if (ShowTime)
        text += QStringLiteral(" - ") + QString::number(mValue->Hour()) + QLatin1Char(':') +
                Format(mValue->Minute(), QStringLiteral("00"));
    g.DrawString(text, qRound((g.Width() - g.StringWidth(text)) / 2), 14);
}

void CalendarCanvas::KalenderZeichnen(Zeichnung& g) {
    const int h = g.Height();
    const QColor& hell = TopLeftColor;
    const QColor& dunkel = BottomRightColor;
    // The heading band, its buttons raised and its two fields sunken; a later
    // line covers an earlier one where they meet.
    const struct {
        const QColor& Farbe;
        int X1, Y1, X2, Y2;
    } kopf[] = {
        {dunkel, 1, 1, 174, 1},     {hell, 1, 19, 174, 19},    {hell, 1, 1, 14, 1},
        {hell, 1, 1, 1, 19},        {hell, 86, 1, 99, 1},      {hell, 86, 1, 86, 19},
        {hell, 85, 1, 85, 19},      {hell, 100, 1, 113, 1},    {hell, 100, 1, 100, 19},
        {hell, 162, 1, 175, 1},     {hell, 162, 1, 162, 19},   {hell, 161, 1, 161, 19},
        {hell, 176, 0, 176, h - 2}, {dunkel, 1, 19, 14, 19},   {dunkel, 14, 1, 14, 19},
        {dunkel, 15, 1, 15, 19},    {dunkel, 86, 19, 99, 19},  {dunkel, 99, 1, 99, 19},
        {dunkel, 100, 19, 113, 19}, {dunkel, 113, 1, 113, 19}, {dunkel, 114, 1, 114, 19},
        {dunkel, 162, 19, 175, 19}, {dunkel, 175, 1, 175, 19}, {dunkel, 177, 1, 177, h - 2},
    };
    for (const auto& l : kopf) Linie(g, l.Farbe, l.X1, l.Y1, l.X2, l.Y2);

    g.ForeColor = TextColor;
    // In order: month back, year back, month on, year on. Each triangle has to stay inside the
    // range Waehlen tests for its button, as x 91 to 96 does within 87 to 99.
    g.FillPolygon({{5, 10}, {10, 5}, {10, 15}});
    g.FillPolygon({{104, 10}, {109, 5}, {109, 15}});
    g.FillPolygon({{96, 10}, {91, 5}, {91, 15}});
    g.FillPolygon({{171, 10}, {166, 5}, {166, 15}});

    g.TextFont = Schriftname(HeadFont);
    g.TextSize = HeadSize;
    if (mValue) {
        const QString monat = Kalendermodul::Monatsname(mValue->Month());
        // The name is centred on x 50, the middle of the field from 15 to 85; the year is centred
        // on 137 in the same way.
        g.DrawString(monat, 50 - int(g.StringWidth(monat)) / 2, 14);
        const QString jahr = QString::number(mValue->Year());
        g.DrawString(jahr, 137 - int(g.StringWidth(jahr)) / 2, 14);
    }

    // Only the font changes; weekday names and day numbers keep HeadSize, and TextSize applies to
    // the time scales alone.
    g.TextFont = Schriftname(Textfont);
    const QStringList wochentage = QStringLiteral("Mo,Di,Mi,Do,Fr,Sa,So").split(QLatin1Char(','));
    for (int i = 1; i <= 7; ++i) {
        const QString& name = wochentage.at(i - 1);
        g.DrawString(name, 25 * (i - 1) + int(25 - g.StringWidth(name)) / 2, 34);
    }

    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 7; ++c) {
            const int d = mTagesMatrix[r][c];
            if (d < 1) continue;
            // The cell in row 2, column 3 spans x 51 to 75 and y 60 to 79.
            Linie(g, hell, 25 * c - 24, 20 * r + 20, 25 * c, 20 * r + 20);
            Linie(g, hell, 25 * c - 24, 20 * r + 21, 25 * c - 24, 20 * r + 39);
            Linie(g, dunkel, 25 * c - 24, 20 * r + 39, 25 * c, 20 * r + 39);
            Linie(g, dunkel, 25 * c, 20 * r + 21, 25 * c, 20 * r + 39);
            if (mValue && d == mValue->Day()) {
                g.ForeColor = SelectedColor;
                // Filled one pixel inside the cell's lines so that they stay visible, and before
                // the number, which it would otherwise cover.
                g.FillRect(25 * c - 23, 20 * r + 21, 23, 18);
            }
            g.ForeColor = c == 7 ? SunColor : c == 6 ? SatColor : TextColor;
            const QString zahl = QString::number(d);
            // Numbers are right-aligned, ending 5 pixels before the cell's right line.
            g.DrawString(zahl, qRound(25 * c - 5 - g.StringWidth(zahl)), 20 * r + 35);
        }
    }

    if (ShowTime) ZeitZeichnen(g);
}

// The font is still the one KalenderZeichnen set; only the size is chosen here.
void CalendarCanvas::ZeitZeichnen(Zeichnung& g) {
    g.TextSize = TextSize;
    g.ForeColor = TextColor;
    g.DrawLine(190, 11, 190, 149);
    for (int stunde = 0; stunde < 24; ++stunde) {
        const int y = 11 + 6 * stunde;
        g.DrawLine(188, y, 192, y);
        // Every third hour is labelled, from 0 to 21.
        if (stunde % 3 == 0) g.DrawString(QString::number(stunde), 195, 6 * stunde + 15);
    }
    g.DrawLine(230, 11, 230, 143);
    for (int schritt = 0; schritt < 12; ++schritt) {
        const int y = 11 + 12 * schritt;
        g.DrawLine(228, y, 232, y);
        // Every second step is labelled: 0, 10, 20 and so on to 50.
        if (schritt % 2 == 0) {
            const QString zahl = QString::number(5 * schritt);
            g.DrawString(zahl, qRound(225 - g.StringWidth(zahl)), 12 * schritt + 15);
        }
    }
    if (!mValue) return;
    const int stunde = mValue->Hour();
    // The pointer's tip meets the tick of its hour: hour 13 lies at y 6 * 13 + 11 = 89.
    g.FillPolygon({{188, 6 * stunde + 11}, {183, 6 * stunde + 8}, {183, 6 * stunde + 14}});
    // The pointer rounds down to a tick while the held minute stays exact: 37 gives step 7, the
    // tick for 35 at y 95.
    const int q = mValue->Minute() / 5;
    g.FillPolygon({{232, 12 * q + 11}, {237, 12 * q + 8}, {237, 12 * q + 14}});
}

}  // namespace merix
