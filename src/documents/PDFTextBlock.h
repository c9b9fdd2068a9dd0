#pragma once

#include <memory>

#include "documents/PDFTextRect.h"

namespace merix {

// A text box at a fixed place of the page: Left and Top are its distances from
// the page's left and top edges. The sheet blocks of a form are made of them.
class PDFTextBlock : public Formularschreiber::Block {
  public:
    using Werte = Formularschreiber::Werte;

    explicit PDFTextBlock(const XmlNode& element = XmlNode());

    std::shared_ptr<PDFTextRect> Inhalt;
    double Left = 0;
    double Top = 0;

    // The distance of the box's lower edge from the top of the page; 0 for a
    // box without a set height.
    double Bottom() const;
    double Right() const;
    std::shared_ptr<PDFTextBlock> Clone() const;

    // Draws the block on the writer's current page.
    void Satz(Formularschreiber& schreiber, Werte& werte) override;

    void XML(const XmlNode& element);
    XmlNode XMLAnhaengen(XmlNode eltern) const;
};

}  // namespace merix
