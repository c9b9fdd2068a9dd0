#include "platform/Dateisperre.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QSysInfo>
#include <cerrno>

#include "platform/Dateibelegung.h"
#include "platform/Dateiersatz.h"

namespace merix {

namespace {

QString Benutzername() {
    for (const char* name : {"USER", "LOGNAME", "USERNAME"}) {
        const QString wert = qEnvironmentVariable(name);
        if (!wert.isEmpty()) return wert;
    }
    return QString::number(::getuid());
}

QString Sperrgrund(const QString& pfad, int fehlernummer) {
    return Dateiersatz::Fehlergrund(pfad, fehlernummer)
        .value_or(QStringLiteral("Die Datei „%1“ lässt sich nicht sperren (Systemfehler %2).")
                      .arg(QDir::toNativeSeparators(pfad))
                      .arg(fehlernummer));
}

}  // namespace

Dateisperre::Dateisperre(const QString& datei)
    : mDatei(Dateibelegung::Eigentlich(datei)), mSperrdatei(mDatei + QStringLiteral(".lock")) {}

Dateisperre::~Dateisperre() {
    Freigeben();
}

QString Dateisperre::SperrdateiZu(const QString& datei) {
    return Dateibelegung::Eigentlich(datei) + QStringLiteral(".lock");
}

Dateisperre::Ergebnis Dateisperre::Nehmen() {
    if (Gehalten()) return Ergebnis::Genommen;
    mHalter = {};
    mFehler.clear();
    const QByteArray pfad = QFile::encodeName(mSperrdatei);
    const int handle = ::open(pfad.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (handle < 0) {
        mFehler = Sperrgrund(mSperrdatei, errno);
        return Ergebnis::Fehler;
    }
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        const int fehlernummer = errno;
        const bool belegt = fehlernummer == EWOULDBLOCK;
        if (!belegt) mFehler = Sperrgrund(mSperrdatei, fehlernummer);
        // The holder writes its name right after it took the lock; a
        // program that takes it in that moment finds an empty file.
        QFile inhalt(mSperrdatei);
        if (belegt && inhalt.open(QIODevice::ReadOnly)) {
            const QStringList zeilen = QString::fromUtf8(inhalt.readAll()).split(u'\n');
            mHalter.Prozess = zeilen.value(0).toLongLong();
            mHalter.Rechner = zeilen.value(1);
            mHalter.Benutzer = zeilen.value(2);
        }
        ::close(handle);
        return belegt ? Ergebnis::Belegt : Ergebnis::Fehler;
    }
    if (const Ergebnis knoten = KnotenSperren(); knoten != Ergebnis::Genommen) {
        ::flock(handle, LOCK_UN);
        ::close(handle);
        return knoten;
    }
    const QByteArray name = (QString::number(qint64(::getpid())) + u'\n' +
                             QSysInfo::machineHostName() + u'\n' + Benutzername() + u'\n')
                                .toUtf8();
    // A lock whose name could not be written holds all the same; others are
    // then told that the file is in use, without by whom.
    const bool benannt = ::ftruncate(handle, 0) == 0 &&
                         ::pwrite(handle, name.constData(), size_t(name.size()), 0) == name.size();
    Q_UNUSED(benannt);
    mHandle = handle;
    mBelegung = std::make_unique<Dateibelegung>(mSperrdatei, Dateibelegung::Art::Sperrdatei);
    return Ergebnis::Genommen;
}

Dateisperre::Ergebnis Dateisperre::KnotenSperren() {
    const QByteArray pfad = QFile::encodeName(mDatei);
    // Open for writing where it may be: over NFS the system makes this lock
    // a byte-range lock for writing, which wants a descriptor that may
    // write. Nothing is written through it.
    int handle = ::open(pfad.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (handle < 0 && (errno == EACCES || errno == EROFS))
        handle = ::open(pfad.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    // A file not there yet has no node another name could share, and one
    // this program cannot open at all it does not open as a database either.
    if (handle < 0) return Ergebnis::Genommen;
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        const int fehlernummer = errno;
        Dateibelegung::DeskriptorSchliessen(handle);
        // Held under another name: the holder's lock file lies beside that
        // name and cannot be found from here.
        if (fehlernummer == EWOULDBLOCK) return Ergebnis::Belegt;
        mFehler = Sperrgrund(mDatei, fehlernummer);
        return Ergebnis::Fehler;
    }
    mKnotenhandle = handle;
    return Ergebnis::Genommen;
}

void Dateisperre::Freigeben() {
    if (!Gehalten()) return;
    // A name left in the file names nobody once the lock is free.
    const bool geleert = ::ftruncate(mHandle, 0) == 0;
    Q_UNUSED(geleert);
    if (mKnotenhandle >= 0) {
        ::flock(mKnotenhandle, LOCK_UN);
        Dateibelegung::DeskriptorSchliessen(mKnotenhandle);
    }
    mKnotenhandle = -1;
    ::flock(mHandle, LOCK_UN);
    ::close(mHandle);
    mHandle = -1;
    mBelegung.reset();
}

}  // namespace merix
