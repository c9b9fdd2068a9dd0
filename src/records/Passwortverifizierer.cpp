/*
 * Turns a password into a text that can be stored and later checks a password against such a text.
 * Erzeugen draws a salt, derives a key and joins both with the method and the iteration count.
 * Pruefen takes the text apart with the same patterns that IstVerifizierer and IstVeraltet use,
 * repeats the derivation and compares the results. Names, lengths and patterns must therefore
 * change together.
 */
#include "records/Passwortverifizierer.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

namespace merix::Passwortverifizierer {

namespace {

// Has to equal the prefix spelt out in AktuellesMuster, or Pruefen would reject what Erzeugen has
// just built.
const QString kVerfahren = QStringLiteral("pbkdf2-sha256");
const QString kAltesVerfahren = QStringLiteral("sha256");
// A check takes a few hundredths of a second: unnoticed at a prompt, and
// costly for anyone testing passwords against a stolen file.
constexpr int kIterationen = 210000;
// 16 bytes give the 32 hex digits, and 32 key bytes the 64, that the patterns below demand.
constexpr int kSalzBytes = 16;
constexpr int kSchluesselBytes = 32;

// The count starts with 1 to 9 and has at most nine digits, so it is at least 1 and at most
// 999999999, which fits an int.
const QRegularExpression& AktuellesMuster() {
    static const QRegularExpression muster(
        QStringLiteral("^pbkdf2-sha256\\$([1-9][0-9]{0,8})\\$([0-9a-f]{32})\\$([0-9a-f]{64})$"));
    return muster;
}

const QRegularExpression& AltesMuster() {
    static const QRegularExpression muster(
        QStringLiteral("^sha256\\$([0-9a-f]{32})\\$([0-9a-f]{64})$"));
    return muster;
}

QByteArray Ableiten(const QString& passwort, const QByteArray& salz, int iterationen) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, passwort.toUtf8(), salz,
                                              iterationen, kSchluesselBytes);
}

// Takes as long for every wrong byte, so that the time of a failed check
// tells nothing about how much of the key matched.
bool GleichInKonstanterZeit(const QByteArray& a, const QByteArray& b) {
    // Only a difference in length ends the comparison early, and the patterns fix the length of
    // the stored value.
    if (a.size() != b.size()) return false;
    unsigned char unterschied = 0;
    // Differing bits pile up through OR: 0x41 against 0x43 leaves 0x02, and no later byte can
    // clear it.
    for (qsizetype i = 0; i < a.size(); ++i) unterschied |= static_cast<unsigned char>(a[i] ^ b[i]);
    return unterschied == 0;
}

}  // namespace

QString Erzeugen(const QString& passwort) {
    // The buffer starts uninitialised, so the fill must cover it all: 16 / 4 = 4 words. A salt
    // size that is no multiple of 4 would leave bytes unset.
    QByteArray salz(kSalzBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salz.data()),
                                          kSalzBytes / int(sizeof(quint32)));
    return QStringList{kVerfahren, QString::number(kIterationen), QString::fromLatin1(salz.toHex()),
                       QString::fromLatin1(Ableiten(passwort, salz, kIterationen).toHex())}
        .join(QLatin1Char('$'));
}

bool IstVerifizierer(const QString& text) {
    return AktuellesMuster().match(text).hasMatch() || AltesMuster().match(text).hasMatch();
}

bool IstVeraltet(const QString& verifizierer) {
    return AltesMuster().match(verifizierer).hasMatch();
}

bool Pruefen(const QString& verifizierer, const QString& passwort) {
    const auto aktuell = AktuellesMuster().match(verifizierer);
    if (aktuell.hasMatch()) {
        const QByteArray salz = QByteArray::fromHex(aktuell.captured(2).toLatin1());
        const QByteArray schluessel = QByteArray::fromHex(aktuell.captured(3).toLatin1());
        // Uses the count from the stored text and not kIterationen, so raising the constant leaves
        // existing verifiers valid.
        return GleichInKonstanterZeit(Ableiten(passwort, salz, aktuell.captured(1).toInt()),
                                      schluessel);
    }
    const auto alt = AltesMuster().match(verifizierer);
    if (!alt.hasMatch()) return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Salt first, then password; the other order gives another digest and no stored one would
    // match.
    hash.addData(QByteArray::fromHex(alt.captured(1).toLatin1()));
    hash.addData(passwort.toUtf8());
    return GleichInKonstanterZeit(hash.result(), QByteArray::fromHex(alt.captured(2).toLatin1()));
}

}  // namespace merix::Passwortverifizierer
