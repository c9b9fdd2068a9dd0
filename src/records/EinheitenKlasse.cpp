/*
 * Converts a unit of measure to and from its XML element. The reading constructor and XML() share
 * the element and attribute names, so a name changed on one side only would lose that value on the
 * next load.
 */
#include "records/EinheitenKlasse.h"

#include "database/Anwendungswerte.h"
#include "database/XmlHilfen.h"
#include "platform/Dictionary.h"
#include "platform/Zahlentext.h"
#include "preferences/Ganzzahl.h"

namespace merix {

namespace {

const QString kElementname = QStringLiteral("Einheit");

qint64 Ganzzahl(const Dictionary<QString>& attribute, const QString& name) {
    const QString* text = attribute.Find(name);
    return text ? Prefs::Abgeschnitten<qint64>(Val(*text)) : 0;
}

}  // namespace

EinheitenKlasse::EinheitenKlasse(qint64 id) : ID(id) {}

EinheitenKlasse::EinheitenKlasse(const XmlNode& knoten) {
    // Leaving here keeps ID 0 and Kommastellen -1, the state of a default-constructed unit.
    if (!Merixmodul::XMLNameIst(knoten, kElementname)) return;
    const Dictionary<QString> attribute = Merixmodul::XMLKnotenLesen(knoten);
    ID = Ganzzahl(attribute, QStringLiteral("ID"));
    // A missing attribute gives 0 here, not the member's default of -1, so such a unit shows whole
    // numbers.
    Kommastellen = Ganzzahl(attribute, QStringLiteral("Kommastellen"));
    for (qint64 i = 0; i < knoten.ChildCount(); ++i) {
        const XmlNode kind = knoten.Child(i);
        // With several elements of one name the last one wins; children of other names are passed
        // over.
        if (Merixmodul::XMLNameIst(kind, QStringLiteral("Singular")))
            Singular = Merixmodul::XMLTextwert(kind);
        else if (Merixmodul::XMLNameIst(kind, QStringLiteral("Plural")))
            Plural = Merixmodul::XMLTextwert(kind);
    }
}

XmlDocument EinheitenKlasse::XML() const {
    XmlDocument dokument;
    dokument.SetEncoding(Merixmodul::ZeichensatzUTF8);
    XmlElement wurzel = dokument.AppendElement(kElementname);
    wurzel.SetAttribute(QStringLiteral("ID"), Str(ID));
    wurzel.SetAttribute(QStringLiteral("Kommastellen"), Str(Kommastellen));
    // An empty word is still written, so that the stored list always names
    // both words of every unit.
    Merixmodul::XMLWertSetzen(wurzel, QStringLiteral("Singular"), Singular, false);
    Merixmodul::XMLWertSetzen(wurzel, QStringLiteral("Plural"), Plural, false);
    return dokument;
}

}  // namespace merix
