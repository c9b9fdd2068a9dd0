#pragma once

#include <QString>
#include <memory>

struct flock;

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
// a third one locks a new one. It carries the client file's rights to read
// and write, so that whoever may write the client may lock it, under any
// account.
//
// Anyone who may write the folder may put something else under the lock
// file's name: a link to another file, a folder. The lock follows no link and
// writes only into a file of its own (one name, empty or holding a holder's
// name); anything else is named to the user and left as it is.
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
    // after Fehler: why the lock cannot be taken and what to do, in German,
    // beginning with the file that cannot be made or locked.
    const Inhaber& Halter() const { return mHalter; }
    QString Fehlertext() const { return mFehler; }
    bool Gehalten() const { return mHandle >= 0; }
    void Freigeben();

    QString Sperrdatei() const { return mSperrdatei; }
    static QString SperrdateiZu(const QString& datei);

    // The system's calls that lock a whole file (flock) and a record of an
    // open file (fcntl with F_OFD_SETLK); a test puts in ones that refuse,
    // as the file systems of some network folders do. Empty ones are the
    // system's. Gives back the ones they replaced.
    struct Sperrrufe {
        int (*Ganz)(int handle, int art) = nullptr;
        int (*Satz)(int handle, int befehl, struct flock* satz) = nullptr;
    };
    static Sperrrufe SperrrufeSetzen(Sperrrufe rufe);

  private:
    // False, with the reason in mFehler, when no lock file of this program
    // opens under the name.
    bool SperrdateiOeffnen(int& handle, bool& schreibbar);
    void RechteAngleichen(int handle) const;
    // The lock on the file's node; Belegt and Fehler leave none.
    Ergebnis KnotenSperren();

    QString mDatei;  // the file itself, through every symbolic link
    QString mSperrdatei;
    int mHandle = -1;
    int mKnotenhandle = -1;
    // Held by a record lock of the open file where the file system refuses
    // the whole-file lock.
    bool mSatzsperre = false;
    bool mKnotenSatzsperre = false;
    bool mBenannt = false;  // the holder's name is written into the lock file
    // While held, no writer of the program replaces the lock file.
    std::unique_ptr<Dateibelegung> mBelegung;
    Inhaber mHalter;
    QString mFehler;
};

}  // namespace merix
