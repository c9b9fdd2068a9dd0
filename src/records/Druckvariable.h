#pragma once

#include <QString>
#include <QVariant>
#include <vector>

#include "platform/Dictionary.h"
#include "platform/Xml.h"

namespace merix {

// One placeholder value that a record gives its documents: the finished text
// the dictionary of a print run takes, and the text its print XML holds.
// Records list their variables once and hand the list to both outputs, so
// that the two never disagree on codes or order.
struct Druckvariable {
    // The print XML holds the dictionary's text.
    Druckvariable(const QString& kennung, const QString& wert)
        : Kennung(kennung), Wert(wert), Drucktext(wert) {}
    // An empty print text keeps the code out of the print XML.
    Druckvariable(const QString& kennung, const QString& wert, const QString& drucktext)
        : Kennung(kennung), Wert(wert), Drucktext(drucktext) {}

    QString Kennung;
    QString Wert;
    QString Drucktext;
};

namespace Merixmodul {

// The code with its value as the variable catalogue formats that code.
Druckvariable FormatierteDruckvariable(const QString& kennung, const QVariant& wert);
// A unit price, which keeps the decimals the editors show it with
// (Bruchwaehrung, so 0.0305 prints as 0,0305 €, not 0,03 €), and more where
// the quantity times the printed price would miss the printed total.
Druckvariable Stueckpreisvariable(const QString& kennung, double wert, double menge, double gesamt);

// Sets every code to its text, replacing an entry of the same code; other
// entries stay.
void DruckvariablenSetzen(const std::vector<Druckvariable>& variablen, Dictionary<QVariant>& werte);

// A document without encoding whose root, named `wurzel`, holds one element
// per code with a print text, in list order.
XmlDocument DruckvariablenXML(const QString& wurzel, const std::vector<Druckvariable>& variablen);

}  // namespace Merixmodul
}  // namespace merix
