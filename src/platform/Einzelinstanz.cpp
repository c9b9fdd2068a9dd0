#include "platform/Einzelinstanz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace merix {

Einzelinstanz::Einzelinstanz(const QString& name)
    : mDatei(QDir(Sperrordner()).filePath(name)), mSperre(std::make_unique<QLockFile>(mDatei)) {
    // A running copy may hold its lock for days; only a lock whose process is
    // gone counts as left behind.
    mSperre->setStaleLockTime(0);
}

Einzelinstanz::~Einzelinstanz() {
    Close();
}

QString Einzelinstanz::Sperrordner() {
    const QString laufzeit = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return laufzeit.isEmpty() ? QDir::tempPath() : laufzeit;
}

void Einzelinstanz::Create() {
    if (mSperre->isLocked() || mSperre->tryLock(0)) {
        mLasterror = 0;
        return;
    }
    if (mSperre->error() != QLockFile::LockFailedError) {
        mLasterror = kNichtSchreibbar;
        return;
    }
    switch (FremdeSperre()) {
        case Sperrzustand::Lebend:
            mLasterror = kGesperrt;
            return;
        case Sperrzustand::Entfernt:
            mLasterror = mSperre->tryLock(0)                              ? 0
                         : mSperre->error() == QLockFile::LockFailedError ? kGesperrt
                                                                          : kNichtSchreibbar;
            return;
        case Sperrzustand::Unbrauchbar:
            mLasterror = kNichtSchreibbar;
            return;
    }
}

Einzelinstanz::Sperrzustand Einzelinstanz::FremdeSperre() {
    // Something that is no file can never be a lock, nor be replaced by one.
    if (QFileInfo(mDatei).isDir()) return Sperrzustand::Unbrauchbar;
    // A lock whose owner can be read is judged by the lock file itself: its
    // process lives or it does not.
    qint64 prozess = 0;
    QString rechner;
    QString programm;
    if (mSperre->getLockInfo(&prozess, &rechner, &programm)) return Sperrzustand::Lebend;
    // Empty or unreadable: a copy that died before it wrote its lock, or a
    // file damaged since. A running copy holds the file's system lock from
    // the moment it made the file, even before it has written it, so the
    // removal refuses that one.
    if (mSperre->removeStaleLockFile()) return Sperrzustand::Entfernt;
    QFile datei(mDatei);
    if (!datei.exists()) return Sperrzustand::Entfernt;
    if (datei.open(QIODevice::ReadOnly)) return Sperrzustand::Lebend;
    return QFile::remove(mDatei) ? Sperrzustand::Entfernt : Sperrzustand::Unbrauchbar;
}

void Einzelinstanz::Close() {
    if (mSperre && mSperre->isLocked()) mSperre->unlock();
}

}  // namespace merix
