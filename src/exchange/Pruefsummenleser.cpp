#include "exchange/Pruefsummenleser.h"

#include <QHashFunctions>
#include <algorithm>
#include <cstring>

namespace merix {

namespace {

constexpr qint64 kBlock = 256 * 1024;
// Qt takes its fastest hash (AES instructions where the processor has them)
// only with a seed other than 0.
constexpr size_t kSaat = 0x5f3759df;

}  // namespace

Pruefsummenleser::Pruefsummenleser(QIODevice& datei, Summen& summen, Art art)
    : mDatei(datei), mSummen(summen), mArt(art) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 Pruefsummenleser::bytesAvailable() const {
    const qint64 imBlock = mBlock.size() - mStelle;
    const qint64 danach =
        mArt == Art::Aufzeichnen ? mDatei.bytesAvailable() : mSummen.Laenge - mGelesen;
    return imBlock + danach + QIODevice::bytesAvailable();
}

bool Pruefsummenleser::BlockLesen() {
    // The second reading takes the blocks exactly as long as the first found
    // them, and no byte beyond its end.
    const qint64 soll =
        mArt == Art::Aufzeichnen ? kBlock : std::min(kBlock, mSummen.Laenge - mGelesen);
    mBlock.resize(qsizetype(soll));
    mStelle = 0;
    if (soll == 0) return true;
    qint64 gelesen = 0;
    while (gelesen < soll) {
        const qint64 n = mDatei.read(mBlock.data() + gelesen, soll - gelesen);
        if (n < 0) {
            mBlock.clear();
            setErrorString(mDatei.errorString());
            mFehler = true;
            return false;
        }
        if (n == 0) break;
        gelesen += n;
    }
    mBlock.resize(qsizetype(gelesen));
    const size_t summe = qHashBits(mBlock.constData(), size_t(gelesen), kSaat);
    if (mArt == Art::Aufzeichnen) {
        if (gelesen > 0) mSummen.Bloecke.push_back(summe);
        mSummen.Laenge += gelesen;
    } else if (gelesen != soll || mBlocknummer >= mSummen.Bloecke.size() ||
               mSummen.Bloecke[mBlocknummer] != summe) {
        // Its bytes still count as not read, so a reader never takes the
        // failed read for the end of the file.
        mBlock.clear();
        mVeraendert = true;
        mFehler = true;
        return false;
    }
    mGelesen += gelesen;
    ++mBlocknummer;
    return true;
}

qint64 Pruefsummenleser::readData(char* daten, qint64 hoechstens) {
    qint64 gegeben = 0;
    while (gegeben < hoechstens && !mFehler) {
        if (mStelle == mBlock.size() && (!BlockLesen() || mBlock.isEmpty())) break;
        const qint64 n = std::min(hoechstens - gegeben, qint64(mBlock.size() - mStelle));
        std::memcpy(daten + gegeben, mBlock.constData() + mStelle, size_t(n));
        mStelle += qsizetype(n);
        gegeben += n;
    }
    return gegeben == 0 && mFehler ? -1 : gegeben;
}

}  // namespace merix
