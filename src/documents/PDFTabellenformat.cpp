/*
 * Holds a row of cells, reads and writes it as XML and typesets it in two passes. The first pass
 * writes the cell contents and finds the lowest edge, the second finishes each cell with that
 * common edge. Loading and resizing both go through SetColumnCount, which keeps the cell pointers
 * non-null for the code that dereferences them.
 */
#include "documents/PDFTabellenformat.h"

#include <algorithm>

#include "database/XmlHilfen.h"
#include "documents/Formlesung.h"
#include "platform/Zahlentext.h"
#include "preferences/Prefs.h"

namespace merix {

PDFTabellenformat::PDFTabellenformat(const XmlNode& element) {
    // Stands when no element is given or when XML rejects the element for its name.
    SetColumnCount(2);
    if (element.IsElement()) XML(element);
}

void PDFTabellenformat::SetColumnCount(qint64 n) {
    // resize leaves null pointers in the new places, which the loop then fills: going from 3 to 5
    // keeps cells 0 to 2 and creates 3 and 4.
    Column.resize(std::size_t(std::max<qint64>(n, 0)));
    for (auto& zelle : Column)
        if (!zelle) zelle = std::make_shared<PDFTextRect>();
}

std::shared_ptr<PDFTabellenformat> PDFTabellenformat::Clone() const {
    XmlDocument dokument;
    XmlNode wurzel = dokument.AppendElement(QStringLiteral("Kopie"));
    // The copy is rebuilt from the XML form, so it shares no cells with this row and carries over
    // just what XMLAnhaengen writes.
    return std::make_shared<PDFTabellenformat>(XMLAnhaengen(wurzel));
}

void PDFTabellenformat::XML(const XmlNode& element) {
    if (!Merixmodul::XMLNameIst(element, QStringLiteral("PDFTabellenformat"))) return;
    const Dictionary<QString> attribute = Merixmodul::XMLKnotenLesen(element);
    const QString* anzahl = attribute.Find(QStringLiteral("ColumnCount"));
    SetColumnCount(anzahl ? Formlesung::Anzahl(QStringLiteral("ColumnCount"), *anzahl,
                                               Formlesung::kGroessteSpaltenzahl)
                          : 2);
    // Counts every child element, so one with another name also uses up a cell's place and leaves
    // that cell as it was.
    std::size_t i = 0;
    for (XmlNode kind = element.FirstChild(); !kind.IsNull(); kind = kind.NextSibling()) {
        if (!kind.IsElement()) continue;
        if (Merixmodul::XMLNameIst(kind, QStringLiteral("PDFTextRect"))) {
            // More cells than ColumnCount announced are appended, so a count of 2 with three cells
            // gives three columns; at the upper limit the excess is reported and reading stops.
            if (i >= Column.size()) {
                if (ColumnCount() >= Formlesung::kGroessteSpaltenzahl) {
                    Formlesung::Ueberzaehlig(QStringLiteral("Spalten in einer Zeile"),
                                             Formlesung::kGroessteSpaltenzahl);
                    return;
                }
                Column.push_back(std::make_shared<PDFTextRect>(kind));
            } else {
                Column[i]->XML(kind);
            }
        }
        ++i;
    }
}

XmlNode PDFTabellenformat::XMLAnhaengen(XmlNode eltern) const {
    XmlNode element = eltern.AppendElement(QStringLiteral("PDFTabellenformat"));
    element.SetAttribute(QStringLiteral("ColumnCount"), Str(ColumnCount()));
    for (const auto& zelle : Column) zelle->XMLAnhaengen(element);
    return element;
}

double PDFTabellenformat::Satz(Formularschreiber& schreiber, const Werte& werte,
                               double oben) const {
    const double links = Prefs::PrefGetDouble(QStringLiteral("ListenbereichLinkerRand"),
                                              56.69291338583, true, false);
    if (Column.empty()) return oben;
    double x = links;
    double unten = oben;
    for (const auto& zelle : Column) {
        // y grows upwards, so the minimum is the lowest edge: from a top of 700, cells ending at
        // 680 and 655 give a row that ends at 655.
        unten = std::min(unten, zelle->Vorsatz(schreiber, x, oben, werte));
        x += zelle->Width;
    }
    // A second pass is needed because the common lower edge is not known until the last cell has
    // been written; x restarts and takes the same steps.
    x = links;
    for (const auto& zelle : Column) {
        zelle->Nachsatz(schreiber, x, oben, unten);
        x += zelle->Width;
    }
    return unten;
}

double PDFTabellenformat::Mustersatz(Formularschreiber& schreiber, const Werte& werte,
                                     double oben) const {
    return Satz(schreiber, werte, oben);
}

}  // namespace merix
