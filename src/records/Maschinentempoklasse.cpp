/*
 * Moves one speed entry between its two numbers and its XML element, and tells whether they differ
 * from the copies taken last. Building from an element reads first and then takes the copies, so
 * such an entry starts unchanged; a later ReadXML leaves the copies alone and can therefore report
 * a change.
 */
#include "records/Maschinentempoklasse.h"

#include "database/Anwendungswerte.h"
#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"
#include "platform/Zahlentext.h"

namespace merix {

namespace {
const QString kElementname = QStringLiteral("Maschinentempoklasse");
}  // namespace

Maschinentempoklasse::Maschinentempoklasse(const XmlElement& element) {
    ReadXML(element);
    SetOldValues();
}

bool Maschinentempoklasse::Changed() const {
    return DruckProStunde != AltDruckProStunde || Grammatur != AltGrammatur;
}

void Maschinentempoklasse::ReadXML(const XmlElement& element) {
    if (!element.IsElement() || !Merixmodul::XMLNameIst(element, kElementname)) return;
    const Dictionary<QString> attribute = Merixmodul::XMLKnotenLesen(element);
    // Find gives null for a missing attribute: reading only Grammatur="170" into an entry of 3000
    // prints at 80 g/m² gives 3000 at 170.
    if (const QString* druck = attribute.Find(QStringLiteral("DruckProStunde")))
        DruckProStunde = Merixmodul::GanzzahlAusText(*druck);
    if (const QString* grammatur = attribute.Find(QStringLiteral("Grammatur")))
        Grammatur = Merixmodul::GanzzahlAusText(*grammatur);
}

void Maschinentempoklasse::SetOldValues() {
    AltDruckProStunde = DruckProStunde;
    AltGrammatur = Grammatur;
}

// Writes the current values, saved or not, under the names ReadXML looks for.
XmlDocument Maschinentempoklasse::XML() const {
    XmlDocument dokument;
    dokument.SetEncoding(Merixmodul::ZeichensatzUTF8);
    XmlElement wurzel = dokument.AppendElement(kElementname);
    wurzel.SetAttribute(QStringLiteral("DruckProStunde"), Str(DruckProStunde));
    wurzel.SetAttribute(QStringLiteral("Grammatur"), Str(Grammatur));
    return dokument;
}

}  // namespace merix
