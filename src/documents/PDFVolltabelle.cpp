/*
 * Keeps a table as an ordered list of rows and passes reading, writing and typesetting on to them,
 * so document order is also print order.
 */
#include "documents/PDFVolltabelle.h"

#include "database/XmlHilfen.h"
#include "documents/Formlesung.h"

namespace merix {

PDFVolltabelle::PDFVolltabelle(const XmlNode& element) {
    if (element.IsElement()) XML(element);
}

void PDFVolltabelle::XML(const XmlNode& element) {
    if (!Merixmodul::XMLNameIst(element, QStringLiteral("PDFVolltabelle"))) return;
    // Cleared only after the name check, so a foreign node leaves the rows alone while a second
    // read replaces them.
    Zeilen.clear();
    // Every element is a row, whatever its name.
    for (XmlNode kind = element.FirstChild(); !kind.IsNull(); kind = kind.NextSibling()) {
        if (!kind.IsElement()) continue;
        if (qint64(Zeilen.size()) >= Formlesung::kGroessteZeilenzahl) {
            Formlesung::Ueberzaehlig(QStringLiteral("Zeilen in einer Tabelle"),
                                     Formlesung::kGroessteZeilenzahl);
            return;
        }
        Zeilen.push_back(std::make_shared<PDFTabellenzeile>(kind));
    }
}

XmlNode PDFVolltabelle::XMLAnhaengen(XmlNode eltern) const {
    XmlNode element = eltern.AppendElement(QStringLiteral("PDFVolltabelle"));
    for (const auto& zeile : Zeilen) zeile->XMLAnhaengen(element);
    return element;
}

double PDFVolltabelle::Satz(Formularschreiber& schreiber, const Werte& werte, double oben) const {
    double y = oben;
    // The edge a row returns is the top of the next one.
    for (const auto& zeile : Zeilen) y = zeile->Satz(schreiber, werte, y);
    return y;
}

}  // namespace merix
