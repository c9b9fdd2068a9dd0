/*
 * Draws lines, rectangles, a polygon, a picture and a clipped fill in one Paint handler and
 * compares single pixels of the grabbed canvas. The handler has to be set before the grab, which
 * renders the widget through it. Most probes come in pairs, one on a shape's last pixel and one
 * just beyond, so a shift by one pixel shows.
 */
#include <QPainter>

#include "Kontrollfenster.h"
#include "platform/gui/Leinwand.h"

namespace merix {
namespace {

using LeinwandTest = test::Kontrolltest;

// A few primitives drawn on a canvas and grabbed: the pixels lie where the
// runtime put them (outlines inside their rectangle, lines with both end
// points, white of a picture left out, nothing outside a clip).
TEST_F(LeinwandTest, ADrawingLandsOnTheExpectedPixels) {
    auto* leinwand = new Leinwand(mFenster);
    leinwand->Platzieren(0, 0, 40, 40);
    QImage bild(4, 4, QImage::Format_RGB32);
    bild.fill(Qt::white);
    bild.setPixel(1, 1, qRgb(0, 0, 255));
    double breite = 0;
    leinwand->Paint = [&](Zeichnung& g) {
        g.ForeColor = Qt::white;
        g.FillRect(0, 0, g.Width(), g.Height());
        g.ForeColor = Qt::black;
        g.DrawLine(2, 2, 10, 2);
        // Five wide and four high from (2, 5), so the far corner is (2 + 5 - 1, 5 + 4 - 1) = (6,
        // 8).
        g.DrawRect(2, 5, 5, 4);
        g.ForeColor = Qt::red;
        g.FillRect(12, 5, 3, 3);
        g.ForeColor = Qt::green;
        // The slanted edge runs along x + y = 50: (21, 21) lies inside, (29, 29) outside.
        g.FillPolygon({{20, 20}, {30, 20}, {20, 30}});
        g.ForeColor = Qt::yellow;
        g.FillRect(30, 30, 10, 10);  // under the picture
        // The blue pixel (1, 1) lands on (31, 31).
        g.DrawPicture(bild, 30, 30);
        // Covers x 0 to 5 and y 32 to 37; the fill below is larger on every side.
        Zeichnung teil = g.Clip(0, 32, 6, 6);
        teil.ForeColor = Qt::blue;
        teil.FillRect(-10, -10, 100, 100);
        breite = g.StringWidth("Merix");
    };
    Oeffnen();
    const QImage pixel = leinwand->grab().toImage();
    const auto farbe = [&](int x, int y) { return pixel.pixelColor(x, y); };
    struct Punkt {
        int X, Y;
        QColor Farbe;
        const char* Was;
    };
    const Punkt punkte[] = {
        {2, 2, Qt::black, "the line's start"},
        {10, 2, Qt::black, "the line's end"},
        {11, 2, Qt::white, "beyond its end"},
        {2, 5, Qt::black, "the rectangle's corner"},
        {6, 8, Qt::black, "its far corner"},
        {7, 8, Qt::white, "outside its width"},
        {6, 9, Qt::white, "outside its height"},
        {4, 7, Qt::white, "its inside"},
        {12, 5, Qt::red, "a filled rectangle"},
        {14, 7, Qt::red, "its far corner"},
        {15, 7, Qt::white, "beyond it"},
        {21, 21, Qt::green, "inside the polygon"},
        {29, 29, Qt::white, "outside it"},
        {31, 31, Qt::blue, "the picture's pixel"},
        {30, 30, Qt::yellow, "its white left out"},
        {5, 37, Qt::blue, "inside the clip"},
        {6, 37, Qt::white, "beside the clip"},
        {5, 31, Qt::white, "above the clip"},
    };
    for (const Punkt& p : punkte) EXPECT_EQ(farbe(p.X, p.Y), p.Farbe) << p.Was;
    // Still 0 if the handler never ran.
    EXPECT_GT(breite, 0);
}

}  // namespace
}  // namespace merix
