#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

class QPainter;

namespace merix {

// The drawing surface as the windows draw on it (a canvas, a list cell): the
// runtime's graphics over QPainter. Coordinates are whole pixels from the
// surface's top left; outlines lie inside the rectangle they are given, and a
// line includes both its end points.
class Zeichnung {
  public:
    // The surface the painter paints, width by height, clipped to it.
    Zeichnung(QPainter& painter, int width, int height);
    // A part of what the painter paints (a list cell), in its coordinates.
    Zeichnung(QPainter& painter, QRect flaeche);

    int Width() const { return mFlaeche.width(); }
    int Height() const { return mFlaeche.height(); }

    QColor ForeColor;
    int PenWidth = 1;
    QString TextFont;     // empty for the system's font
    double TextSize = 0;  // points; 0 for the system's size
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    void DrawLine(int x1, int y1, int x2, int y2);
    void DrawRect(int x, int y, int width, int height);
    void FillRect(int x, int y, int width, int height);
    void DrawOval(int x, int y, int width, int height);
    void FillOval(int x, int y, int width, int height);
    void DrawPolygon(const QVector<QPoint>& punkte);
    void FillPolygon(const QVector<QPoint>& punkte);
    // y is the baseline of the text.
    void DrawString(const QString& text, int x, int y);
    double StringWidth(const QString& text) const;
    // The height of a line, and the part of it above the baseline.
    double TextHeight() const;
    double TextAscent() const;
    // White pixels of the picture stay transparent, as the runtime drew
    // pictures marked transparent; without weissDurchsichtig it is drawn as
    // it is. A width and height scale the picture to them.
    void DrawPicture(const QImage& bild, int x, int y, bool weissDurchsichtig = true);
    void DrawPicture(const QImage& bild, int x, int y, int width, int height,
                     bool weissDurchsichtig = true);

    // A drawing on a part of this surface: its coordinates start at x, y and
    // nothing it draws reaches outside the part.
    Zeichnung Clip(int x, int y, int width, int height) const;

  private:
    QFont Schrift() const;
    void Vorbereiten(bool fuellen) const;
    void Abschliessen() const;

    QPainter* mPainter;
    QRect mFlaeche;  // in the painter's coordinates
    QRect mClip;     // the part of mFlaeche that lies inside every enclosing surface
};

}  // namespace merix
