#pragma once

#include <QString>
#include <memory>

namespace merix {

class Dateibelegung;

// The lock that lets one program at a time open a file, whoever runs it,
// wherever, and by whatever name: two advisory locks of the system. One is
// on a lock file beside the file itself ("<file>.lock", beside the file a
// symbolic link leads to), which names its holder (process id, host, user).
// The other is on the file's node, which a second hard link shares although
// it shares no name with the first. The system drops both with their
// process, so the file of a program that died, even one killed outright, is
// taken over by the next one.
//
// The lock file stays when the lock is released (emptied): removing it could
// let a program that opened it just before lock a file no longer there while
// a third one locks a new one.
class Dateisperre {
  public:
    // The holder as its lock file names it.
    struct Inhaber {
        qint64 Prozess = 0;
        QString Rechner;
        QString Benutzer;
    };

    explicit Dateisperre(const QString& datei);
    ~Dateisperre();  // releases the lock when this object holds it
    Dateisperre(const Dateisperre&) = delete;
    Dateisperre& operator=(const Dateisperre&) = delete;

    // Tries to take the lock at once, without waiting.
    enum class Ergebnis { Genommen, Belegt, Fehler };
    Ergebnis Nehmen();
    // After Belegt: who holds the lock (empty fields when its lock file does
    // not say, as when the holder opened the file by another hard link);
    // after Fehler: why the lock cannot be taken, in German.
    const Inhaber& Halter() const { return mHalter; }
    QString Fehlertext() const { return mFehler; }
    bool Gehalten() const { return mHandle >= 0; }
    void Freigeben();

    QString Sperrdatei() const { return mSperrdatei; }
    static QString SperrdateiZu(const QString& datei);

  private:
    // The lock on the file's node; Belegt and Fehler leave none.
    Ergebnis KnotenSperren();

    QString mDatei;  // the file itself, through every symbolic link
    QString mSperrdatei;
    int mHandle = -1;
    int mKnotenhandle = -1;
    // While held, no writer of the program replaces the lock file.
    std::unique_ptr<Dateibelegung> mBelegung;
    Inhaber mHalter;
    QString mFehler;
};

}  // namespace merix
