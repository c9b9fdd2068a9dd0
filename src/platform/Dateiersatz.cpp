#include "platform/Dateiersatz.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

#include "platform/Dateibelegung.h"

namespace merix {

namespace {

QString Nativ(const QString& pfad) {
    return QDir::toNativeSeparators(pfad);
}

}  // namespace

std::optional<QString> Dateiersatz::Fehlergrund(const QString& pfad, int fehlernummer) {
    const QFileInfo ziel(pfad);
    const QString ordner = Nativ(ziel.absolutePath());
    // Qt refuses a folder and a write-protected file before it calls the
    // system, so no error number tells these two.
    if (ziel.isDir())
        return QStringLiteral("„%1“ ist ein Ordner.").arg(Nativ(ziel.absoluteFilePath()));
    if (!QFileInfo(ziel.absolutePath()).isDir())
        return QStringLiteral("Der Ordner „%1“ besteht nicht.").arg(ordner);
    if (ziel.exists() && !ziel.isWritable())
        return QStringLiteral("Die Datei „%1“ ist schreibgeschützt.")
            .arg(Nativ(ziel.absoluteFilePath()));
    switch (fehlernummer) {
        case ENOSPC:
            return QStringLiteral("Der Datenträger ist voll.");
#ifdef EDQUOT
        case EDQUOT:
            return QStringLiteral(
                "Der Speicherplatz, der Ihnen auf dem Datenträger zusteht, "
                "ist aufgebraucht.");
#endif
        case EFBIG:
            return QStringLiteral("Die Datei ist zu groß für den Datenträger.");
        case EACCES:
        case EPERM:
            return QStringLiteral("Im Ordner „%1“ fehlt Ihnen das Recht zu schreiben.").arg(ordner);
        case EROFS:
            return QStringLiteral("Der Ordner „%1“ liegt auf einem schreibgeschützten Datenträger.")
                .arg(ordner);
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("Der Ordner „%1“ besteht nicht.").arg(ordner);
        case ENAMETOOLONG:
            return QStringLiteral(
                "Der Name der Datei ist zu lang. Bitte wählen Sie einen kürzeren Namen.");
        case ENOLCK:
            return QStringLiteral("Der Datenträger erlaubt keine Dateisperren.");
        default:
            return std::nullopt;
    }
}

QString Dateiersatz::Grund(int fehlernummer) const {
    if (auto grund = Fehlergrund(mDatei.fileName(), fehlernummer)) return *grund;
    // A short write need not set an error of the device.
    if (mDatei.error() == QFileDevice::NoError)
        return QStringLiteral("Der Datenträger hat nicht alles aufgenommen.");
    return QStringLiteral("Die Datei ließ sich nicht schreiben (%1).").arg(mDatei.errorString());
}

std::optional<QString> Dateiersatz::Oeffnen() {
    mFehler = Dateibelegung::Hindernis(mDatei.fileName());
    if (mFehler) return mFehler;
    errno = 0;
    if (mDatei.open(QIODevice::WriteOnly)) return std::nullopt;
    mFehler = Grund(errno);
    return mFehler;
}

bool Dateiersatz::Schreiben(const QByteArray& bytes) {
    if (mFehler) return false;
    errno = 0;
    if (mDatei.write(bytes) != bytes.size()) mFehler = Grund(errno);
    return !mFehler;
}

std::optional<QString> Dateiersatz::Abschliessen() {
    if (!mFehler && !mDatei.isOpen()) mFehler = QStringLiteral("Die Datei ist nicht geöffnet.");
    if (!mFehler) {
        errno = 0;
        if (!mDatei.flush()) mFehler = Grund(errno);
    }
    // A file opened meanwhile under this name is not replaced either.
    if (!mFehler) mFehler = Dateibelegung::Hindernis(mDatei.fileName());
    if (mFehler) {
        mDatei.cancelWriting();
        return mFehler;
    }
    errno = 0;
    if (!mDatei.commit()) mFehler = Grund(errno);
    return mFehler;
}

std::optional<QString> DateiSchreiben(const QString& pfad, const QByteArray& inhalt) {
    Dateiersatz datei(pfad);
    if (auto grund = datei.Oeffnen()) return grund;
    datei.Schreiben(inhalt);
    return datei.Abschliessen();
}

QString Gespeichertmeldung(const QString& was, const QString& pfad) {
    return QStringLiteral("%1 wurde in „%2“ gespeichert.")
        .arg(was, Nativ(QFileInfo(pfad).absoluteFilePath()));
}

}  // namespace merix
