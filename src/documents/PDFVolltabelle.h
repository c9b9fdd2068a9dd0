#pragma once

#include <memory>
#include <vector>

#include "documents/PDFTabellenzeile.h"

namespace merix {

// The conditional rows of a form's table before or after the list, written
// one below the other.
class PDFVolltabelle {
  public:
    using Werte = Formularschreiber::Werte;

    explicit PDFVolltabelle(const XmlNode& element = XmlNode());

    std::vector<std::shared_ptr<PDFTabellenzeile>> Zeilen;

    void XML(const XmlNode& element);
    XmlNode XMLAnhaengen(XmlNode eltern) const;

    // Returns the lower edge of the last row written, or oben.
    double Satz(Formularschreiber& schreiber, const Werte& werte, double oben) const;
};

}  // namespace merix
