#pragma once

#include <QByteArray>
#include <QIODevice>
#include <vector>

namespace merix {

// Reads a file a second time with the bytes of the first. A restore checks
// its file whole, asks the user, and only then reads it again to write it;
// meanwhile another program or a sync client may have rewritten it. The first
// reading keeps a hash of each block of the file; the second hands a block on
// only when it hashes as it did and holds as many bytes, and fails the read
// before the first byte of one that differs. So what is read in is what was
// checked, with no copy of the file on disk or in memory.
class Pruefsummenleser : public QIODevice {
  public:
    // What the first reading found.
    struct Summen {
        std::vector<size_t> Bloecke;
        qint64 Laenge = 0;
    };
    enum class Art { Aufzeichnen, Vergleichen };

    // Reads `datei` from its position, recording the hashes into `summen` or
    // comparing with those recorded there. Opens itself for reading.
    Pruefsummenleser(QIODevice& datei, Summen& summen, Art art);

    // The second reading found a block that is not the first's.
    bool Veraendert() const { return mVeraendert; }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

  protected:
    qint64 readData(char* daten, qint64 hoechstens) override;
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    // The next block into mBlock; false at a failed read or a block that
    // differs.
    bool BlockLesen();

    QIODevice& mDatei;
    Summen& mSummen;
    const Art mArt;
    QByteArray mBlock;
    qsizetype mStelle = 0;
    qint64 mGelesen = 0;
    size_t mBlocknummer = 0;
    bool mVeraendert = false;
    bool mFehler = false;
};

}  // namespace merix
