/*
 * Places a text box on the page and delegates its content, size and drawing to that box. Positions
 * are kept as distances from the top and converted to the writer's upward y when the block is
 * drawn.
 */
#include "documents/PDFTextBlock.h"

#include "database/XmlHilfen.h"
#include "documents/Formlesung.h"
#include "platform/Zahlentext.h"

namespace merix {

PDFTextBlock::PDFTextBlock(const XmlNode& element) : Inhalt(std::make_shared<PDFTextRect>()) {
    if (element.IsElement()) XML(element);
}

double PDFTextBlock::Bottom() const {
    // With Top 100 and Height 50 the result is 150.
    return Inhalt->Height != 0 ? Top + Inhalt->Height : 0;
}

double PDFTextBlock::Right() const {
    return Left + Inhalt->Width;
}

std::shared_ptr<PDFTextBlock> PDFTextBlock::Clone() const {
    auto kopie = std::make_shared<PDFTextBlock>();
    kopie->Left = Left;
    kopie->Top = Top;
    // The box is cloned as well; copying the pointer would let edits to the copy change this
    // block.
    kopie->Inhalt = Inhalt->Clone();
    return kopie;
}

void PDFTextBlock::Satz(Formularschreiber& schreiber, Werte& werte) {
    // On a page 842 high, a Top of 100 puts the upper edge at y 742.
    Inhalt->Satz(schreiber, Left, schreiber.GetPageHeight() - Top, werte);
}

void PDFTextBlock::XML(const XmlNode& element) {
    if (!Merixmodul::XMLNameIst(element, QStringLiteral("PDFTextBlock"))) return;
    auto lage = [&element](const QString& name) {
        return Formlesung::Lage(name, element.AttributeIgnoringCase(name).value_or(QString()));
    };
    Left = lage(QStringLiteral("Left"));
    Top = lage(QStringLiteral("Top"));
    // Any child element is read as the box and the last one wins; without one the present box is
    // kept.
    for (XmlNode kind = element.FirstChild(); !kind.IsNull(); kind = kind.NextSibling())
        if (kind.IsElement()) Inhalt = std::make_shared<PDFTextRect>(kind);
}

XmlNode PDFTextBlock::XMLAnhaengen(XmlNode eltern) const {
    XmlNode element = eltern.AppendElement(QStringLiteral("PDFTextBlock"));
    element.SetAttribute(QStringLiteral("Left"), Str(Left));
    element.SetAttribute(QStringLiteral("Top"), Str(Top));
    Inhalt->XMLAnhaengen(element);
    return element;
}

}  // namespace merix
