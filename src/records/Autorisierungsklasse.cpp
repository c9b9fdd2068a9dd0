/*
 * Holds one rights object per business area and turns the whole set into XML and back. Two
 * parallel tables drive the loops: one index picks the member in kBereichszeiger and its element
 * name in Bereichsnamen. Reading puts a new object into an area instead of altering the old one,
 * so a pointer taken earlier keeps showing the old rights. SetOldValues then sets the baseline
 * that Changed compares against.
 */
#include "records/Autorisierungsklasse.h"

#include "database/XmlHilfen.h"

namespace merix {

namespace {

const QString kElementname = QStringLiteral("Autorisierungsklasse");

}  // namespace

// Must match Bereichsnamen index for index: two swapped entries would still compile, but rights
// would be read and written under the wrong area's name. An entry missing here would be a null
// member pointer, which Bereiche would then dereference.
const std::array<Autorisierungsklasse::Bereichszeiger, Autorisierungsklasse::kBereichsanzahl>
    Autorisierungsklasse::kBereichszeiger = {
        &Autorisierungsklasse::Angebote,         &Autorisierungsklasse::Arbeiten,
        &Autorisierungsklasse::Artikel,          &Autorisierungsklasse::Auftraege,
        &Autorisierungsklasse::Auswertungen,     &Autorisierungsklasse::Grunddaten,
        &Autorisierungsklasse::Kunden,           &Autorisierungsklasse::Maschinen,
        &Autorisierungsklasse::Mitarbeiter,      &Autorisierungsklasse::Rechnungen,
        &Autorisierungsklasse::Voreinstellungen,
};

const std::array<QString, Autorisierungsklasse::kBereichsanzahl>&
Autorisierungsklasse::Bereichsnamen() {
    static const std::array<QString, kBereichsanzahl> namen = {
        QStringLiteral("Angebote"),         QStringLiteral("Arbeiten"),
        QStringLiteral("Artikel"),          QStringLiteral("Auftraege"),
        QStringLiteral("Auswertungen"),     QStringLiteral("Grunddaten"),
        QStringLiteral("Kunden"),           QStringLiteral("Maschinen"),
        QStringLiteral("Mitarbeiter"),      QStringLiteral("Rechnungen"),
        QStringLiteral("Voreinstellungen"),
    };
    return namen;
}

Autorisierungsklasse::Autorisierungsklasse(const XmlElement& element) {
    // Areas that the element leaves out must still hold an object: Changed,
    // SetOldValues and XML walk all eleven.
    ReadXML(XmlElement());
    // An element of another name returns early from this call, so the areas without rights from
    // the first call remain.
    ReadXML(element);
}

std::array<std::shared_ptr<Berechtigungsklasse>, Autorisierungsklasse::kBereichsanzahl>
Autorisierungsklasse::Bereiche() const {
    std::array<std::shared_ptr<Berechtigungsklasse>, kBereichsanzahl> bereiche;
    // Copies the pointers, not the rights: callers such as SetOldValues act on the same objects
    // the members hold.
    for (int i = 0; i < kBereichsanzahl; ++i) bereiche[i] = this->*kBereichszeiger[i];
    return bereiche;
}

bool Autorisierungsklasse::Changed() const {
    for (const auto& bereich : Bereiche())
        if (bereich && bereich->Changed()) return true;
    return false;
}

void Autorisierungsklasse::ReadXML(const XmlElement& element) {
    if (element.IsNull() || !element.IsElement()) {
        for (const auto zeiger : kBereichszeiger)
            this->*zeiger = std::make_shared<Berechtigungsklasse>();
        return;
    }
    if (!Merixmodul::XMLNameIst(element, kElementname)) return;

    const auto& namen = Bereichsnamen();
    for (qint64 i = 0; i < element.ChildCount(); ++i) {
        const XmlElement kind = element.Child(i);
        if (!kind.IsElement()) continue;
        for (int b = 0; b < kBereichsanzahl; ++b) {
            if (!Merixmodul::XMLNameIst(kind, namen[b])) continue;
            // Read from the child as it stands: renaming it to the area
            // element's name first would change the caller's document, and
            // reading the same rights twice would then lose them.
            auto bereich = std::make_shared<Berechtigungsklasse>();
            // The new object's reference copy is all false, so an area read with Lesen="true"
            // reports a change until SetOldValues runs.
            bereich->RechteAusAttributen(kind);
            this->*kBereichszeiger[b] = bereich;
            break;
        }
    }
}

void Autorisierungsklasse::SetOldValues() {
    for (const auto& bereich : Bereiche())
        if (bereich) bereich->SetOldValues();
}

XmlDocument Autorisierungsklasse::XML() const {
    XmlDocument dokument;
    dokument.SetEncoding(QStringLiteral("UTF-8"));
    XmlElement wurzel = dokument.AppendElement(kElementname);
    const auto& namen = Bereichsnamen();
    const auto bereiche = Bereiche();
    for (int b = 0; b < kBereichsanzahl; ++b) {
        const Berechtigungsklasse ohneRechte;
        // An area without an object is written like one with all three rights off, so the XML
        // still names all eleven areas.
        const Berechtigungsklasse& bereich = bereiche[b] ? *bereiche[b] : ohneRechte;
        const XmlElement quelle = bereich.XML().DocumentElement();
        XmlElement ziel = wurzel.AppendElement(namen[b]);
        // The attributes are copied from the area's own XML, so a right added in
        // Berechtigungsklasse::XML appears here without a change.
        for (qint64 a = 0; a < quelle.AttributeCount(); ++a)
            ziel.SetAttribute(quelle.AttributeName(a), quelle.AttributeValue(a));
    }
    return dokument;
}

}  // namespace merix
