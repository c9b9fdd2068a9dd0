#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

#include "platform/Dictionary.h"

namespace merix::Merixmodul {

// Base data that many windows share, loaded from the client database into
// the module: the named sheet formats, the names of the product groups
// (statistics groups) and the kinds of phone numbers.

// A named sheet format as the directory holds it: what naming a size and the
// paper editor's format menu need of a format record.
struct Formateintrag {
    quint32 ID = 0;
    QString Name;
    double Breite = 0;  // mm
    double Hoehe = 0;   // mm
};

// Reloads the formats, by name (letter case ignored), in the order of their
// names; of two formats with the same name the later one stays. A row with id
// 0 is no format.
void FormateLaden();
// Empty until the first load.
const Dictionary<Formateintrag>& Formatverzeichnis();

// The name of the format of this size (width and height equal exactly), else
// of the format of the turned size, else the size as text in the regional
// number form: "210,0 x 297,0 mm".
QString Formatbeschreibung(double breite, double hoehe);

using Statistikgruppen = QHash<qint64, QString>;
// Reloads the product group names by id. Readers that hold the directory
// keep the one they have.
void StatistikgruppenLaden();
// Nothing until the first load.
std::shared_ptr<const Statistikgruppen> Statistikgruppenverzeichnis();
// The group's name, loading the groups on first use; "Keine Zuordnung" for an
// id that names no group (and for 0, which documents use for none).
QString Statistikgruppenname(quint64 id);

// Reloads the entries of the selection list "Nummernarten", sorted.
void NummernartenLaden();
const QStringList& Nummernartenliste();

// The folder of additional fonts for the PDF output (global setting
// "FontFolder"), read anew each time; empty for none.
QString Schriftenordner();

}  // namespace merix::Merixmodul
