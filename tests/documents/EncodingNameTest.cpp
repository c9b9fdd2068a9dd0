/*
 * Pins the display names that EncodingName gives for a text encoding. The first test compares
 * chosen combinations of base, variant and format, the second walks the whole number range to
 * count the distinct names, and the third goes through the encodings the program offers, using the
 * overload that takes a Textkodierung.
 */
#include <gtest/gtest.h>

#include <set>

#include "documents/EncodingName.h"
#include "platform/Textkodierung.h"
#include "testkit/Ausgabe.h"

namespace merix {
namespace {

struct Fall {
    int base;
    int variant;
    int format;
    const char* name;
};

TEST(EncodingNameTest, NamesByBaseVariantAndFormat) {
    // The rows show which number decides. For 0x500 variant and format change nothing; for 0x100
    // the format picks the name, with plain "Unicode" for 8; for 0xA03 the variant does, and the
    // unnamed variant 3 falls back to "Big 5". Gaps such as 0x29 and values outside the range, -1
    // and 0x1000, give "Unknown Encoding".
    const Fall faelle[] = {
        {0x406, 0, 0, "DOS Baltic Rim"},
        {0x405, 0, 0, "DOS Greek"},
        {0x416, 0, 0, "DOS Islandic"},
        {0x501, 0, 0, "Windows Latin 2"},
        {0x502, 0, 0, "Windows Cryillic"},
        {0x500, 7, 3, "Windows Latin 1"},
        {0x100, 0, 2, "Unicode UTF-8"},
        {0x100, 0, 1, "Unicode"},
        {0x100, 0, 0, "Unicode UTF-16"},
        {0x100, 2, 7, "Unicode UTF-32 LE"},
        {0x100, 0, 8, "Unicode"},
        {0xA03, 0, 0, "Big 5 Basic Variant"},
        {0xA03, 2, 0, "Big 5 E Ten Variant"},
        {0xA03, 3, 0, "Big 5"},
        {0x00, 0, 0, "Mac Roman"},
        {0x00, 2, 0, "Mac Roman Euro Sign Variant"},
        {0x25, 2, 0, "Mac Icelandic"},
        {0x25, 3, 0, "Mac Icelandic"},
        {0x25, 4, 0, "Mac Icelandic Std. Euro Sign Variant"},
        {0x26, 2, 0, "Mac Romanian Euro Signa Variant"},
        {0xFC, 2, 0, "Mac VT100 Euros Sign Variant"},
        {0x1D, 0, 0, "Mac Central Europe Roman"},
        {0x28, 0, 0, "Mac Gaelic"},
        {0x103, 0, 0, "Unicode V2_0"},
        {0x653, 0, 0, "CNS 11643 92 P3"},
        {0xFFF, 0, 0, "Multi Run"},
        {0x20A, 0, 0, "Unknown Encoding"},
        {0x104, 0, 0, "Unknown Encoding"},
        {0x632, 0, 0, "Unknown Encoding"},
        {0xA06, 0, 0, "Unknown Encoding"},
        {0x29, 0, 0, "Unknown Encoding"},
        {-1, 0, 0, "Unknown Encoding"},
        {0x1000, 0, 0, "Unknown Encoding"},
    };
    // Names are compared character for character, and a failure prints the base in hex, as the
    // table writes it.
    for (const Fall& fall : faelle)
        EXPECT_EQ(EncodingName(fall.base, fall.variant, fall.format),
                  QString::fromLatin1(fall.name))
            << std::hex << fall.base << " " << fall.variant << " " << fall.format;
}

// Every base of the Mac scripts is named, and the table holds its 152 names.
TEST(EncodingNameTest, TheWholeTable) {
    for (int base = 0; base <= 0x28; ++base)
        EXPECT_NE(EncodingName(base, 0, 0), u"Unknown Encoding"_qs) << base;
    std::set<QString> namen;
    // Runs two past each end of 0 to 0xFFF. With 7 variants and 9 formats that is 4100 × 63 =
    // 258,300 calls; the set keeps each name once, however many combinations lead to it.
    for (int base = -2; base <= 0x1001; ++base)
        for (int variant = 0; variant <= 6; ++variant)
            for (int format = 0; format <= 8; ++format)
                namen.insert(EncodingName(base, variant, format));
    // The fallback is not a name of the table and would make the count 153.
    namen.erase(u"Unknown Encoding"_qs);
    EXPECT_EQ(namen.size(), 152u);
}

// The export dialog lists only named encodings and starts on Windows Latin 2.
TEST(EncodingNameTest, EveryOfferedEncodingHasAName) {
    for (const Textkodierung& kodierung : Textkodierung::Verfuegbare())
        EXPECT_NE(EncodingName(kodierung), u"Unknown Encoding"_qs)
            << kodierung.InternetName().toStdString();
    const auto latin2 = Textkodierung::NachInternetName(u"windows-1250");
    // The lookup may come back empty, so it is tested before it is dereferenced.
    ASSERT_TRUE(latin2);
    // The same name as for base 0x501 in the first test, reached here from the internet name.
    EXPECT_EQ(EncodingName(*latin2), u"Windows Latin 2"_qs);
}

}  // namespace
}  // namespace merix
