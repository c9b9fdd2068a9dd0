/*
 * Keeps three rights and a reference copy of them; the difference between the two is the change
 * test. Both sets start false and reading XML fills only the current one, so rights just read
 * count as a change until SetOldValues is called.
 */
#include "records/Berechtigungsklasse.h"

#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"

namespace merix {

namespace {

const QString kElementname = QStringLiteral("Berechtigungsklasse");

}  // namespace

Berechtigungsklasse::Berechtigungsklasse(const XmlElement& element) {
    ReadXML(element);
}

bool Berechtigungsklasse::Changed() const {
    // Compares states, not edits: a right switched on and off again reads as unchanged.
    return Lesen != AltLesen || Schreiben != AltSchreiben || Verwalten != AltVerwalten;
}

QString Berechtigungsklasse::Kennung() const {
    // Each right adds its own power of two, so no two combinations share a digit: read and manage
    // without write give 1 + 0 + 4, "5".
    return QString::number((Lesen ? 1 : 0) + (Schreiben ? 2 : 0) + (Verwalten ? 4 : 0));
}

void Berechtigungsklasse::ReadXML(const XmlElement& element) {
    // Cleared before the early returns, so an element of another name also removes the rights,
    // whereas Autorisierungsklasse::ReadXML keeps its areas then.
    Lesen = false;
    Schreiben = false;
    Verwalten = false;
    if (element.IsNull() || !element.IsElement()) return;
    if (!Merixmodul::XMLNameIst(element, kElementname)) return;
    RechteAusAttributen(element);
}

void Berechtigungsklasse::RechteAusAttributen(const XmlElement& element) {
    // Attribute names are looked up without regard to letter case, and an
    // attribute that is missing leaves its right off.
    const auto attribute = Merixmodul::XMLKnotenLesen(element);
    const auto gewaehrt = [&attribute](const QString& name) {
        const QString* wert = attribute.Find(name);
        // "TRUE" grants the right as well, but "1" does not.
        return wert && wert->compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    };
    Lesen = gewaehrt(QStringLiteral("Lesen"));
    Schreiben = gewaehrt(QStringLiteral("Schreiben"));
    Verwalten = gewaehrt(QStringLiteral("Verwalten"));
}

void Berechtigungsklasse::SetOldValues() {
    AltLesen = Lesen;
    AltSchreiben = Schreiben;
    AltVerwalten = Verwalten;
}

XmlDocument Berechtigungsklasse::XML() const {
    XmlDocument dokument;
    dokument.SetEncoding(QStringLiteral("UTF-8"));
    XmlElement wurzel = dokument.AppendElement(kElementname);
    wurzel.SetAttribute(QStringLiteral("Lesen"), Merixmodul::BoolText(Lesen));
    wurzel.SetAttribute(QStringLiteral("Schreiben"), Merixmodul::BoolText(Schreiben));
    wurzel.SetAttribute(QStringLiteral("Verwalten"), Merixmodul::BoolText(Verwalten));
    return dokument;
}

}  // namespace merix
