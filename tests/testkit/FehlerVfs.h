#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <algorithm>
#include <functional>

namespace merix::test {

// A SQLite file system around the real one that fails on request: the Nth
// write, sync or lock after it was armed returns an I/O error, as a full
// disk, a removed stick or a failing network share would. While an object
// lives it is the default file system of every connection opened; the
// previous default comes back when it ends. One at a time. It also tells
// when a connection waits for a lock that another one holds.
class FehlerVfs {
  public:
    enum class Art { Schreiben, Sync, Sperre };

    FehlerVfs();
    ~FehlerVfs();
    FehlerVfs(const FehlerVfs&) = delete;
    FehlerVfs& operator=(const FehlerVfs&) = delete;

    // Counts from now on, failing nothing.
    void Zaehlen();
    // Fails the nth operation of that kind from now on (1 is the next one),
    // once; the counts start again.
    void Scharf(Art art, int n);
    // The nth write from now on finds the disk full, once.
    void DatentraegerVoll(int n);
    // The database file (or its journal) opens from now on for reading
    // only, as a write-protected file or medium, or another account's
    // journal, opens for a user who is not root (the empty text ends it).
    void Schreibgeschuetzt(const QString& datei);
    // The database file opens from now on not at all, as a file without the
    // right to read it (mode 000, another user's) opens for a user who is not
    // root (the empty text ends it).
    void Unlesbar(const QString& datei);
    int Anzahl(Art art) const;
    // The armed failure has happened.
    bool Ausgeloest() const;
    // Runs on the waiting thread each time SQLite is about to sleep because
    // another connection holds the lock it needs; empty runs nothing.
    void BeimWarten(std::function<void()> vorher);
};

// A device that takes the first `grenze` bytes written to it and fails every
// write after that, as a disk that fills up would.
class FehlerGeraet : public QIODevice {
  public:
    explicit FehlerGeraet(qint64 grenze) : mGrenze(grenze) {}
    QByteArray Geschrieben() const { return mDaten; }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* daten, qint64 laenge) override {
        if (mDaten.size() >= mGrenze) return -1;
        const qint64 passt = std::min(laenge, mGrenze - qint64(mDaten.size()));
        mDaten.append(daten, passt);
        return passt;
    }

  private:
    qint64 mGrenze;
    QByteArray mDaten;
};

}  // namespace merix::test
