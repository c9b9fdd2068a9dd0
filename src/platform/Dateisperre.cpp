#include "platform/Dateisperre.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <cerrno>
#include <optional>

#include "platform/Dateibelegung.h"
#include "platform/Dateiersatz.h"

namespace merix {

namespace {

// A holder's name is three short lines; a lock file never holds more.
constexpr qsizetype kGroessterInhalt = 4096;

// Where a file system refuses the whole-file lock, the lock takes one byte
// of the file by a record lock instead. On the client file that byte lies
// past every byte SQLite locks (from 2^30 on, 512 bytes), so that neither
// this program's connections nor another program's meet it.
constexpr off_t kSperrdateiByte = 0;
constexpr off_t kKnotenByte = 0x40000400;

int SystemSatz(int handle, int befehl, struct flock* satz) {
    return ::fcntl(handle, befehl, satz);
}

Dateisperre::Sperrrufe& Rufe() {
    static Dateisperre::Sperrrufe rufe{&::flock, &SystemSatz};
    return rufe;
}

QString Nativ(const QString& pfad) {
    return QDir::toNativeSeparators(pfad);
}

QString Benutzername() {
    for (const char* name : {"USER", "LOGNAME", "USERNAME"}) {
        const QString wert = qEnvironmentVariable(name);
        if (!wert.isEmpty()) return wert;
    }
    return QString::number(::getuid());
}

// The errors of a file system that refuses the whole-file lock.
bool KeineDateisperren(int fehlernummer) {
    return fehlernummer == ENOLCK || fehlernummer == EINVAL || fehlernummer == EOPNOTSUPP;
}

// Takes (F_WRLCK) or lets go (F_UNLCK) the one byte of the open file's
// record lock.
int Satzsperre(int handle, off_t byte, short art) {
    struct flock satz {};
    satz.l_type = art;
    satz.l_whence = SEEK_SET;
    satz.l_start = byte;
    satz.l_len = 1;
    return Rufe().Satz(handle, F_OFD_SETLK, &satz);
}

// 0 when the lock is taken, EWOULDBLOCK when another holds it, else the
// system's error. Network folders that refuse flock still take the record
// locks SQLite uses; those of the open file (not the classic ones of the
// process), since closing any other descriptor of the file, as SQLite does
// with its own, drops a lock of the process, and two holders in one program
// would not exclude each other.
int Sperren(int handle, off_t byte, bool& satzsperre) {
    satzsperre = false;
    if (Rufe().Ganz(handle, LOCK_EX | LOCK_NB) == 0) return 0;
    const int fehlernummer = errno;
    if (!KeineDateisperren(fehlernummer)) return fehlernummer;
    if (Satzsperre(handle, byte, F_WRLCK) == 0) {
        satzsperre = true;
        return 0;
    }
    const int satzfehler = errno;
    if (satzfehler == EAGAIN || satzfehler == EACCES) return EWOULDBLOCK;
    // A descriptor only for reading takes no record lock for writing.
    return satzfehler == EBADF ? EBADF : fehlernummer;
}

void Entsperren(int handle, off_t byte, bool satzsperre) {
    if (!satzsperre) {
        Rufe().Ganz(handle, LOCK_UN);
        return;
    }
    Satzsperre(handle, byte, F_UNLCK);
}

// The file's bytes, read through the descriptor the lock holds, never by its
// name again (the name may lead elsewhere by now); nothing when it holds more
// than a lock file would.
std::optional<QByteArray> Lesen(int handle) {
    QByteArray inhalt(kGroessterInhalt + 1, Qt::Uninitialized);
    const ssize_t gelesen = ::pread(handle, inhalt.data(), size_t(inhalt.size()), 0);
    if (gelesen < 0 || gelesen > kGroessterInhalt) return std::nullopt;
    inhalt.truncate(gelesen);
    return inhalt;
}

// What this program leaves in a lock file: nothing, or a holder's process
// number, host and user on a line each.
bool Sperrinhalt(const QByteArray& inhalt) {
    if (inhalt.isEmpty()) return true;
    const QList<QByteArray> zeilen = inhalt.split('\n');
    if (zeilen.size() != 4 || !zeilen.back().isEmpty()) return false;
    bool zahl = false;
    zeilen.front().toLongLong(&zahl);
    return zahl;
}

QString NichtAnlegbar(const QString& pfad, int fehlernummer) {
    QString satz =
        QStringLiteral("Die Sperrdatei „%1“ lässt sich nicht anlegen. %2")
            .arg(Nativ(pfad), Dateiersatz::Fehlergrund(pfad, fehlernummer)
                                  .value_or(QStringLiteral("(Systemfehler %1)").arg(fehlernummer)));
    // Another account's lock file that this one may not even read, or a
    // folder it may not write.
    if (fehlernummer == EACCES || fehlernummer == EPERM)
        satz += QStringLiteral(
            " Bitte lassen Sie sich das Recht geben, im Ordner der Datenbank und in der "
            "Sperrdatei zu schreiben, oder entfernen Sie die Sperrdatei, während niemand mit der "
            "Datenbank arbeitet.");
    return satz;
}

// Something that is no lock file of this program lies under the lock file's
// name: the lock follows it nowhere and writes nothing into it.
QString Fremd(const QString& pfad, const QString& was) {
    return QStringLiteral(
               "Die Sperrdatei „%1“ lässt sich nicht anlegen: An ihrer Stelle liegt %2. Bitte "
               "verschieben oder entfernen Sie „%1“, während niemand mit der Datenbank arbeitet; "
               "MERIX legt die Sperrdatei dann neu an.")
        .arg(Nativ(pfad), was);
}

QString NichtSperrbar(const QString& wer, const QString& pfad, int fehlernummer) {
    const QString satz = QStringLiteral("%1 „%2“ lässt sich nicht sperren.").arg(wer, Nativ(pfad));
    if (fehlernummer == EBADF)
        return satz + QStringLiteral(
                          " Sie gehört einem anderen Benutzer, und Sie dürfen nicht in sie "
                          "schreiben. Bitte lassen Sie ihr die Schreibrechte der Datenbank geben, "
                          "oder entfernen Sie sie, während niemand mit der Datenbank arbeitet.");
    if (KeineDateisperren(fehlernummer))
        return satz + QStringLiteral(
                          " Der Datenträger erlaubt keine Dateisperren. Bitte legen Sie die "
                          "Datenbank in einen Ordner auf einem Datenträger, der Dateisperren "
                          "erlaubt.");
    return satz + QStringLiteral(" (Systemfehler %1)").arg(fehlernummer);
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

Dateisperre::Sperrrufe Dateisperre::SperrrufeSetzen(Sperrrufe rufe) {
    const Sperrrufe alt = Rufe();
    Rufe() = {rufe.Ganz ? rufe.Ganz : &::flock, rufe.Satz ? rufe.Satz : &SystemSatz};
    return alt;
}

bool Dateisperre::SperrdateiOeffnen(int& handle, bool& schreibbar) {
    const QByteArray pfad = QFile::encodeName(mSperrdatei);
    // No link is followed, and a FIFO put there does not hold the opening.
    constexpr int kArt = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;
    schreibbar = true;
    handle = ::open(pfad.constData(), O_RDWR | O_CREAT | kArt, 0666);
    // Another account's lock file that grants no right to write (as older
    // versions made them): the whole-file lock needs none.
    if (handle < 0 && errno == EACCES) {
        schreibbar = false;
        handle = ::open(pfad.constData(), O_RDONLY | kArt);
        if (handle < 0) errno = EACCES;
    }
    if (handle < 0) {
        const int fehlernummer = errno;
        struct stat info {};
        if (fehlernummer == ELOOP && ::lstat(pfad.constData(), &info) == 0 &&
            S_ISLNK(info.st_mode)) {
            mFehler = Fremd(mSperrdatei, QStringLiteral("eine Verknüpfung auf „%1“")
                                             .arg(Nativ(QFile::symLinkTarget(mSperrdatei))));
        } else if (fehlernummer == EISDIR) {
            mFehler = Fremd(mSperrdatei, QStringLiteral("ein Ordner"));
        } else {
            mFehler = NichtAnlegbar(mSperrdatei, fehlernummer);
        }
        return false;
    }
    struct stat info {};
    if (::fstat(handle, &info) != 0) {
        mFehler = NichtAnlegbar(mSperrdatei, errno);
    } else if (S_ISDIR(info.st_mode)) {
        mFehler = Fremd(mSperrdatei, QStringLiteral("ein Ordner"));
    } else if (!S_ISREG(info.st_mode)) {
        mFehler = Fremd(mSperrdatei, QStringLiteral("keine gewöhnliche Datei"));
    } else if (info.st_nlink > 1) {
        // Written through, the other name's file would be lost.
        mFehler =
            Fremd(mSperrdatei, QStringLiteral("ein zweiter Name einer anderen Datei (eine harte "
                                              "Verknüpfung)"));
    } else if (info.st_nlink == 0) {
        mFehler = QStringLiteral(
                      "Die Sperrdatei „%1“ wurde eben entfernt. Bitte versuchen Sie es noch "
                      "einmal.")
                      .arg(Nativ(mSperrdatei));
    } else {
        return true;
    }
    ::close(handle);
    handle = -1;
    return false;
}

Dateisperre::Ergebnis Dateisperre::Nehmen() {
    if (Gehalten()) return Ergebnis::Genommen;
    mHalter = {};
    mFehler.clear();
    int handle = -1;
    bool schreibbar = false;
    if (!SperrdateiOeffnen(handle, schreibbar)) return Ergebnis::Fehler;
    bool satzsperre = false;
    if (const int fehlernummer = Sperren(handle, kSperrdateiByte, satzsperre)) {
        const bool belegt = fehlernummer == EWOULDBLOCK;
        // The holder writes its name right after it took the lock; a
        // program that takes it in that moment finds an empty file.
        const std::optional<QByteArray> inhalt = belegt ? Lesen(handle) : std::nullopt;
        if (inhalt && Sperrinhalt(*inhalt)) {
            const QList<QByteArray> zeilen = inhalt->split('\n');
            mHalter.Prozess = zeilen.value(0).toLongLong();
            mHalter.Rechner = QString::fromUtf8(zeilen.value(1));
            mHalter.Benutzer = QString::fromUtf8(zeilen.value(2));
        }
        if (!belegt)
            mFehler = NichtSperrbar(QStringLiteral("Die Sperrdatei"), mSperrdatei, fehlernummer);
        ::close(handle);
        return belegt ? Ergebnis::Belegt : Ergebnis::Fehler;
    }
    const auto aufgeben = [&](Ergebnis ergebnis) {
        Entsperren(handle, kSperrdateiByte, satzsperre);
        ::close(handle);
        return ergebnis;
    };
    // Held, so no program of ours writes it now: what it holds tells whether
    // it is a lock file at all (a file moved here by hand is not).
    const std::optional<QByteArray> inhalt = Lesen(handle);
    if (!inhalt || !Sperrinhalt(*inhalt)) {
        mFehler =
            Fremd(mSperrdatei, QStringLiteral("eine Datei, die keine Sperrdatei von MERIX ist"));
        return aufgeben(Ergebnis::Fehler);
    }
    if (const Ergebnis knoten = KnotenSperren(); knoten != Ergebnis::Genommen)
        return aufgeben(knoten);
    RechteAngleichen(handle);
    // A lock whose name could not be written holds all the same; others are
    // then told that the file is in use by another program.
    if (schreibbar) {
        const QByteArray name = (QString::number(qint64(::getpid())) + u'\n' +
                                 QSysInfo::machineHostName() + u'\n' + Benutzername() + u'\n')
                                    .toUtf8();
        mBenannt = ::ftruncate(handle, 0) == 0 &&
                   ::pwrite(handle, name.constData(), size_t(name.size()), 0) == name.size();
    }
    mHandle = handle;
    mSatzsperre = satzsperre;
    mBelegung = std::make_unique<Dateibelegung>(mSperrdatei, Dateibelegung::Art::Sperrdatei);
    return Ergebnis::Genommen;
}

void Dateisperre::RechteAngleichen(int handle) const {
    // Whoever may write the client file may lock it, under any account: the
    // lock file reads and writes as the client file does, in its group. Only
    // its owner may change that; another account's lock file stays as it is.
    struct stat datei {};
    struct stat sperre {};
    if (::stat(QFile::encodeName(mDatei).constData(), &datei) != 0 || ::fstat(handle, &sperre) != 0)
        return;
    if (sperre.st_gid != datei.st_gid) {
        [[maybe_unused]] const int gruppe = ::fchown(handle, uid_t(-1), datei.st_gid);
    }
    const mode_t rechte = (datei.st_mode & 0666) | S_IRUSR | S_IWUSR;
    if ((sperre.st_mode & 07777) != rechte) {
        [[maybe_unused]] const int geaendert = ::fchmod(handle, rechte);
    }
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
    const int fehlernummer = Sperren(handle, kKnotenByte, mKnotenSatzsperre);
    if (fehlernummer == 0) {
        mKnotenhandle = handle;
        return Ergebnis::Genommen;
    }
    Dateibelegung::DeskriptorSchliessen(handle);
    // A file this account may only read is not opened for work either.
    if (fehlernummer == EBADF) return Ergebnis::Genommen;
    // Held under another name: the holder's lock file lies beside that
    // name and cannot be found from here.
    if (fehlernummer == EWOULDBLOCK) return Ergebnis::Belegt;
    mFehler = NichtSperrbar(QStringLiteral("Die Datenbankdatei"), mDatei, fehlernummer);
    return Ergebnis::Fehler;
}

void Dateisperre::Freigeben() {
    if (!Gehalten()) return;
    // A name left in the file names nobody once the lock is free.
    if (mBenannt) {
        [[maybe_unused]] const int geleert = ::ftruncate(mHandle, 0);
    }
    mBenannt = false;
    if (mKnotenhandle >= 0) {
        Entsperren(mKnotenhandle, kKnotenByte, mKnotenSatzsperre);
        Dateibelegung::DeskriptorSchliessen(mKnotenhandle);
    }
    mKnotenhandle = -1;
    Entsperren(mHandle, kSperrdateiByte, mSatzsperre);
    ::close(mHandle);
    mHandle = -1;
    mBelegung.reset();
}

}  // namespace merix
