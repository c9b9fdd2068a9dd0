#include "Shopdaten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <cstdio>

namespace merix::test {

namespace {

// The repository's parent folder holds the shared tools (in CI the clone
// lives in another folder, with the tools beside it).
QString Generator() {
    return QDir(QStringLiteral(MERIX_QUELLORDNER))
        .absoluteFilePath(QStringLiteral("../shared/tools/shopdata.py"));
}

QString Fehler(QString* fehler, const QString& text) {
    if (fehler) *fehler = text;
    return {};
}

}  // namespace

QString Shopdatei(QString* fehler) {
    const QString vorgegeben = qEnvironmentVariable("MERIX_SHOPDATA");
    if (!vorgegeben.isEmpty()) {
        if (QFileInfo(vorgegeben).isFile()) return vorgegeben;
        return Fehler(fehler, QStringLiteral("MERIX_SHOPDATA names no file: ") + vorgegeben);
    }

    const QDir ordner(QStringLiteral(MERIX_BAUORDNER "/shopdaten"));
    const QString datei = ordner.filePath(QStringLiteral("shop-20.mxb"));
    if (QFileInfo(datei).isFile()) return datei;

    if (!ordner.mkpath(QStringLiteral(".")))
        return Fehler(fehler, QStringLiteral("cannot make ") + ordner.path());
    // One program makes it; the others wait for it and take it then.
    QLockFile sperre(ordner.filePath(QStringLiteral("shop-20.lock")));
    sperre.setStaleLockTime(0);
    if (!sperre.tryLock(15 * 60 * 1000))
        return Fehler(fehler, QStringLiteral("cannot lock ") + sperre.fileName());
    if (QFileInfo(datei).isFile()) return datei;

    const QString skript = Generator();
    if (!QFileInfo(skript).isFile())
        return Fehler(fehler, QStringLiteral("no MERIX_SHOPDATA and no ") + skript);
    // Under another name until it is whole: a run cut short leaves no half
    // file under the real name.
    const QString vorlaeufig = datei + QStringLiteral(".neu");
    QFile::remove(vorlaeufig);
    std::fprintf(stderr, "Making the shop's client database with %s ...\n", qPrintable(skript));
    const int rc =
        QProcess::execute(QStringLiteral("python3"),
                          {skript, vorlaeufig, QStringLiteral("--years"), QStringLiteral("20")});
    if (rc != 0 || !QFile::rename(vorlaeufig, datei)) {
        QFile::remove(vorlaeufig);
        return Fehler(fehler, QStringLiteral("shopdata.py failed"));
    }
    return datei;
}

}  // namespace merix::test
