/*
 * Turns text chunks and boxes into graphics items for the editors' previews. The box version calls
 * the text version for its content and takes back the wrapped height of the text, which sets the
 * lower edge when the box has no height of its own; the border lines come after that. Lengths in
 * points are multiplied by massstab, while links, rechts, oben, x and y are already in preview
 * units.
 */
#include "documents/gui/Formularvorschau.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QPen>
#include <cmath>

#include "documents/PDFTextRect.h"
#include "documents/PDFfontModul.h"
#include "platform/PdfSchriftverzeichnis.h"

namespace merix::PDF_XML_Modul {

namespace {

QFont Vorschauschrift(const PDFTextChunk& chunk, double massstab) {
    QFont schrift;
    // A font that the catalogue does not list shows in the system font; no
    // font at all in the desktop's sans-serif, as the PDF sets it.
    if (chunk.TextFont.isEmpty())
        schrift.setFamily(PdfSchriftverzeichnis::Standardfamilie());
    else if (const QString* familie = PDFfontModul::PSNameZuFamilie().Find(chunk.TextFont))
        schrift.setFamily(*familie);
    // Sized in pixels so that the text follows massstab and not the screen resolution: 9.5 points
    // at 1.5 give 14.25, so 14 pixels. Qt rejects a pixel size below 1, hence the lower bound.
    schrift.setPixelSize(std::max(1, int(std::lround(chunk.TextSize() * massstab))));
    return schrift;
}

}  // namespace

std::unique_ptr<QGraphicsSimpleTextItem> Preview(const PDFTextChunk& chunk, double links,
                                                 double rechts, double oben, double massstab,
                                                 double& texthoehe) {
    auto form = std::make_unique<QGraphicsSimpleTextItem>();
    const QFont schrift = Vorschauschrift(chunk, massstab);
    const QFontMetricsF masse(schrift);
    // This turns negative when the offsets exceed the width. The measuring rectangle then still
    // gets a width of 1, and the loop below cuts the line down to nothing.
    const double umbruch = std::trunc(rechts - links);
    QString text = chunk.Inhalt;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    texthoehe =
        text.isEmpty()
            ? 0
            : masse.boundingRect(QRectF(0, 0, std::max(umbruch, 1.0), 1e6), Qt::TextWordWrap, text)
                  .height();
    QString zeile = chunk.Inhalt;
    while (!zeile.isEmpty() && masse.horizontalAdvance(zeile) > umbruch) zeile.chop(1);
    form->setFont(schrift);
    form->setBrush(QBrush(chunk.TextFarbe));
    form->setPen(Qt::NoPen);
    form->setText(zeile);
    const double breite = masse.horizontalAdvance(zeile);
    double mitte = links + (rechts - links) / 2;
    if (chunk.Alignment == 0 || chunk.Alignment == 3) {
        mitte = links + breite / 2;
    } else if (chunk.Alignment == 2) {
        mitte = rechts - breite / 2;
    }
    form->setPos(mitte - breite / 2, oben);
    return form;
}

std::unique_ptr<QGraphicsItemGroup> Preview(const PDFTextRect& rechteck, double x, double y,
                                            double massstab) {
    auto gruppe = std::make_unique<QGraphicsItemGroup>();
    const double l = x + massstab * rechteck.OffsetLeft;
    const double r = x + massstab * rechteck.Width - massstab * rechteck.OffsetRight;
    const double t = y + massstab * rechteck.OffsetTop;
    double texthoehe = 0;
    // The group takes over the item and deletes it with itself, so the unique_ptr must let go
    // here.
    gruppe->addToGroup(Preview(*rechteck.Inhalt, l, r, t, massstab, texthoehe).release());
    // Height 0 means that the box grows with its text, and OffsetBottom then plays no part.
    // Otherwise y 100, massstab 2, Height 50 and OffsetBottom 5 put the lower edge at 190.
    const double b = rechteck.Height == 0
                         ? t + texthoehe
                         : y + massstab * (rechteck.Height - rechteck.OffsetBottom);
    auto seite = [&](double breite, const QColor& farbe, double x1, double y1, double x2,
                     double y2) {
        // A width of zero has to be skipped: Qt draws a pen of width 0 as a hairline, not as
        // nothing.
        if (breite <= 0) return;
        auto linie = new QGraphicsLineItem(x1, y1, x2, y2);
        QPen stift(farbe);
        stift.setWidthF(breite * massstab);
        linie->setPen(stift);
        gruppe->addToGroup(linie);
    };
    seite(rechteck.LinewidthTop, rechteck.LineColorTop, l, t, r, t);
    seite(rechteck.LineWidthLeft, rechteck.LineColorLeft, l, t, l, b);
    seite(rechteck.LinewidthRight, rechteck.LineColorRight, r, t, r, b);
    seite(rechteck.LinewidthBottom, rechteck.LineColorBottom, l, b, r, b);
    return gruppe;
}

}  // namespace merix::PDF_XML_Modul
