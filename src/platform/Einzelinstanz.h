#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace merix {

// The guard that lets one copy of the program run per user: a lock file of
// the given name in the user's runtime folder (the temporary folder where the
// system has none). A lock left behind by a copy that died is taken over, and
// so is a lock file that is empty or cannot be read.
class Einzelinstanz {
  public:
    explicit Einzelinstanz(const QString& name);
    ~Einzelinstanz();  // releases the lock when this object holds it
    Einzelinstanz(const Einzelinstanz&) = delete;
    Einzelinstanz& operator=(const Einzelinstanz&) = delete;

    // Tries to take the lock at once, without waiting.
    void Create();
    // 0 when Create took the lock; otherwise the reason it did not (another
    // copy holds it, or the lock file cannot be written).
    int Lasterror() const { return mLasterror; }
    // Releases the lock when this object holds it; a lock of another copy
    // stays untouched.
    void Close();

    QString Datei() const { return mDatei; }
    // The folder of the lock files.
    static QString Sperrordner();

    static constexpr int kGesperrt = 1;
    static constexpr int kNichtSchreibbar = 2;

  private:
    enum class Sperrzustand { Lebend, Entfernt, Unbrauchbar };
    // The lock file that Create found: held by a running copy, left behind
    // and removed now, or in the way for good.
    Sperrzustand FremdeSperre();

    QString mDatei;
    std::unique_ptr<QLockFile> mSperre;
    int mLasterror = 0;
};

}  // namespace merix
