#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/Xml.h"

// The group format collection file (".mgf"): the group formats of one group
// display for every document kind, carried to another client or kept as a
// copy. It comes from outside, so reading takes the formats only when the
// whole file is such a collection.
namespace merix::Merixmodul {

// More than any collection the editor makes; a larger file is refused unread.
inline constexpr qint64 kGroessteGruppenformatdatei = 16 * 1024 * 1024;

// The document kinds of a group display, in the order of the file.
const QStringList& Gruppenformatarten();

struct Gruppenformateintrag {
    QString Art;
    // A document whose root is the element "PDFGruppenformat".
    XmlDocument Format;
};

// The kinds the file holds, in its order; nothing, with the reason in fehler,
// when the file cannot be read, is too large, is not well-formed or is no
// collection (another root, a kind that is none of Gruppenformatarten or
// comes twice, a kind that holds anything but one "PDFGruppenformat").
std::optional<std::vector<Gruppenformateintrag>> GruppenformatdateiLesen(const QString& datei,
                                                                         QString& fehler);

// Writes the stored formats of the group display for every kind (the default
// format where a kind has none) in place of the file: empty on success,
// otherwise the reason, and the old file is left as it was.
QString GruppenformatdateiSchreiben(const QString& datei, const QString& name);

// Stores the formats under the group display and each entry's kind, whatever
// name and kind the entries carry; a table an entry lacks keeps its stored
// state, and when that state cannot be read (reported) nothing is stored.
// One unit of work: all are stored, or (reported once) none.
bool GruppenformateEinlesen(const QString& name, const std::vector<Gruppenformateintrag>& formate);

}  // namespace merix::Merixmodul
