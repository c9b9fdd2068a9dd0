/*
 * Checks the byte layout that Binaerstrom writes to a QIODevice, and how it fails. Expected bytes
 * are spelled out first, then a mixed sequence is written and read back, so a matching mistake on
 * both sides cannot hide. The rest feeds in short or false counts and refused writes, and expects
 * the error state to stay set after the first failure. Written data is examined only after Leeren.
 */
#include <gtest/gtest.h>

#include <QBuffer>

#include "platform/Binaerstrom.h"
#include "testkit/FehlerVfs.h"

namespace merix {
namespace {

// The buffer is read while the stream still exists, so Leeren must come first to hand over
// whatever the stream holds back.
QByteArray Geschrieben(const std::function<void(Binaerstrom&)>& schreiben) {
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    Binaerstrom strom(puffer);
    schreiben(strom);
    EXPECT_TRUE(strom.Leeren());
    return puffer.data();
}

TEST(Binaerstrom, WritesLittleEndianNumbersAndCountedTexts) {
    struct Fall {
        const char* Name;
        std::function<void(Binaerstrom&)> Schreiben;
        QByteArray Bytes;
    };
    // Each length is passed explicitly because the expected bytes contain zeros, at which a plain
    // C string would end. Low byte first, 27 is 1B 00.
    const Fall faelle[] = {
        {"Int16 -1", [](Binaerstrom& s) { s.Int16Schreiben(-1); }, QByteArray("\xFF\xFF", 2)},
        {"Int16 27", [](Binaerstrom& s) { s.Int16Schreiben(27); }, QByteArray("\x1B\x00", 2)},
        {"UInt64", [](Binaerstrom& s) { s.UInt64Schreiben(0x0102030405060708ull); },
         QByteArray("\x08\x07\x06\x05\x04\x03\x02\x01", 8)},
        {"PString", [](Binaerstrom& s) { s.PStringSchreiben("Kunden"); },
         QByteArray("\x06Kunden", 7)},
        {"empty LString", [](Binaerstrom& s) { TransferStringSchreiben(s, ""); },
         QByteArray("\x00\x00\x00\x00", 4)},
        // Counted in bytes: five letters, two of them umlauts, are seven.
        {"LString with umlauts",
         [](Binaerstrom& s) { TransferStringSchreiben(s, QStringLiteral("Bräuö").toUtf8()); },
         QByteArray("\x07\x00\x00\x00", 4) + QStringLiteral("Bräuö").toUtf8()},
    };
    for (const Fall& fall : faelle) EXPECT_EQ(Geschrieben(fall.Schreiben), fall.Bytes) << fall.Name;
}

TEST(Binaerstrom, ReadsBackWhatItWrote) {
    QByteArray blob(100000, '\0');
    // Since 7 is odd, the pattern runs through all 256 byte values, zero included, before it
    // repeats; index 37 gives 259, stored as 3.
    for (int i = 0; i < blob.size(); ++i) blob[i] = char(i * 7);
    QByteArray daten = Geschrieben([&](Binaerstrom& s) {
        s.Int16Schreiben(-300);
        s.PStringSchreiben("Positionen");
        TransferStringSchreiben(s, blob);
        s.UInt64Schreiben(~0ull);
    });
    // QBuffer works on the array it is pointed to, so daten has to outlive it.
    QBuffer puffer(&daten);
    puffer.open(QIODevice::ReadOnly);
    Binaerstrom strom(puffer);
    EXPECT_EQ(strom.Int16Lesen(), -300);
    EXPECT_EQ(strom.PStringLesen(), "Positionen");
    // The values carry no type mark, so the reads must follow the order of the writes.
    EXPECT_EQ(strom.LStringAnsehen(), blob);
    EXPECT_EQ(strom.UInt64Lesen(), ~0ull);
    EXPECT_FALSE(strom.Fehler());
    EXPECT_TRUE(strom.AmEnde());
}

TEST(Binaerstrom, NeverReadsPastTheEnd) {
    struct Fall {
        const char* Name;
        QByteArray Daten;
        std::function<void(Binaerstrom&)> Lesen;
    };
    // The name announces nine bytes but four follow; FF FF FF FF is -1 as a signed count. The
    // literals are split before "abc" because its letters would otherwise be taken as further hex
    // digits.
    const Fall faelle[] = {
        {"half a number", QByteArray("\x01", 1), [](Binaerstrom& s) { s.Int16Lesen(); }},
        {"a name longer than the rest", QByteArray("\x09Kurz", 5),
         [](Binaerstrom& s) { s.PStringLesen(); }},
        // A count of two gigabytes over a few bytes fails before anything
        // is allocated for it.
        {"a huge count",
         QByteArray("\xFF\xFF\xFF\x7F"
                    "abc",
                    7),
         [](Binaerstrom& s) { TransferStringLesen(s); }},
        {"a negative count",
         QByteArray("\xFF\xFF\xFF\xFF"
                    "abc",
                    7),
         [](Binaerstrom& s) { TransferStringLesen(s); }},
        {"a huge count, seen in place",
         QByteArray("\xFF\xFF\xFF\x7F"
                    "abc",
                    7),
         [](Binaerstrom& s) { s.LStringAnsehen(); }},
        {"a name longer than the rest, seen in place", QByteArray("\x09Kurz", 5),
         [](Binaerstrom& s) { s.PStringAnsehen(); }},
    };
    for (const Fall& fall : faelle) {
        QByteArray daten = fall.Daten;
        QBuffer puffer(&daten);
        puffer.open(QIODevice::ReadOnly);
        Binaerstrom strom(puffer);
        fall.Lesen(strom);
        EXPECT_TRUE(strom.Fehler()) << fall.Name;
        // Once failed, every further read gives nothing.
        EXPECT_EQ(strom.Int16Lesen(), 0) << fall.Name;
        EXPECT_TRUE(strom.PStringLesen().isEmpty()) << fall.Name;
    }
}

TEST(Binaerstrom, FailsOnARefusedWriteAndOnANameTooLong) {
    test::FehlerGeraet geraet(10);
    geraet.open(QIODevice::WriteOnly);
    Binaerstrom strom(geraet);
    TransferStringSchreiben(strom, QByteArray(100, 'x'));
    // The refusal may surface only when the stream is flushed, so Leeren is checked before Fehler.
    EXPECT_FALSE(strom.Leeren());
    EXPECT_TRUE(strom.Fehler());

    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    Binaerstrom lang(puffer);
    // A one-byte count reaches 255, so 256 is the first length that cannot be written. The error
    // is expected at once, before any flush.
    lang.PStringSchreiben(QByteArray(256, 'n'));
    EXPECT_TRUE(lang.Fehler());
    EXPECT_FALSE(lang.Leeren());
    EXPECT_TRUE(puffer.data().isEmpty()) << "no cut name reaches the file";
}

}  // namespace
}  // namespace merix
