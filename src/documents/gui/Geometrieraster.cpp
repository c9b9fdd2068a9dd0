/*
 * Shows and edits the offsets, line widths and colours of a box's four sides. Zeigen copies the
 * box into the cell tags; an edit goes the other way, from the cell into its tag and through
 * SeiteVon into the box that Ziel names at that moment, and then calls Geaendert. Colours are
 * chosen in a dialog on a click, while numbers pass through the cell editor and are stored when it
 * loses the focus.
 */
#include "documents/gui/Geometrieraster.h"

#include "documents/Masseinheiten.h"
#include "documents/PDFTextRect.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Farbwahl.h"
#include "platform/gui/Tastatur.h"
#include "platform/gui/Zeichnung.h"

namespace merix {

namespace {

enum Spalte { kBeschriftung = 0, kInnenabstand = 1, kLinienstaerke = 2, kLinienfarbe = 3 };

// The header band: presses there neither select nor edit.
constexpr int kKopfhoehe = 16;

// The unit is part of the shown text, so Event_CellGotFocus has to put the bare number in its
// place before typing starts.
const QString kMillimeter = QStringLiteral("###,##0.00\\ \\m\\m");
const QString kPunkte = QStringLiteral("###,##0.00\\ \\p\\t");

// These are references into the box: assigning to a member changes the PDFTextRect itself. A Seite
// must not outlive its box.
struct Seite {
    double& Abstand;
    double& Linie;
    QColor& Farbe;
};

// The row numbers follow the labels added in the constructor and the arrays in Zeigen; all three
// orders must change together.
Seite SeiteVon(PDFTextRect& r, int zeile) {
    switch (zeile) {
        case 0:
            return {r.OffsetTop, r.LinewidthTop, r.LineColorTop};
        case 1:
            return {r.OffsetBottom, r.LinewidthBottom, r.LineColorBottom};
        case 2:
            return {r.OffsetLeft, r.LineWidthLeft, r.LineColorLeft};
        default:
            return {r.OffsetRight, r.LinewidthRight, r.LineColorRight};
    }
}

}  // namespace

Geometrieraster::Geometrieraster(QWidget* parent, const QString& breiten, bool kleineSchrift)
    : Listenfeld(parent) {
    if (kleineSchrift) {
        QFont schrift = font();
        schrift.setPointSizeF(schrift.pointSizeF() * 0.85);
        setFont(schrift);
    }
    SetColumnCount(4);
    SetHasHeading(true);
    SetHeading(kBeschriftung, QStringLiteral(" "));
    SetHeading(kInnenabstand, QStringLiteral("Innenabstand"));
    SetHeading(kLinienstaerke, QStringLiteral("Linienstärke"));
    SetHeading(kLinienfarbe, QStringLiteral("Linienfarbe"));
    SetColumnWidths(breiten);
    SetDefaultRowHeight(20);
    SetGridLines(Gitter::Beide);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Each row starts with zero values and black, so that its cells hold usable tags before the
    // first call of Zeigen.
    for (const char* seite : {"Oben:", "Unten:", "Links:", "Rechts:"}) {
        AddRow(QString::fromLatin1(seite));
        const int zeile = ListCount() - 1;
        WertSetzen(zeile, kInnenabstand, 0.0);
        WertSetzen(zeile, kLinienstaerke, 0.0);
        WertSetzen(zeile, kLinienfarbe, QColor(0, 0, 0));
    }
}

void Geometrieraster::Zeigen(const PDFTextRect& r) {
    const double abstand[] = {r.OffsetTop, r.OffsetBottom, r.OffsetLeft, r.OffsetRight};
    const double linie[] = {r.LinewidthTop, r.LinewidthBottom, r.LineWidthLeft, r.LinewidthRight};
    const QColor farbe[] = {r.LineColorTop, r.LineColorBottom, r.LineColorLeft, r.LineColorRight};
    // Filling the cells does not call Geaendert, so the owner may call Zeigen from its Geaendert
    // handler without going round in circles.
    for (int zeile = 0; zeile < 4; ++zeile) {
        WertSetzen(zeile, kInnenabstand, abstand[zeile]);
        WertSetzen(zeile, kLinienstaerke, linie[zeile]);
        WertSetzen(zeile, kLinienfarbe, farbe[zeile]);
    }
}

double Geometrieraster::Wert(int zeile, int spalte) const {
    return CellTag(zeile, spalte).toDouble();
}

QColor Geometrieraster::Farbe(int zeile) const {
    const QVariant tag = CellTag(zeile, kLinienfarbe);
    // A tag that cannot be turned into a colour counts as black.
    return tag.canConvert<QColor>() ? tag.value<QColor>() : QColor(0, 0, 0);
}

void Geometrieraster::WertSetzen(int zeile, int spalte, const QVariant& wert) {
    SetCellTag(zeile, spalte, wert);
    // The shown text follows the value at once; the cell editor replaces it
    // with the bare number while it is open.
    if (spalte == kInnenabstand)
        SetCell(zeile, spalte, Format(Merixmodul::PunktZuMillimeter(wert.toDouble()), kMillimeter));
    else if (spalte == kLinienstaerke)
        SetCell(zeile, spalte, Format(wert.toDouble(), kPunkte));
}

void Geometrieraster::Event_Open() {
    for (int spalte = ColumnCount() - 1; spalte >= 0; --spalte)
        SetColumnAlignment(spalte, Qt::AlignRight | Qt::AlignVCenter);
    Listenfeld::Event_Open();
}

bool Geometrieraster::Event_MouseDown(int x, int y) {
    // The label column and the header take the press without handing it to the list.
    if (x < ColumnWidth(kBeschriftung) || y < kKopfhoehe) return true;
    return Listenfeld::Event_MouseDown(x, y);
}

bool Geometrieraster::Event_CellClick(int zeile, int spalte, int x, int y) {
    Listenfeld::Event_CellClick(zeile, spalte, x, y);
    PDFTextRect* ziel = Ziel ? Ziel() : nullptr;
    if (!ziel || spalte == kBeschriftung) return true;
    if (spalte == kLinienfarbe) {
        // The dialog starts from the colour of the cell; when it is cancelled, cell and box keep
        // what they had.
        const std::optional<QColor> farbe =
            Farbwahl::Waehlen(QStringLiteral("Farbe wählen"), Farbe(zeile));
        if (!farbe) return true;
        WertSetzen(zeile, spalte, *farbe);
        SeiteVon(*ziel, zeile).Farbe = *farbe;
        // A colour cell gets no text from WertSetzen, so the new colour appears through
        // Event_CellTextPaint and the repaint is asked for here.
        viewport()->update();
        if (Geaendert) Geaendert();
        return true;
    }
    EditCell(zeile, spalte);
    return true;
}

void Geometrieraster::Event_CellGotFocus(int zeile, int spalte) {
    // The editor offers the bare number in the regional notation that
    // leaving it reads back; the list selects the whole text for typing.
    if (spalte == kInnenabstand)
        SetCell(zeile, spalte, StrRegional(Merixmodul::PunktZuMillimeter(Wert(zeile, spalte))));
    else if (spalte == kLinienstaerke)
        SetCell(zeile, spalte, StrRegional(Wert(zeile, spalte)));
    // The base comes after the text is set, so that it selects the bare number and not the
    // formatted one.
    Listenfeld::Event_CellGotFocus(zeile, spalte);
}

void Geometrieraster::Event_CellLostFocus(int zeile, int spalte) {
    Listenfeld::Event_CellLostFocus(zeile, spalte);
    PDFTextRect* ziel = Ziel ? Ziel() : nullptr;
    if (!ziel || (spalte != kInnenabstand && spalte != kLinienstaerke)) {
        // Nothing is stored: the cell shows its value again.
        if (spalte == kInnenabstand || spalte == kLinienstaerke)
            WertSetzen(zeile, spalte, Wert(zeile, spalte));
        return;
    }
    // Read after the base has finished with the cell. The tag and the box receive the same number
    // of points, and WertSetzen brings back the text with its unit.
    const double zahl = CDbl(Cell(zeile, spalte));
    if (spalte == kInnenabstand) {
        const double punkte = Merixmodul::MillimeterZuPunkt(zahl);
        WertSetzen(zeile, spalte, punkte);
        SeiteVon(*ziel, zeile).Abstand = punkte;
    } else {
        WertSetzen(zeile, spalte, zahl);
        SeiteVon(*ziel, zeile).Linie = zahl;
    }
    // Called last, when cell and box agree, because the handler may fill the whole grid again from
    // the box.
    if (Geaendert) Geaendert();
}

bool Geometrieraster::Event_CellKeyDown(int zeile, int spalte, const QString& key) {
    if (Listenfeld::Event_CellKeyDown(zeile, spalte, key)) return true;
    // Return and Tab end the edit here: the list would go on into the next
    // row's label, which is never edited.
    if (key != QChar(Tastatur::kEingabe) && key != QChar(Tastatur::kTab)) return false;
    EditierenBeenden();
    return true;
}

bool Geometrieraster::Event_CellTextPaint(Zeichnung& g, int zeile, int spalte, int x, int y) {
    if (Listenfeld::Event_CellTextPaint(g, zeile, spalte, x, y)) return true;
    if (spalte != kLinienfarbe) return false;
    g.ForeColor = Farbe(zeile);
    // In an area of 80 by 20 this gives a swatch 75 wide and 13 high, which leaves the grid lines
    // free.
    g.FillRect(0, 3, g.Width() - 5, g.Height() - 7);
    return true;
}

}  // namespace merix
