/*
 * Checks the graphics items that the form preview builds for a text box and for a single piece of
 * text, without showing a window. Positions and widths are compared with values worked out by hand
 * from offset, scale and line width, and text is measured with the font of the item itself. The
 * font test fills a name table shared by the whole process and empties it again at its end.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QPen>

#include "documents/PDFTextRect.h"
#include "documents/PDFfontModul.h"
#include "documents/gui/Formularvorschau.h"
#include "documents/gui/Markierungsrect.h"
#include "testkit/Ausgabe.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

// Collects the lines among the group's direct children in child order, with the pen widths in
// parallel if wanted. Other items, such as the text, fail the cast and are skipped.
std::vector<QLineF> Linien(const QGraphicsItemGroup& gruppe,
                           std::vector<double>* breiten = nullptr) {
    std::vector<QLineF> linien;
    for (QGraphicsItem* kind : gruppe.childItems()) {
        if (auto* linie = qgraphicsitem_cast<QGraphicsLineItem*>(kind)) {
            linien.push_back(linie->line());
            if (breiten) breiten->push_back(linie->pen().widthF());
        }
    }
    return linien;
}

TEST(Formularvorschau, BoxShowsItsTextAndTheLinesOfItsSidesOnTheInnerEdges) {
    test::Testdatenbank db;
    PDFTextRect neu;
    // A new box has no line widths, so the group holds the text alone; the ASSERT guards the
    // front() below it.
    const auto nurText = PDF_XML_Modul::Preview(neu, 0, 0, 1);
    ASSERT_EQ(nurText->childItems().size(), 1);
    EXPECT_NE(qgraphicsitem_cast<QGraphicsSimpleTextItem*>(nurText->childItems().front()), nullptr);

    // Left and right keep their line width of zero and give no line, so two lines are expected in
    // spite of four offsets.
    PDFTextRect rahmen;
    rahmen.OffsetLeft = 5;
    rahmen.OffsetRight = 5;
    rahmen.OffsetTop = 3;
    rahmen.Height = 40;
    rahmen.OffsetBottom = 4;
    rahmen.LinewidthTop = 1;
    rahmen.LinewidthBottom = 0.5;
    rahmen.LineColorBottom = QColor(255, 0, 0);
    std::vector<double> breiten;
    // Left edge 10, top edge 20, scale 2: the scale applies to the box's own measures, not to the
    // two edges.
    const auto vorschau = PDF_XML_Modul::Preview(rahmen, 10, 20, 2);
    const std::vector<QLineF> linien = Linien(*vorschau, &breiten);
    ASSERT_EQ(linien.size(), 2u);
    // Top from L = 10 + 2*5 to R = 10 + 2*100 - 2*5 at T = 20 + 2*3; bottom
    // at 20 + 2*(40 - 4).
    EXPECT_EQ(linien[0], QLineF(20, 26, 200, 26));
    EXPECT_EQ(linien[1], QLineF(20, 92, 200, 92));
    // Line widths are scaled too: 1 * 2 = 2 and 0.5 * 2 = 1. The order, top before bottom, is that
    // of the child items.
    EXPECT_EQ(breiten, (std::vector<double>{2, 1}));

    Markierungsrect marke(QRectF(0, 0, 10, 10));
    marke.Zeile = 2;
    EXPECT_TRUE(marke.contains(QPointF(5, 5)));
    EXPECT_FALSE(marke.contains(QPointF(15, 5)));
}

TEST(Formularvorschau, ChunkShowsTheBeginningThatFitsAlignedAndMeasuresTheWholeText) {
    test::Testdatenbank db;
    // Maps the font's PostScript name to the family Qt knows. The table is static, hence the Clear
    // at the end.
    PDFfontModul::PSNameZuFamilie().SetValue(QStringLiteral("DejaVuSans"),
                                             QStringLiteral("DejaVu Sans"));
    PDFTextChunk chunk;
    chunk.TextFont = QStringLiteral("DejaVuSans");
    chunk.Inhalt = QStringLiteral("Ein Text, der breiter ist als das Feld <anr>");
    chunk.TextFarbe = QColor(0, 0, 255);
    double hoehe = 0;
    // The field reaches from 10 to 110 and is thus 100 wide at scale 1; hoehe is filled by the
    // call.
    const auto links = PDF_XML_Modul::Preview(chunk, 10, 110, 5, 1, hoehe);
    EXPECT_EQ(links->font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(links->brush().color(), QColor(0, 0, 255));
    // Together with the next check: the shown text is a true beginning of the content and was
    // really cut.
    EXPECT_TRUE(chunk.Inhalt.startsWith(links->text()));
    EXPECT_LT(links->text().size(), chunk.Inhalt.size());
    const QFontMetricsF masse(links->font());
    EXPECT_LE(masse.horizontalAdvance(links->text()), 100);
    EXPECT_DOUBLE_EQ(links->pos().x(), 10);
    // More than one and a half line heights means that the height was measured over the whole
    // wrapped text and not over the piece shown.
    EXPECT_GT(hoehe, masse.height() * 1.5);

    chunk.Alignment = 2;
    chunk.Inhalt = QStringLiteral("kurz");
    const auto rechts = PDF_XML_Modul::Preview(chunk, 10, 110, 5, 1, hoehe);
    // With alignment 2 the text ends at the right edge: its start plus its own width gives 110.
    EXPECT_NEAR(rechts->pos().x() + masse.horizontalAdvance(QStringLiteral("kurz")), 110, 1e-9);

    chunk.TextFont = QStringLiteral("Unbekannt-Regular");
    // A name without an entry in the table must not reach the font as a family; the preview falls
    // back to another one.
    const auto system = PDF_XML_Modul::Preview(chunk, 10, 110, 5, 1, hoehe);
    EXPECT_NE(system->font().family(), QStringLiteral("Unbekannt-Regular"));
    PDFfontModul::PSNameZuFamilie().Clear();
}

}  // namespace
}  // namespace merix
