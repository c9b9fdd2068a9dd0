/*
 * Puts a condition in front of a table row. Satz looks up one variable in the document's values
 * and either passes the call on to the row format or returns the top edge unchanged, so a hidden
 * row takes no space and the next one moves up.
 */
#include "documents/PDFTabellenzeile.h"

#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"
#include "platform/Zahlentext.h"

namespace merix {

// The format exists before reading, because an element without a child leaves it in place and Satz
// uses it untested.
PDFTabellenzeile::PDFTabellenzeile(const XmlNode& element)
    : DasFormat(std::make_shared<PDFTabellenformat>()) {
    if (element.IsElement()) XML(element);
}

std::shared_ptr<PDFTabellenzeile> PDFTabellenzeile::Clone() const {
    XmlDocument dokument;
    XmlNode wurzel = dokument.AppendElement(QStringLiteral("Kopie"));
    return std::make_shared<PDFTabellenzeile>(XMLAnhaengen(wurzel));
}

bool PDFTabellenzeile::BedingungErfuellt(const Werte& werte) const {
    if (Bedingungsvariable.isEmpty()) return true;
    // Five characters are a code between its brackets, whatever they are.
    const QString schluessel =
        Bedingungsvariable.size() == 5 ? Bedingungsvariable.mid(1, 3) : Bedingungsvariable;
    const QVariant* wert = werte.Find(schluessel);
    // A variable missing from the values hides the row under either test.
    if (!wert) return false;
    // The value as the user's settings write numbers: "0,50 €" is half a euro
    // and shows the row.
    if (BedingungNumerisch) return CDbl(wert->toString()) != 0;
    // The text test looks at the characters alone, so "0" shows the row here although the numeric
    // test would hide it.
    return !wert->toString().isEmpty();
}

double PDFTabellenzeile::Satz(Formularschreiber& schreiber, const Werte& werte, double oben) const {
    return BedingungErfuellt(werte) ? DasFormat->Satz(schreiber, werte, oben) : oben;
}

void PDFTabellenzeile::XML(const XmlNode& element) {
    if (!element.IsElement()) return;
    const Dictionary<QString> attribute = Merixmodul::XMLKnotenLesen(element);
    Bedingungsvariable = attribute.Lookup(QStringLiteral("Bedingung"));
    const QString* numerisch = attribute.Find(QStringLiteral("Numerisch"));
    // Without the attribute the test is numeric; with it, anything other than "true" in any letter
    // case selects the text test.
    BedingungNumerisch =
        !numerisch || numerisch->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    // The first child element is taken as the row; if there is none, the current format stays.
    if (const XmlNode format = Merixmodul::XMLErstesKindelement(element); !format.IsNull())
        DasFormat = std::make_shared<PDFTabellenformat>(format);
}

XmlNode PDFTabellenzeile::XMLAnhaengen(XmlNode eltern) const {
    XmlNode element = eltern.AppendElement(QStringLiteral("PDFTabellenzeile"));
    element.SetAttribute(QStringLiteral("Bedingung"), Bedingungsvariable);
    element.SetAttribute(QStringLiteral("Numerisch"), Merixmodul::BoolText(BedingungNumerisch));
    DasFormat->XMLAnhaengen(element);
    return element;
}

}  // namespace merix
