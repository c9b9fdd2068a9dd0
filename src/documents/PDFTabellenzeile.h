#pragma once

#include <QString>
#include <memory>

#include "documents/PDFTabellenformat.h"

namespace merix {

// A table row that is written only when the document's value of one variable
// is present and not zero (numeric test) or not empty (text test); a row
// without a condition is always written.
class PDFTabellenzeile {
  public:
    using Werte = Formularschreiber::Werte;

    explicit PDFTabellenzeile(const XmlNode& element = XmlNode());

    // The variable's code, bare (otl) or between its angle brackets (<otl>).
    QString Bedingungsvariable;
    bool BedingungNumerisch = true;
    std::shared_ptr<PDFTabellenformat> DasFormat;

    std::shared_ptr<PDFTabellenzeile> Clone() const;
    bool BedingungErfuellt(const Werte& werte) const;

    void XML(const XmlNode& element);
    XmlNode XMLAnhaengen(XmlNode eltern) const;

    // The row when its condition holds; returns its lower edge, or oben.
    double Satz(Formularschreiber& schreiber, const Werte& werte, double oben) const;
};

}  // namespace merix
