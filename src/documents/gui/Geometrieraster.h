#pragma once

#include <QColor>
#include <functional>

#include "platform/gui/Listenfeld.h"

namespace merix {

class PDFTextRect;

// The grid of a box's four sides: inner offset (held in points, shown and
// typed in millimetres), line width (points) and line colour, one row per
// side ("Oben:", "Unten:", "Links:", "Rechts:"). The form editor's block and
// cell grids and the group format editor's cell grid are this one control.
// Each value lives in its cell's tag; the shown text is made from it, so the
// value, not the text, is what an edit starts from and what is stored.
class Geometrieraster : public Listenfeld {
    Q_OBJECT

  public:
    // breiten as Listenfeld's column widths; the block grid uses the small
    // system font.
    Geometrieraster(QWidget* parent, const QString& breiten, bool kleineSchrift);

    // The twelve values of the box.
    void Zeigen(const PDFTextRect& rechteck);
    double Wert(int zeile, int spalte) const;
    QColor Farbe(int zeile) const;

    // The box that edits go into, or nullptr: then clicks are swallowed and
    // an edit is dropped.
    std::function<PDFTextRect*()> Ziel;
    // After an edit went into the box.
    std::function<void()> Geaendert;

  protected:
    void Event_Open() override;
    bool Event_MouseDown(int x, int y) override;
    bool Event_CellClick(int zeile, int spalte, int x, int y) override;
    void Event_CellGotFocus(int zeile, int spalte) override;
    void Event_CellLostFocus(int zeile, int spalte) override;
    bool Event_CellKeyDown(int zeile, int spalte, const QString& key) override;
    bool Event_CellTextPaint(Zeichnung& g, int zeile, int spalte, int x, int y) override;

  private:
    void WertSetzen(int zeile, int spalte, const QVariant& wert);
};

}  // namespace merix
