/*
 * Reads a file whole under a byte limit and passes writing on to DateiSchreiben; a failure comes
 * back as text for the caller to show.
 */
#include "documents/Vorlagendatei.h"

#include <QFile>

#include "platform/Dateiersatz.h"

namespace merix::Merixmodul {

namespace {

// The division drops the rest: a limit of 1572864 bytes is reported as 1 MB.
QString ZuGross(qint64 grenze) {
    return QStringLiteral("Die Datei ist größer als %1 MB.").arg(grenze / (1024 * 1024));
}

}  // namespace

std::optional<QByteArray> VorlagendateiLesen(const QString& datei, qint64 grenze, QString& fehler) {
    QFile eingabe(datei);
    if (!eingabe.open(QIODevice::ReadOnly)) {
        fehler = eingabe.errorString();
        return std::nullopt;
    }
    if (eingabe.size() > grenze) {
        fehler = ZuGross(grenze);
        return std::nullopt;
    }
    // The size may change while it is read; what is read counts.
    QByteArray inhalt = eingabe.read(grenze + 1);
    // One byte more than the limit was asked for, so a file that grew after the size check shows
    // itself below by a result longer than grenze.
    if (eingabe.error() != QFileDevice::NoError) {
        fehler = eingabe.errorString();
        return std::nullopt;
    }
    if (inhalt.size() > grenze) {
        fehler = ZuGross(grenze);
        return std::nullopt;
    }
    return inhalt;
}

QString VorlagendateiSchreiben(const QString& datei, const QByteArray& inhalt) {
    return DateiSchreiben(datei, inhalt).value_or(QString());
}

}  // namespace merix::Merixmodul
