/*
 * Joins a stored template, a stored letterhead and the caller's print data into one XML document
 * by copying their root elements under a common root, in that order. The template is read first,
 * since its absence ends the work.
 */
#include "documents/Drucksatz.h"

#include "documents/Bausteine.h"

namespace merix::Merixmodul {

namespace {

void WurzelAnhaengen(XmlNode& ziel, const XmlDocument& quelle) {
    // A missing document or one without a root leaves ziel unchanged.
    if (quelle.IsNull()) return;
    const XmlNode wurzel = quelle.DocumentElement();
    if (!wurzel.IsNull()) ziel.AppendCopy(wurzel);
}

}  // namespace

XmlDocument DrucksatzBauen(const QString& vorlage, const XmlDocument& druckXML) {
    const XmlDocument vorlagendokument =
        BausteinLesen(QStringLiteral("Druckvorlage"), vorlage,
                      QStringLiteral("Die Druckvorlage „%1“").arg(vorlage));
    if (vorlagendokument.IsNull()) return XmlDocument::Null();

    XmlDocument satz;
    XmlNode drucksatz = satz.AppendElement(QStringLiteral("Drucksatz"));
    WurzelAnhaengen(drucksatz, vorlagendokument);
    WurzelAnhaengen(drucksatz,
                    BausteinLesen(QStringLiteral("Kopfbogen"), QStringLiteral("Standard"),
                                  QStringLiteral("Der Kopfbogen „Standard“")));
    // An existing document without a root element adds no Daten element either.
    if (!druckXML.IsNull() && !druckXML.DocumentElement().IsNull()) {
        XmlNode daten = drucksatz.AppendElement(QStringLiteral("Daten"));
        daten.AppendCopy(druckXML.DocumentElement());
    }
    return satz;
}

}  // namespace merix::Merixmodul
