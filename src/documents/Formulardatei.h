#pragma once

#include <QString>
#include <optional>

#include "platform/Xml.h"

namespace merix {
class PDFFormularformat;
}

// The form file that carries a document form between clients: the form's XML
// text and nothing else. It comes from outside, so reading takes a form only
// when the whole file is one.
namespace merix::Merixmodul {

// More than any form the editor makes; a larger file is refused unread.
inline constexpr qint64 kGroessteFormulardatei = 16 * 1024 * 1024;

// The form document the file holds, checked to be one that the form model
// reads completely; nothing, with the reason in fehler, when the file cannot
// be read, is too large, is not well-formed or is no form (another root, a
// node that is no block among the blocks, more blocks on a sheet than
// Formlesung::kGroessteBlockzahl).
std::optional<XmlDocument> FormulardateiLesen(const QString& datei, QString& fehler);

// Writes the form's XML text in place of the file: empty on success,
// otherwise the reason, and the old file is left as it was.
QString FormulardateiSchreiben(const QString& datei, const PDFFormularformat& formular);

}  // namespace merix::Merixmodul
