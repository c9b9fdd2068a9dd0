#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "records/Kalkulationsbasis.h"

// The kinds of costing model by the root element of their XML: one list for
// the positions (which read every model through Kalkulationsbasis) and for
// the schema upgrade (which the database layer reaches through its own
// registration point).
namespace merix {

// Builds a model from its XML text without a window; throws XmlException for
// text that is not well-formed.
using Kalkulationsbauer = std::function<std::unique_ptr<Kalkulationsbasis>(const QString& xml)>;

// Makes the kind known under its root element name (letter case ignored) to
// KalkulationAusXml and to the schema upgrade. An empty builder removes it.
void KalkulationsartRegistrieren(const QString& wurzelelement, Kalkulationsbauer bauer);

// The model that the text's root element names, built without a window;
// none for a root of no known costing. Throws XmlException for text that is
// not well-formed.
std::shared_ptr<Kalkulationsbasis> KalkulationAusXml(const QString& xml);

// The toner, digital-press, offset and large-format models,
// "DigitaldruckKalkulation", "IndigoKalkulation", "OffsetKalkulation" and
// "LFPKalkulation". The older toner root "DruckElement" is no kind of its
// own: the toner model still reads it when such a text reaches it.
void KalkulationsmodelleRegistrieren();

}  // namespace merix
