#pragma once

#include <QGraphicsItemGroup>
#include <QGraphicsSimpleTextItem>
#include <memory>

namespace merix {
class PDFTextChunk;
class PDFTextRect;
}  // namespace merix

// The on-screen previews of the form editors: a form's texts and boxes as
// graphics items. Preview coordinates grow downward; massstab is preview
// units per point.
namespace merix::PDF_XML_Modul {

// One line of the chunk's text, placeholders shown as they are, cut to the
// widest beginning that fits between links and rechts and aligned there; its
// top lies at oben. texthoehe becomes the height of the whole text wrapped
// at that width.
std::unique_ptr<QGraphicsSimpleTextItem> Preview(const PDFTextChunk& chunk, double links,
                                                 double rechts, double oben, double massstab,
                                                 double& texthoehe);

// The box with (x, y) as its upper left corner: the text and the lines of
// the sides that have one, drawn on the inner edges.
std::unique_ptr<QGraphicsItemGroup> Preview(const PDFTextRect& rechteck, double x, double y,
                                            double massstab);

}  // namespace merix::PDF_XML_Modul
