#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <functional>
#include <optional>

namespace merix {

// Little-endian numbers and length-prefixed byte strings over a device, the
// encoding of the backup and the transfer files. Writes and reads go through
// a buffer of their own, so that a file of millions of small values is not
// written one call of the device at a time.
//
// Nothing here raises. The first write the device refuses, and the first read
// that would pass the end of the data, mark the stream as failed; from then
// on writes do nothing and reads give 0 and empty texts, so a reader checks
// Fehler() once after a block instead of after every value. A read never
// reaches past the end, whatever count the data claims.
class Binaerstrom {
  public:
    explicit Binaerstrom(QIODevice& geraet) : mGeraet(geraet) {}
    ~Binaerstrom() = default;
    Binaerstrom(const Binaerstrom&) = delete;
    Binaerstrom& operator=(const Binaerstrom&) = delete;

    void Int16Schreiben(qint16 wert);
    void Int32Schreiben(qint32 wert);
    void UInt64Schreiben(quint64 wert);
    void BytesSchreiben(const char* daten, qsizetype laenge);
    // One length byte, then the bytes; a text longer than 255 bytes fails the
    // stream instead of being cut into a different name.
    void PStringSchreiben(const QByteArray& text);
    // Hands what the buffer holds to the device; false when the stream has
    // failed.
    bool Leeren();

    qint16 Int16Lesen();
    qint32 Int32Lesen();
    quint64 UInt64Lesen();
    QByteArray BytesLesen(qint64 laenge);
    QByteArray PStringLesen();
    // The same without a copy: the view holds until the next read.
    QByteArrayView PStringAnsehen();
    QByteArrayView LStringAnsehen();
    // The count of bytes the next LString claims, read without passing it,
    // so that a reader can refuse a value before anything is allocated for
    // it; -1 when the data ends before the count.
    qint64 LStringLaenge();
    // Passes over bytes without keeping them.
    void Ueberspringen(qint64 laenge);
    // True when nothing is left to read.
    bool AmEnde();

    bool Fehler() const { return mFehler; }
    // The system's error number (errno) of the write the device refused, 0
    // when it gave none; nothing when no write was refused. A file's writer
    // tells the user from it why (Dateiersatz::Grund).
    std::optional<int> Schreibfehler() const { return mSchreibfehler; }
    // Marks the stream as failed, for a reader that finds a value it cannot
    // use.
    void FehlerSetzen() { mFehler = true; }

  private:
    bool Bereitstellen(qint64 laenge);
    template <typename T>
    T ZahlLesen();
    template <typename T>
    void ZahlSchreiben(T wert);

    QIODevice& mGeraet;
    QByteArray mPuffer;
    qsizetype mLesestelle = 0;
    bool mFehler = false;
    std::optional<int> mSchreibfehler;
};

// The LString of the transfer and backup files: a signed 32-bit count of
// bytes, then the bytes unchanged (an empty text is the count alone).
void TransferStringSchreiben(Binaerstrom& strom, const QByteArray& text);
// A negative count, or one beyond the data, fails the stream.
QByteArray TransferStringLesen(Binaerstrom& strom);

// Writes the file through a stream: it appears only when the writer and the
// flush succeeded, so a failure keeps a file of that name as it was. The
// writer returns the reason of a failure; so does this, nothing on success.
std::optional<QString> DateiErsetzen(
    const QString& pfad, const std::function<std::optional<QString>(Binaerstrom&)>& schreiben);

}  // namespace merix
