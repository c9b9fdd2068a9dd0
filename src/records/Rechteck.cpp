/*
 * Carries a size between its two numbers and a "Rechteck" XML element; reading and writing share
 * one element name and the same attribute names.
 */
#include "records/Rechteck.h"

#include "database/XmlHilfen.h"
#include "platform/Zahlentext.h"
#include "records/Formatverzeichnis.h"

namespace merix {

namespace {
const QString kElementname = QStringLiteral("Rechteck");
}  // namespace

Rechteck::Rechteck(const XmlElement& element) {
    XML(element);
}

QString Rechteck::Bezeichnung() const {
    return Merixmodul::Formatbeschreibung(Breite, Hoehe);
}

std::shared_ptr<Rechteck> Rechteck::Clone() const {
    // Only the two numbers are handed over, so a field added to the class must be passed on here
    // too.
    return std::make_shared<Rechteck>(Breite, Hoehe);
}

void Rechteck::XML(const XmlElement& element) {
    // Leaving before either assignment keeps the old width and height together.
    if (!element.IsElement() || !Merixmodul::XMLNameIst(element, kElementname)) return;
    const Dictionary<QString> attribute = Merixmodul::XMLKnotenLesen(element);
    Breite = Val(attribute.Lookup(QStringLiteral("Breite")));
    Hoehe = Val(attribute.Lookup(QStringLiteral("Hoehe")));
}

XmlElement Rechteck::XMLAnhaengen(XmlNode parent) const {
    XmlElement element = parent.AppendElement(kElementname);
    element.SetAttribute(QStringLiteral("Breite"), Str(Breite));
    element.SetAttribute(QStringLiteral("Hoehe"), Str(Hoehe));
    return element;
}

}  // namespace merix
