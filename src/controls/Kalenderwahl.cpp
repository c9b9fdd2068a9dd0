/*
 * Shows one month as a grid of days in which the user steps through months and years or picks a
 * day. Basisdatum is the state everything shares: opening fills it from the container, the arrows
 * and a click change it, and Monatsanzeige redraws the labels and the grid from it after each
 * change. Closing writes it back to MyControl, so a month reached with the arrows counts even
 * without a click on a day.
 */
#include "controls/Kalenderwahl.h"

#include <QHeaderView>

#include "controls/Kalendermodul.h"
#include "controls/ccDatum.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Pfeiltasten.h"
#include "platform/gui/Zeichnung.h"

namespace merix {

namespace {

QFont Fett(QFont schrift) {
    schrift.setBold(true);
    return schrift;
}

}  // namespace

Kalenderwahl::Kalenderwahl(ccDatum* control)
    : Fenster(Rahmenart::Modal, QStringLiteral("Untitled")), MyControl(control) {
    // A shadowed box without a title bar or buttons of its own.
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(250, 220);

    udMonat = new Pfeiltasten(this);
    udMonat->Platzieren(20, 18, 13, 23);
    udMonat->setFocusPolicy(Qt::NoFocus);
    lblMonat = new Beschriftung(this);
    lblMonat->Platzieren(45, 20, 80, 20);
    lblMonat->setFont(Fett(lblMonat->font()));
    lblMonat->SetText(QStringLiteral("Untitled"));
    lblJahr = new Beschriftung(this);
    lblJahr->Platzieren(155, 20, 50, 20);
    lblJahr->setFont(Fett(lblJahr->font()));
    lblJahr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblJahr->SetText(QStringLiteral("Untitled"));
    udJahr = new Pfeiltasten(this);
    udJahr->Platzieren(217, 18, 13, 23);
    udJahr->setFocusPolicy(Qt::NoFocus);

    lbKalender = new Listenfeld(this);
    lbKalender->Platzieren(20, 52, 210, 150);
    lbKalender->SetColumnCount(7);
    // Seven columns of 30 fill the list's width of 210 exactly.
    lbKalender->SetColumnWidths(QStringLiteral("30,30,30,30,30,30,30"));
    const QStringList tage{"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    for (int i = 0; i < tage.size(); ++i) lbKalender->SetHeading(i, tage.at(i));
    lbKalender->SetHasHeading(true);
    lbKalender->setFont(Fett(lbKalender->font()));
    lbKalender->SetGridLines(Listenfeld::Gitter::Beide);
    lbKalender->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbKalender->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbKalender->header()->setSectionResizeMode(QHeaderView::Fixed);
    lbKalender->SetEnableDrag(false);

    udMonat->Down = [this] { udMonat_Down(); };
    udMonat->Up = [this] { udMonat_Up(); };
    udJahr->Up = [this] { udJahr_Up(); };
    udJahr->Down = [this] { udJahr_Down(); };
    lbKalender->Open = [this] { lbKalender_Open(); };
    lbKalender->CellBackgroundPaint = [this](Zeichnung& g, int zeile, int spalte) {
        return lbKalender_CellBackgroundPaint(g, zeile, spalte);
    };
    lbKalender->CellClick = [this](int zeile, int spalte, int, int) {
        return lbKalender_CellClick(zeile, spalte);
    };
}

void Kalenderwahl::Event_Open() {
    Basisdatum = Date();
    // Only the moment is taken over, so stepping and picking leave the container's date alone
    // until the window closes. Without a container or a date in it, the default Date stands.
    if (MyControl && MyControl->Aktdatum())
        Basisdatum.SetTotalSeconds(MyControl->Aktdatum()->TotalSeconds());
    Monatsanzeige();
}

void Kalenderwahl::Event_Close() {
    if (MyControl) MyControl->SetAktdatum(Basisdatum);
}

void Kalenderwahl::lbKalender_Open() {
    for (int spalte = 0; spalte < 7; ++spalte)
        lbKalender->SetColumnAlignment(spalte, Qt::AlignHCenter);
}

// Ends with six rows whatever the month: 31 days from a Sunday need all six, 28 days from a Monday
// only four, and empty rows fill the rest.
void Kalenderwahl::Monatsanzeige() {
    // A copy, because the loop runs the date into the next month while Basisdatum must keep the
    // chosen day.
    Date tag = Basisdatum;
    tag.SetDay(1);
    lblJahr->SetText(QString::number(tag.Year()));
    lblMonat->SetText(Kalendermodul::Monatsname(tag.Month()));
    lbKalender->DeleteAllRows();
    const int monat = tag.Month();
    while (tag.Month() == monat) {
        // A row starts on Monday (2), and the first day needs one whatever its weekday. A month
        // starting on Wednesday (4) puts its 1 in column 2 of the first row, and Monday the 6th
        // opens the second.
        if (lbKalender->ListCount() == 0 || tag.DayOfWeek() == 2)
            lbKalender->AddRow(QStringList(7, QString()));
        const int spalte = int(Kalendermodul::WochentagAbMontag(tag.DayOfWeek()) - 1);
        lbKalender->SetCell(lbKalender->LastIndex(), spalte, QString::number(tag.Day()));
        // The day after the last has to roll over into the next month; that ends the loop.
        tag.SetDay(tag.Day() + 1);
    }
    while (lbKalender->ListCount() < 6) lbKalender->AddRow(QStringList(7, QString()));
}

void Kalenderwahl::udMonat_Down() {
    Basisdatum.SetMonth(Basisdatum.Month() - 1);
    Monatsanzeige();
}

void Kalenderwahl::udMonat_Up() {
    Basisdatum.SetMonth(Basisdatum.Month() + 1);
    Monatsanzeige();
}

void Kalenderwahl::udJahr_Up() {
    Basisdatum.SetYear(Basisdatum.Year() + 1);
    Monatsanzeige();
}

void Kalenderwahl::udJahr_Down() {
    Basisdatum.SetYear(Basisdatum.Year() - 1);
    Monatsanzeige();
}

bool Kalenderwahl::lbKalender_CellBackgroundPaint(Zeichnung& g, int zeile, int spalte) {
    g.ForeColor = QColor(0xFF, 0xFE, 0xFE);
    if (zeile >= lbKalender->ListCount()) return true;
    const QString text = lbKalender->Cell(zeile, spalte);
    if (text.isEmpty()) {
        g.ForeColor = QColor(0x99, 0x99, 0x99);
    } else {
        if (spalte == 6) g.ForeColor = QColor(0xFC, 0x80, 0x08);
        if (spalte == 5) g.ForeColor = QColor(0xFD, 0xCC, 0x65);
        // Tested last, so that the chosen day's colour wins over those of the weekend.
        if (text.toInt() == Basisdatum.Day()) g.ForeColor = QColor(0x66, 0xCC, 0xFE);
    }
    g.FillRect(0, 0, g.Width(), g.Height());
    return true;
}

bool Kalenderwahl::lbKalender_CellClick(int zeile, int spalte) {
    const QString text = lbKalender->Cell(zeile, spalte);
    // The grid holds only days of the month shown, so the number fits Basisdatum's month. An empty
    // cell leaves the date as it was.
    if (!text.isEmpty()) Basisdatum.SetDay(text.toInt());
    Monatsanzeige();
    // The chosen day shows before the window goes; no event loop runs here,
    // so that a second click cannot reach the closing window.
    lbKalender->viewport()->repaint();
    Schliessen();
    return true;
}

}  // namespace merix
