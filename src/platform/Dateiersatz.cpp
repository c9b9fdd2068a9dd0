#include "platform/Dateiersatz.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

#include "platform/Dateibelegung.h"

namespace merix {

namespace {

QString Nativ(const QString& pfad) {
    return QDir::toNativeSeparators(pfad);
}

Dateiersatz::Abgleich& AktuellerAbgleich() {
    static Dateiersatz::Abgleich abgleich = &::fsync;
    return abgleich;
}

// 0 once the descriptor's data are on the disk, else the system's error. A
// file system that offers no sync (some network and FUSE mounts refuse it
// for folders) is taken at its word, as SQLite takes it.
int Abgleichen(int handle) {
    if (AktuellerAbgleich()(handle) == 0) return 0;
    const int fehlernummer = errno;
    return fehlernummer == EINVAL || fehlernummer == ENOTSUP ? 0 : fehlernummer;
}

// The folder's entry of a renamed file reaches the disk only with the
// folder's own sync. A folder this account may not read cannot be synced and
// is left to the system.
int OrdnerAbgleichen(const QString& ordner) {
    const int handle =
        ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return 0;
    const int fehlernummer = Abgleichen(handle);
    ::close(handle);
    return fehlernummer;
}

// A second name of the old file, so that it can be put back when the new
// one does not reach the disk after all; nothing where the file system has
// no second names, or there is no old file.
QString Zweitname(const QString& ziel) {
    if (!QFileInfo(ziel).isFile()) return {};
    for (int versuch = 0; versuch < 8; ++versuch) {
        const QString name =
            ziel + QStringLiteral(".bisher-%1")
                       .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        if (::link(QFile::encodeName(ziel).constData(), QFile::encodeName(name).constData()) == 0)
            return name;
        if (errno != EEXIST) break;
    }
    return {};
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
        case EIO:
            return QStringLiteral(
                "Der Datenträger hat die Daten nicht sicher aufgenommen: Er wurde entfernt, seine "
                "Netzverbindung ist unterbrochen, oder er ist defekt.");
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
    if (!mFehler) {
        if (const int fehlernummer = Abgleichen(mDatei.handle())) mFehler = Grund(fehlernummer);
    }
    if (mFehler) {
        mDatei.cancelWriting();
        return mFehler;
    }
    mFehler = Ersetzen();
    return mFehler;
}

std::optional<QString> Dateiersatz::Ersetzen() {
    // Qt replaces the file a symbolic link leads to.
    const QString ziel = Dateibelegung::Eigentlich(mDatei.fileName());
    const QString bisher = Zweitname(ziel);
    errno = 0;
    if (!mDatei.commit()) {
        const QString grund = Grund(errno);
        if (!bisher.isEmpty()) QFile::remove(bisher);
        return grund;
    }
    const int fehlernummer = OrdnerAbgleichen(QFileInfo(ziel).absolutePath());
    if (fehlernummer == 0) {
        if (!bisher.isEmpty()) QFile::remove(bisher);
        return std::nullopt;
    }
    if (!bisher.isEmpty()) {
        const QByteArray alt = QFile::encodeName(bisher);
        if (::rename(alt.constData(), QFile::encodeName(ziel).constData()) == 0)
            OrdnerAbgleichen(QFileInfo(ziel).absolutePath());
        else
            ::unlink(alt.constData());
    }
    return Grund(fehlernummer);
}

Dateiersatz::Abgleich Dateiersatz::AbgleichSetzen(Abgleich abgleich) {
    const Abgleich alt = AktuellerAbgleich();
    AktuellerAbgleich() = abgleich ? abgleich : &::fsync;
    return alt;
}

std::optional<QString> DateiSchreiben(const QString& pfad, const QByteArray& inhalt) {
    Dateiersatz datei(pfad);
    if (auto grund = datei.Oeffnen()) return grund;
    datei.Schreiben(inhalt);
    return datei.Abschliessen();
}

std::optional<QString> DateiKopieren(const QString& quelle, const QString& ziel) {
    const auto unlesbar = [&quelle](int fehlernummer) {
        return QStringLiteral("Die Datei „%1“ lässt sich nicht lesen (Systemfehler %2).")
            .arg(Nativ(quelle))
            .arg(fehlernummer);
    };
    const int handle =
        ::open(QFile::encodeName(quelle).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (handle < 0) return unlesbar(errno);
    Dateiersatz kopie(ziel);
    std::optional<QString> fehler = kopie.Oeffnen();
    QByteArray block(1 << 20, Qt::Uninitialized);
    while (!fehler) {
        const ssize_t gelesen = ::read(handle, block.data(), size_t(block.size()));
        if (gelesen < 0 && errno == EINTR) continue;
        if (gelesen < 0) {
            fehler = unlesbar(errno);
        } else if (gelesen == 0) {
            fehler = kopie.Abschliessen();
            break;
        } else if (!kopie.Schreiben(QByteArray::fromRawData(block.constData(), gelesen))) {
            fehler = kopie.Abschliessen();
        }
    }
    Dateibelegung::DeskriptorSchliessen(handle);
    return fehler;
}

QString Beiseitename(const QString& datei) {
    const QFileInfo info(datei);
    const QString zeit = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HHmmss"));
    QString ziel;
    for (int nummer = 1; ziel.isEmpty() || QFileInfo::exists(ziel); ++nummer) {
        ziel = info.dir().filePath(info.completeBaseName() + QStringLiteral(" unlesbar ") + zeit +
                                   (nummer > 1 ? QStringLiteral("-%1").arg(nummer) : QString()) +
                                   QLatin1Char('.') + info.suffix());
    }
    return ziel;
}

QString Gespeichertmeldung(const QString& was, const QString& pfad) {
    return QStringLiteral("%1 wurde in „%2“ gespeichert.")
        .arg(was, Nativ(QFileInfo(pfad).absoluteFilePath()));
}

}  // namespace merix
