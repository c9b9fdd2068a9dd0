#include "documents/Formulardatei.h"

#include "database/XmlHilfen.h"
#include "documents/Formlesung.h"
#include "documents/PDFFormularformat.h"
#include "documents/Vorlagendatei.h"

namespace merix::Merixmodul {

namespace {

// The form model skips what is no block among the blocks, and reads no more
// blocks than a sheet holds; a file that holds such a node or so many blocks
// was not written by the editor and is not taken half-read. The blocks are
// counted before any is built.
QString Formfehler(const XmlDocument& dokument) {
    const XmlNode wurzel = dokument.DocumentElement();
    if (!XMLNameIst(wurzel, QStringLiteral("PDFFormularformat")))
        return QStringLiteral("Die Datei enthält kein Formular.");
    // Repeated sheet elements add to the same sheet.
    qint64 erstblatt = 0;
    qint64 folgeblatt = 0;
    for (XmlNode kind = wurzel.FirstChild(); !kind.IsNull(); kind = kind.NextSibling()) {
        qint64* bloecke = XMLNameIst(kind, QStringLiteral("Erstblatt"))    ? &erstblatt
                          : XMLNameIst(kind, QStringLiteral("Folgeblatt")) ? &folgeblatt
                                                                           : nullptr;
        if (!bloecke) continue;
        for (XmlNode block = kind.FirstChild(); !block.IsNull(); block = block.NextSibling()) {
            if (!XMLNameIst(block, QStringLiteral("PDFTextBlock")))
                return QStringLiteral("Die Datei enthält unter „%1“ etwas anderes als Blöcke.")
                    .arg(kind.Name());
            if (++*bloecke > Formlesung::kGroessteBlockzahl)
                return QStringLiteral(
                           "Die Datei enthält unter „%1“ mehr als %2 Blöcke; so "
                           "viele fasst kein Blatt.")
                    .arg(kind.Name())
                    .arg(Formlesung::kGroessteBlockzahl);
        }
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
