/*
 * Checks text conversion between QString and bytes through a lookup by encoding name. Tables of
 * fixed cases test each direction against literal expected values, then a round trip runs over the
 * whole offered list. The last test feeds several pieces through one stateful encoder and decodes
 * the joined bytes in a single call. Most tests obtain their encoding through a helper that throws
 * on an unknown name, so a missing encoding fails the test.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "platform/Textkodierung.h"
#include "testkit/Ausgabe.h"

namespace merix {
namespace {

Textkodierung Kodierung(const char* name) {
    const std::optional<Textkodierung> kodierung =
        Textkodierung::NachInternetName(QString::fromLatin1(name));
    if (!kodierung) throw std::runtime_error(std::string("not offered: ") + name);
    return *kodierung;
}

TEST(TextkodierungTest, OffersTheCommonEncodingsInAFixedOrder) {
    const auto& liste = Textkodierung::Verfuegbare();
    // Looks names up directly instead of through the throwing helper, so one missing name is
    // reported and the loop still tries the others.
    for (const char* name : {"windows-1250", "windows-1252", "UTF-8", "UTF-16", "UTF-16LE",
                             "UTF-32BE", "IBM850", "macintosh", "ISO-8859-1", "US-ASCII"})
        EXPECT_TRUE(Textkodierung::NachInternetName(QString::fromLatin1(name))) << name;
    EXPECT_EQ(Kodierung("WINDOWS-1250").Base(), 0x501);
    EXPECT_FALSE(Textkodierung::NachInternetName(u"no-such-encoding"));

    // Names are lower-cased before the duplicate check because lookup ignores case: two entries
    // differing only in case would be ambiguous.
    std::set<QString> namen;
    for (size_t i = 0; i < liste.size(); ++i) {
        EXPECT_TRUE(namen.insert(liste[i].InternetName().toLower()).second)
            << liste[i].InternetName().toStdString();
        if (i == 0) continue;
        const auto& a = liste[i - 1];
        const auto& b = liste[i];
        // Tuples compare left to right, so Variant counts only when Base is equal, and Format only
        // when both are. The strict less-than also rejects two neighbours with the same triple.
        EXPECT_LT(std::make_tuple(a.Base(), a.Variant(), a.Format()),
                  std::make_tuple(b.Base(), b.Variant(), b.Format()))
            << b.InternetName().toStdString();
    }
}

struct Fall {
    const char* kodierung;
    QString text;
    // A literal converted without a length ends at its first zero byte, so rows containing zeros
    // pass an explicit size. Literals are split where a hex escape precedes a hex digit: "\xDF"
    // followed directly by "e" would be read as one longer escape.
    QByteArray bytes;
};

TEST(TextkodierungTest, EncodesAndWritesQuestionMarksForWhatTheTargetCannotHold) {
    const Fall faelle[] = {
        {"windows-1252", u"Grüße 5 €"_qs,
         "Gr\xFC\xDF"
         "e 5 \x80"},
        {"windows-1250", u"Łódź"_qs,
         "\xA3\xF3"
         "d\x9F"},
        {"IBM850", u"Käse"_qs, "K\x84se"},
        {"macintosh", u"é"_qs, "\x8E"},
        {"UTF-8", u"ä😀"_qs, "\xC3\xA4\xF0\x9F\x98\x80"},
        // Plain UTF-16 and UTF-32: big-endian, no byte-order mark.
        {"UTF-16", u"A€"_qs, QByteArray("\x00\x41\x20\xAC", 4)},
        {"UTF-16LE", u"A€"_qs, QByteArray("\x41\x00\xAC\x20", 4)},
        {"UTF-32", u"A"_qs, QByteArray("\x00\x00\x00\x41", 4)},
        {"UTF-32LE", u"😀"_qs, QByteArray("\x00\xF6\x01\x00", 4)},
        // One question mark per character the target lacks, and the rest goes on.
        {"US-ASCII", u"a€b"_qs, "a?b"},
        {"ISO-8859-1", u"x€y😀z"_qs, "x?y?z"},
        {"windows-1252", u"Łódź, Kraków"_qs,
         "?\xF3"
         "d?, Krak\xF3w"},
        {"UTF-8", QString(QChar(0xD800)) + u"x"_qs, "?x"},
        {"UTF-8", u"x"_qs + QChar(0xD800), "x?"},
        // The question mark is the target's own: 0x6F in EBCDIC.
        {"IBM037", u"A€"_qs, "\xC1\x6F"},
        {"windows-1252", QString(), QByteArray()},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.kodierung) + " " + fall.text.toStdString());
        // Comparing as spaced hex makes a mismatch readable, for example "c1 6f".
        EXPECT_EQ(Kodierung(fall.kodierung).Encode(fall.text).toHex(' '), fall.bytes.toHex(' '));
    }
}

TEST(TextkodierungTest, DecodesWithReplacementCharactersForInvalidBytes) {
    // UTF-16 input without a mark reads as big-endian, while a leading FF FE switches to
    // little-endian and does not appear in the text. A sequence cut off at the end, such as a lone
    // C3, yields one U+FFFD.
    const Fall faelle[] = {
        {"windows-1252", u"Grüße €"_qs,
         "Gr\xFC\xDF"
         "e \x80"},
        {"UTF-8", u"a\uFFFDb"_qs,
         "a\xFF"
         "b"},
        {"UTF-8", u"a\uFFFD"_qs, "a\xC3"},
        {"UTF-16", u"A"_qs, QByteArray("\x00\x41", 2)},
        {"UTF-16", u"A"_qs, QByteArray("\xFF\xFE\x41\x00", 4)},
        {"UTF-16LE", u"€"_qs, QByteArray("\xAC\x20", 2)},
        {"UTF-32", u"😀"_qs, QByteArray("\x00\x01\xF6\x00", 4)},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.kodierung) + " " + fall.text.toStdString());
        EXPECT_EQ(Kodierung(fall.kodierung).Decode(fall.bytes), fall.text);
    }
}

TEST(TextkodierungTest, EveryOfferedEncodingReadsBackWhatItWrote) {
    // Only ASCII characters, since every offered encoding must be able to represent the whole text
    // for the round trip to hold.
    const QString text = u"Merix 1.10 - Druckerei, Rechnung Nr. 42\r"_qs;
    for (const Textkodierung& kodierung : Textkodierung::Verfuegbare()) {
        SCOPED_TRACE(kodierung.InternetName().toStdString());
        const QByteArray bytes = kodierung.Encode(text);
        EXPECT_FALSE(bytes.isEmpty());
        EXPECT_EQ(kodierung.Decode(bytes), text);
    }
}

// Lines encoded one by one with shift states (ISO-2022) join into one text.
TEST(TextkodierungTest, PiecesFromOneKodiererJoinIntoOneText) {
    const Textkodierung jis = Kodierung("ISO-2022-JP");
    Textkodierung::Kodierer kodierer(jis);
    ASSERT_TRUE(kodierer.Bereit());
    // Each piece ends in ASCII and the second starts with a kanji, so the encoder must shift
    // character sets both within pieces and across their boundaries.
    const QString teile[] = {u"日本 A"_qs, u"語\r"_qs, u"x"_qs};
    QByteArray zusammen;
    for (const QString& teil : teile) zusammen += kodierer.Encode(teil);
    EXPECT_EQ(jis.Decode(zusammen), teile[0] + teile[1] + teile[2]);
}

}  // namespace
}  // namespace merix
