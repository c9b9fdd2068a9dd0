/*
 * Draws with settings that live in public fields, not in the painter, and are read anew at each
 * call. Every drawing method puts its work between Vorbereiten, which saves the painter and sets
 * clip, origin, pen and brush, and Abschliessen, which restores it. The painter thus comes back
 * unchanged, and several surfaces can share it in turn. Clip makes such a further surface for a
 * part of this one, with the same painter and settings.
 */
#include "platform/gui/Zeichnung.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygon>

namespace merix {

namespace {

QImage OhneWeiss(const QImage& bild) {
    // In this format each pixel is one QRgb, as the row access below requires. The caller's
    // picture stays as it is, since scanLine detaches shared data.
    QImage ergebnis = bild.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < ergebnis.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(ergebnis.scanLine(y));
        // The mask leaves out alpha, so white of any opacity becomes fully transparent; a near
        // white such as 0xFEFFFF stays.
        for (int x = 0; x < ergebnis.width(); ++x)
            if ((zeile[x] & 0x00FFFFFFu) == 0x00FFFFFFu) zeile[x] = 0;
    }
    return ergebnis;
}

}  // namespace

Zeichnung::Zeichnung(QPainter& painter, int width, int height)
    : Zeichnung(painter, QRect(0, 0, width, height)) {}

// The painter is only borrowed and has to outlive this surface and every part made from it.
Zeichnung::Zeichnung(QPainter& painter, QRect flaeche)
    : ForeColor(Qt::black), mPainter(&painter), mFlaeche(flaeche), mClip(flaeche) {}

Zeichnung Zeichnung::Clip(int x, int y, int width, int height) const {
    Zeichnung teil = *this;
    teil.mFlaeche = QRect(mFlaeche.topLeft() + QPoint(x, y), QSize(width, height));
    // A part may be larger than what is visible of it. On a surface at 10, 20 of 100 by 50,
    // Clip(80, 0, 40, 50) starts at 90, 20 and keeps a Width() of 40, but only its first 20
    // columns are drawn.
    teil.mClip = teil.mFlaeche.intersected(mClip);
    return teil;
}

QFont Zeichnung::Schrift() const {
    // The painter's font supplies what the fields leave open; bold, italic and underline are set
    // either way.
    QFont schrift = mPainter->font();
    if (!TextFont.isEmpty()) schrift.setFamily(TextFont);
    if (TextSize > 0) schrift.setPointSizeF(TextSize);
    schrift.setBold(Bold);
    schrift.setItalic(Italic);
    schrift.setUnderline(Underline);
    return schrift;
}

void Zeichnung::Vorbereiten(bool fuellen) const {
    mPainter->save();
    // Has to come before translate, because mClip is in the painter's coordinates. Intersecting
    // keeps a clip the painter already had.
    mPainter->setClipRect(mClip, Qt::IntersectClip);
    mPainter->translate(mFlaeche.topLeft());
    mPainter->setRenderHint(QPainter::Antialiasing, false);
    if (fuellen) {
        mPainter->setPen(Qt::NoPen);
        mPainter->setBrush(ForeColor);
    } else {
        // A square cap covers the last pixel of a line, as the runtime drew it.
        QPen stift(ForeColor, std::max(1, PenWidth), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        mPainter->setPen(stift);
        mPainter->setBrush(Qt::NoBrush);
    }
}

void Zeichnung::Abschliessen() const {
    mPainter->restore();
}

void Zeichnung::DrawLine(int x1, int y1, int x2, int y2) {
    Vorbereiten(false);
    mPainter->drawLine(x1, y1, x2, y2);
    Abschliessen();
}

void Zeichnung::DrawRect(int x, int y, int width, int height) {
    // Returning is allowed only before Vorbereiten; after it, the saved painter state would not be
    // restored.
    if (width <= 0 || height <= 0) return;
    Vorbereiten(false);
    // Qt's outline lies one pixel beyond the rectangle's right and bottom.
    mPainter->drawRect(x, y, width - 1, height - 1);
    Abschliessen();
}

void Zeichnung::FillRect(int x, int y, int width, int height) {
    Vorbereiten(true);
    mPainter->fillRect(QRect(x, y, width, height), ForeColor);
    Abschliessen();
}

void Zeichnung::DrawOval(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    Vorbereiten(false);
    // Smaller by one for the outline, as in DrawRect: 10 by 10 is drawn as 9 by 9 and covers
    // pixels 0 to 9.
    mPainter->drawEllipse(x, y, width - 1, height - 1);
    Abschliessen();
}

void Zeichnung::FillOval(int x, int y, int width, int height) {
    Vorbereiten(true);
    // Takes the full size because no pen adds a pixel here.
    mPainter->drawEllipse(x, y, width, height);
    Abschliessen();
}

void Zeichnung::DrawPolygon(const QVector<QPoint>& punkte) {
    Vorbereiten(false);
    mPainter->drawPolygon(QPolygon(punkte));
    Abschliessen();
}

void Zeichnung::FillPolygon(const QVector<QPoint>& punkte) {
    Vorbereiten(true);
    mPainter->drawPolygon(QPolygon(punkte));
    Abschliessen();
}

void Zeichnung::DrawString(const QString& text, int x, int y) {
    // Text takes its colour from the pen, so it is prepared like an outline.
    Vorbereiten(false);
    mPainter->setFont(Schrift());
    mPainter->drawText(QPoint(x, y), text);
    Abschliessen();
}

double Zeichnung::StringWidth(const QString& text) const {
    // Uses the same font as DrawString, so a change of TextSize or Bold counts at once.
    return QFontMetricsF(Schrift()).horizontalAdvance(text);
}

double Zeichnung::TextHeight() const {
    return QFontMetricsF(Schrift()).height();
}

double Zeichnung::TextAscent() const {
    return QFontMetricsF(Schrift()).ascent();
}

void Zeichnung::DrawPicture(const QImage& bild, int x, int y, bool weissDurchsichtig) {
    DrawPicture(bild, x, y, bild.width(), bild.height(), weissDurchsichtig);
}

void Zeichnung::DrawPicture(const QImage& bild, int x, int y, int width, int height,
                            bool weissDurchsichtig) {
    if (bild.isNull()) return;
    Vorbereiten(true);
    // The copy without white is made anew at each call, and before scaling, so blended edge pixels
    // are not tested for white.
    mPainter->drawImage(QRect(x, y, width, height), weissDurchsichtig ? OhneWeiss(bild) : bild);
    Abschliessen();
}

}  // namespace merix
