/*
 * Writes and reads little-endian numbers and length-prefixed strings over a device, with mPuffer
 * in between, and replaces whole files by such a stream. Writing collects bytes until Leeren
 * passes them on; reading goes through Bereitstellen, which fills the buffer, while mLesestelle
 * marks the next unread byte. Errors stick: once mFehler is set, writes do nothing and reads give
 * 0, -1 or nothing, so a caller can run a sequence and check afterwards.
 */
#include "platform/Binaerstrom.h"

#include <QtEndian>
#include <algorithm>
#include <cerrno>

#include "platform/Dateiersatz.h"

namespace merix {

namespace {

// Large enough that the device's own call costs nothing beside the values.
constexpr qsizetype kPuffergroesse = 64 * 1024;

}  // namespace

// The byte order is fixed whatever the machine's own: a qint16 of 258 becomes the bytes 2 and 1.
template <typename T>
void Binaerstrom::ZahlSchreiben(T wert) {
    char bytes[sizeof(T)];
    qToLittleEndian(wert, bytes);
    BytesSchreiben(bytes, qsizetype(sizeof(T)));
}

void Binaerstrom::Int16Schreiben(qint16 wert) {
    ZahlSchreiben(wert);
}
void Binaerstrom::Int32Schreiben(qint32 wert) {
    ZahlSchreiben(wert);
}
void Binaerstrom::UInt64Schreiben(quint64 wert) {
    ZahlSchreiben(wert);
}

void Binaerstrom::BytesSchreiben(const char* daten, qsizetype laenge) {
    if (mFehler || laenge <= 0) return;
    mPuffer.append(daten, laenge);
    if (mPuffer.size() >= kPuffergroesse) Leeren();
}

// The length is stored in one byte, so 255 is the limit; a longer text sets the error and writes
// nothing, not even a part.
void Binaerstrom::PStringSchreiben(const QByteArray& text) {
    if (text.size() > 255) {
        mFehler = true;
        return;
    }
    const char laenge = char(quint8(text.size()));
    BytesSchreiben(&laenge, 1);
    BytesSchreiben(text.constData(), text.size());
}

bool Binaerstrom::Leeren() {
    if (mFehler) return false;
    qsizetype geschrieben = 0;
    while (geschrieben < mPuffer.size()) {
        // Cleared first, so that the code kept below stems from this write and not from an earlier
        // call.
        errno = 0;
        const qint64 n =
            mGeraet.write(mPuffer.constData() + geschrieben, mPuffer.size() - geschrieben);
        if (n <= 0) {
            mSchreibfehler = errno;
            mFehler = true;
            return false;
        }
        // A device may take only part of the data; the loop goes on behind that part.
        geschrieben += qsizetype(n);
    }
    mPuffer.clear();
    return true;
}

bool Binaerstrom::Bereitstellen(qint64 laenge) {
    if (mFehler) return false;
    const qint64 vorhanden = mPuffer.size() - mLesestelle;
    if (vorhanden >= laenge) return true;
    // A count read from the data is checked against what the device still
    // holds before anything is allocated for it.
    if (laenge < 0 || laenge - vorhanden > mGeraet.bytesAvailable()) {
        mFehler = true;
        return false;
    }
    // Dropping the consumed bytes moves the buffer's content, which ends the validity of views
    // returned earlier.
    mPuffer.remove(0, mLesestelle);
    mLesestelle = 0;
    const qint64 fehlt = laenge - vorhanden;
    // Reads ahead up to 64 KiB, but at least what is missing. With 4 bytes missing, 100 available
    // give 100 and a million give 65536; with 200000 missing, 200000 are read.
    const qint64 lesen = std::min(std::max(fehlt, qint64(kPuffergroesse)),
                                  std::max(fehlt, mGeraet.bytesAvailable()));
    const qsizetype alt = mPuffer.size();
    mPuffer.resize(alt + qsizetype(lesen));
    qint64 gelesen = 0;
    // Stops once the missing bytes are there; the read-ahead may stay incomplete, and the resize
    // below trims the unused rest.
    while (gelesen < fehlt) {
        const qint64 n = mGeraet.read(mPuffer.data() + alt + gelesen, lesen - gelesen);
        if (n <= 0) break;
        gelesen += n;
    }
    mPuffer.resize(alt + qsizetype(gelesen));
    if (gelesen < fehlt) {
        mFehler = true;
        return false;
    }
    return true;
}

template <typename T>
T Binaerstrom::ZahlLesen() {
    // A failed read gives the same 0 as a stored 0; only the error state tells them apart.
    if (!Bereitstellen(qint64(sizeof(T)))) return 0;
    const T wert = qFromLittleEndian<T>(mPuffer.constData() + mLesestelle);
    mLesestelle += qsizetype(sizeof(T));
    return wert;
}

qint16 Binaerstrom::Int16Lesen() {
    return ZahlLesen<qint16>();
}
qint32 Binaerstrom::Int32Lesen() {
    return ZahlLesen<qint32>();
}
quint64 Binaerstrom::UInt64Lesen() {
    return ZahlLesen<quint64>();
}

QByteArray Binaerstrom::BytesLesen(qint64 laenge) {
    if (laenge == 0 || !Bereitstellen(laenge)) return {};
    QByteArray bytes(mPuffer.constData() + mLesestelle, qsizetype(laenge));
    mLesestelle += qsizetype(laenge);
    return bytes;
}

void Binaerstrom::Ueberspringen(qint64 laenge) {
    if (laenge == 0 || !Bereitstellen(laenge)) return;
    mLesestelle += qsizetype(laenge);
}

QByteArray Binaerstrom::PStringLesen() {
    if (!Bereitstellen(1)) return {};
    const qint64 laenge = quint8(mPuffer.at(mLesestelle++));
    return BytesLesen(laenge);
}

// The view points into mPuffer and holds only until a later read refills it. The length byte is
// peeked at without moving mLesestelle, since the second Bereitstellen may shift the buffer and
// the pointer must be taken after it.
QByteArrayView Binaerstrom::PStringAnsehen() {
    if (!Bereitstellen(1)) return {};
    const qint64 laenge = quint8(mPuffer.at(mLesestelle));
    if (!Bereitstellen(1 + laenge)) return {};
    const QByteArrayView text(mPuffer.constData() + mLesestelle + 1, qsizetype(laenge));
    mLesestelle += 1 + qsizetype(laenge);
    return text;
}

QByteArrayView Binaerstrom::LStringAnsehen() {
    if (!Bereitstellen(4)) return {};
    const qint32 laenge = qFromLittleEndian<qint32>(mPuffer.constData() + mLesestelle);
    // A negative length would make the amount requested below smaller than the prefix itself.
    if (laenge < 0) {
        mFehler = true;
        return {};
    }
    if (!Bereitstellen(4 + qint64(laenge))) return {};
    const QByteArrayView text(mPuffer.constData() + mLesestelle + 4, qsizetype(laenge));
    mLesestelle += 4 + qsizetype(laenge);
    return text;
}

// Only peeks: the read position stays before the prefix, so LStringAnsehen can follow. -1 also
// stands for a prefix that could not be read.
qint64 Binaerstrom::LStringLaenge() {
    if (!Bereitstellen(4)) return -1;
    return qFromLittleEndian<qint32>(mPuffer.constData() + mLesestelle);
}

// Because of the read-ahead, an exhausted device is not enough; the buffer must be used up too.
bool Binaerstrom::AmEnde() {
    return mLesestelle >= mPuffer.size() && mGeraet.bytesAvailable() <= 0;
}

void TransferStringSchreiben(Binaerstrom& strom, const QByteArray& text) {
    strom.Int32Schreiben(qint32(text.size()));
    strom.BytesSchreiben(text.constData(), text.size());
}

QByteArray TransferStringLesen(Binaerstrom& strom) {
    // If the length cannot be read, it is 0 and the result empty, with the error state set.
    const qint32 laenge = strom.Int32Lesen();
    if (laenge < 0) {
        strom.FehlerSetzen();
        return {};
    }
    return strom.BytesLesen(laenge);
}

// An empty result means success. The stream's state is consulted only after `schreiben` has
// returned a reason, so the writer must report a failed stream itself.
std::optional<QString> DateiErsetzen(
    const QString& pfad, const std::function<std::optional<QString>(Binaerstrom&)>& schreiben) {
    Dateiersatz datei(pfad);
    if (auto grund = datei.Oeffnen()) return grund;
    std::optional<QString> fehler;
    {
        Binaerstrom strom(datei.Geraet());
        fehler = schreiben(strom);
        // The writer knows only that the device refused; the file tells why.
        if (fehler && strom.Schreibfehler()) fehler = datei.Grund(*strom.Schreibfehler());
    }
    // Without commit the file is dropped and the old one stays.
    if (fehler) return fehler;
    return datei.Abschliessen();
}

}  // namespace merix
