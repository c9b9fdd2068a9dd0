#pragma once

#include <QString>

#include "platform/Xml.h"

namespace merix::Merixmodul {

// The print set of a document: a root element Drucksatz holding copies of
// the stored print template of that name (Bausteine "Druckvorlage"), of the
// standard letterhead (Bausteine "Kopfbogen", "Standard") and, under Daten,
// of the record's print XML. Nothing in the program stores these blocks or
// reads the set; it is built for the editors that offer it (invoices and
// orders), which keep or drop it as they need.
//
// Without a template row nothing more is read and the result is the null
// document. A letterhead row is taken when there is one, and Daten only for
// a print XML that is not null. A block that cannot be read has been
// reported once and counts as missing.
XmlDocument DrucksatzBauen(const QString& vorlage, const XmlDocument& druckXML);

}  // namespace merix::Merixmodul
