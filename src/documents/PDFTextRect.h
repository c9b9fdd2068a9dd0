#pragma once

#include <QColor>
#include <memory>

#include "documents/PDFTextChunk.h"

namespace merix {

// The framed box of a form: a width, an optional set height, a line of its
// own colour and width on each side, inner offsets and the text inside them.
// The point handed to Satz is the box's upper left corner; the lower edge
// follows the text.
class PDFTextRect {
  public:
    using Werte = Formularschreiber::Werte;

    explicit PDFTextRect(const XmlNode& element = XmlNode());

    double Height = 0;
    std::shared_ptr<PDFTextChunk> Inhalt;
    QColor LineColorBottom = QColor(0, 0, 0);
    QColor LineColorLeft = QColor(0, 0, 0);
    QColor LineColorRight = QColor(0, 0, 0);
    QColor LineColorTop = QColor(0, 0, 0);
    double LinewidthBottom = 0;
    double LineWidthLeft = 0;
    double LinewidthRight = 0;
    double LinewidthTop = 0;
    double OffsetBottom = 0;
    double OffsetLeft = 0;
    double OffsetRight = 0;
    double OffsetTop = 0;
    double Width = 100;

    std::shared_ptr<PDFTextRect> Clone() const;

    // Reads a "PDFTextRect" element: every attribute, missing ones with
    // their defaults; any other node changes nothing.
    void XML(const XmlNode& element);
    XmlNode XMLAnhaengen(XmlNode eltern) const;

    // The whole box; returns its lower edge.
    double Satz(Formularschreiber& schreiber, double x, double y, const Werte& werte) const;
    // The top line and the text; returns the lower edge.
    double Vorsatz(Formularschreiber& schreiber, double x, double y, const Werte& werte) const;
    // The left, right and bottom lines down to unten.
    void Nachsatz(Formularschreiber& schreiber, double x, double y, double unten) const;
};

}  // namespace merix
