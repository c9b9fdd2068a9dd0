#include "documents/Formulardatei.h"

#include <QFile>
#include <QSaveFile>

#include "database/XmlHilfen.h"
#include "documents/PDFFormularformat.h"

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
    QFile eingabe(datei);
    if (!eingabe.open(QIODevice::ReadOnly)) {
        fehler = eingabe.errorString();
        return std::nullopt;
    }
    if (eingabe.size() > kGroessteFormulardatei) {
        fehler = QStringLiteral("Die Datei ist größer als %1 MB.")
                     .arg(kGroessteFormulardatei / (1024 * 1024));
        return std::nullopt;
    }
    const QByteArray inhalt = eingabe.read(kGroessteFormulardatei + 1);
    if (eingabe.error() != QFileDevice::NoError) {
        fehler = eingabe.errorString();
        return std::nullopt;
    }
    if (inhalt.size() > kGroessteFormulardatei) {
        fehler = QStringLiteral("Die Datei ist größer als %1 MB.")
                     .arg(kGroessteFormulardatei / (1024 * 1024));
        return std::nullopt;
    }
    try {
        XmlDocument dokument(QString::fromUtf8(inhalt));
        fehler = Formfehler(dokument);
        if (!fehler.isEmpty()) return std::nullopt;
        return dokument;
    } catch (const XmlException& ausnahme) {
        fehler = ausnahme.Message();
        return std::nullopt;
    }
}

QString FormulardateiSchreiben(const QString& datei, const PDFFormularformat& formular) {
    const QByteArray inhalt = formular.XML().ToString().toUtf8();
    QSaveFile ausgabe(datei);
    if (!ausgabe.open(QIODevice::WriteOnly)) return ausgabe.errorString();
    // A short final flush (a full disk) would pass commit and leave a cut
    // file in place of the old one.
    if (ausgabe.write(inhalt) != inhalt.size() || !ausgabe.flush()) {
        const QString grund = ausgabe.errorString();
        ausgabe.cancelWriting();
        return grund.isEmpty() ? QStringLiteral("Schreibfehler") : grund;
    }
    if (!ausgabe.commit()) return ausgabe.errorString();
    return {};
}

}  // namespace merix::Merixmodul
