#pragma once

#include <QString>
#include <QtGlobal>

#include "platform/Xml.h"

namespace merix {

// A unit of measure: what a quantity counts, and with how many decimals
// quantities in it are shown. Articles and positions refer to it by its id;
// the client's unit list holds it.
class EinheitenKlasse {
  public:
    EinheitenKlasse() = default;
    explicit EinheitenKlasse(qint64 id);
    // Fills the unit from an "Einheit" element (names in any letter case);
    // any other node leaves the defaults. A missing or non-numeric ID or
    // Kommastellen attribute reads as 0, a fraction is cut toward zero.
    explicit EinheitenKlasse(const XmlNode& knoten);

    // A document of its own whose root "Einheit" carries ID and Kommastellen
    // and holds the elements Singular and Plural, each with one text node.
    XmlDocument XML() const;

    qint64 ID = 0;
    // -1: as many decimals as needed, up to five; 0 and other negatives:
    // whole numbers; 1 to 12 exactly that many; more shows 12.
    qint64 Kommastellen = -1;
    // The word after a quantity of exactly 1, and after every other quantity.
    QString Singular;
    QString Plural;
};

}  // namespace merix
