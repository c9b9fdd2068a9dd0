#include "platform/Einzelinstanz.h"

#include <QDir>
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
    if (mSperre->isLocked()) {
        mLasterror = 0;
        return;
    }
    if (mSperre->tryLock(0)) {
        mLasterror = 0;
        return;
    }
    mLasterror = mSperre->error() == QLockFile::LockFailedError ? kGesperrt : kNichtSchreibbar;
}

void Einzelinstanz::Close() {
    if (mSperre && mSperre->isLocked()) mSperre->unlock();
}

}  // namespace merix
