#pragma once

#include <QColor>
#include <QString>
#include <memory>

#include "documents/Formularschreiber.h"
#include "platform/Xml.h"

namespace merix {

// The formatted text of a form: the text with its placeholders, alignment,
// font, size, colour and line spacing. Paragraphs are separated by a carriage
// return. Positions are page coordinates in points, y upward.
class PDFTextChunk {
  public:
    using Werte = Formularschreiber::Werte;

    // The defaults (the font from "PDFStandardschriftart"), then the element
    // when one is given.
    explicit PDFTextChunk(const XmlNode& element = XmlNode());

    // 0 left, 1 centred, 2 right, 3 justified; other codes go to the writer
    // as they are.
    qint64 Alignment = 0;
    QString Inhalt;
    QColor TextFarbe = QColor(0, 0, 0);
    QString TextFont;
    double Zeilenabstand = 14.4;

    double TextSize() const { return mTextsize; }
    // Also sets the line spacing to 1.2 times the size.
    void SetTextSize(double groesse);

    std::shared_ptr<PDFTextChunk> Clone() const;

    // Reads the chunk from a "PDFTextChunk" element; any other node changes
    // nothing.
    void XML(const XmlNode& element);
    // Writes the chunk's element as the last child of eltern and returns it.
    XmlNode XMLAnhaengen(XmlNode eltern) const;

    // Writes the text into the rectangle whose upper left corner is (links,
    // oben) and returns the y of the last line written, or oben for an empty
    // text. Without werte the sample values fill the placeholders. With
    // umbruch the text goes paragraph by paragraph and starts a page where
    // the next paragraph does not fit into the list area; the height is then
    // not used.
    double Setzen(Formularschreiber& schreiber, const Werte* werte, double links, double oben,
                  double breite, double hoehe, bool umbruch) const;

  private:
    void TextzustandSetzen(Formularschreiber& schreiber) const;

    double mTextsize = 12;
};

}  // namespace merix
