/*
 * Turns record values into placeholder texts and feeds a finished list of them to the two outputs
 * of a print run. The formatting functions build single variables; both output functions walk the
 * same list, the dictionary taking Wert and the XML taking Drucktext.
 */
#include "records/Druckvariable.h"

#include "database/Anwendungswerte.h"
#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"
#include "documents/Variablenformate.h"
#include "platform/Zahlentext.h"

namespace merix::Merixmodul {

Druckvariable FormatierteDruckvariable(const QString& kennung, const QVariant& wert) {
    return {kennung, VariablenwertFormatieren(wert, kennung)};
}

Druckvariable Stueckpreisvariable(const QString& kennung, double wert, double menge,
                                  double gesamt) {
    // The currency's own decimals are the starting point; quantity and total go in too, since they
    // decide whether more are needed.
    const int stellen = Stueckpreisstellen(wert, menge, gesamt, Nachkommastellen(Bruchwaehrung()));
    return {kennung, VariablenwertFormatieren(wert, kennung, stellen)};
}

void DruckvariablenSetzen(const std::vector<Druckvariable>& variablen,
                          Dictionary<QVariant>& werte) {
    for (const Druckvariable& variable : variablen) werte.SetValue(variable.Kennung, variable.Wert);
}

XmlDocument DruckvariablenXML(const QString& wurzel, const std::vector<Druckvariable>& variablen) {
    XmlDocument dokument;
    XmlElement element = dokument.AppendElement(wurzel);
    for (const Druckvariable& variable : variablen)
        XMLWertSetzen(element, variable.Kennung, variable.Drucktext, true);
    return dokument;
}

}  // namespace merix::Merixmodul
