#pragma once

#include <memory>
#include <vector>

#include "documents/PDFTextRect.h"

namespace merix {

// One table row of a form: cells side by side from the left edge of the list
// area, all begun at one top; the tallest cell gives the row its height and
// every frame reaches down to it.
class PDFTabellenformat {
  public:
    using Werte = Formularschreiber::Werte;

    // Two default cells, then the element when one is given.
    explicit PDFTabellenformat(const XmlNode& element = XmlNode());

    std::vector<std::shared_ptr<PDFTextRect>> Column;

    qint64 ColumnCount() const { return qint64(Column.size()); }
    // Keeps the first cells, drops those beyond n and appends default ones;
    // a negative count empties the row.
    void SetColumnCount(qint64 n);

    std::shared_ptr<PDFTabellenformat> Clone() const;

    void XML(const XmlNode& element);
    XmlNode XMLAnhaengen(XmlNode eltern) const;

    // Writes the row from oben down and returns its lower edge.
    double Satz(Formularschreiber& schreiber, const Werte& werte, double oben) const;
    double Mustersatz(Formularschreiber& schreiber, const Werte& werte, double oben) const;
};

}  // namespace merix
