#include "documents/Formulardatei.h"

#include "database/XmlHilfen.h"
#include "documents/PDFFormularformat.h"
#include "documents/Vorlagendatei.h"

namespace merix::Merixmodul {

namespace {

// The form model skips what is no block among the blocks; a file that holds
// such a node was not written by the editor and is not taken half-read.
QString Formfehler(const XmlDocument& dokument) {
    const XmlNode wurzel = dokument.DocumentElement();
    if (!XMLNameIst(wurzel, QStringLiteral("PDFFormularformat")))
        return QStringLiteral("Die Datei enthält kein Formular.");
    for (XmlNode kind = wurzel.FirstChild(); !kind.IsNull(); kind = kind.NextSibling()) {
        if (!XMLNameIst(kind, QStringLiteral("Erstblatt")) &&
            !XMLNameIst(kind, QStringLiteral("Folgeblatt")))
            continue;
        for (XmlNode block = kind.FirstChild(); !block.IsNull(); block = block.NextSibling())
            if (!XMLNameIst(block, QStringLiteral("PDFTextBlock")))
                return QStringLiteral("Die Datei enthält unter „%1“ etwas anderes als Blöcke.")
                    .arg(kind.Name());
    }
    return {};
}

}  // namespace

std::optional<XmlDocument> FormulardateiLesen(const QString& datei, QString& fehler) {
    const std::optional<QByteArray> inhalt =
        VorlagendateiLesen(datei, kGroessteFormulardatei, fehler);
    if (!inhalt) return std::nullopt;
    try {
        XmlDocument dokument = XmlDocument::FromUtf8(*inhalt);
        fehler = Formfehler(dokument);
        if (!fehler.isEmpty()) return std::nullopt;
        return dokument;
    } catch (const XmlException& ausnahme) {
        fehler = ausnahme.Message();
        return std::nullopt;
    }
}

QString FormulardateiSchreiben(const QString& datei, const PDFFormularformat& formular) {
    return VorlagendateiSchreiben(datei, formular.XML().ToUtf8());
}

}  // namespace merix::Merixmodul
