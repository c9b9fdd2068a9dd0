/*
 * Turns the numbers of a text encoding into a fixed English name by searching constant tables. The
 * Unicode base is settled by format alone. Other bases try the pair of base and variant first,
 * then the position in the Mac list, then the table of scattered bases, and end at the unknown
 * name. That order matters, because bases with named variants also have a plain name in the later
 * tables. The tables are constant, so calls share no changing state.
 */
#include "documents/EncodingName.h"

#include <iterator>

#include "platform/Textkodierung.h"

namespace merix {

namespace {

// The number is a base in kWeitereBasen and a format in kUnicodeFormate, so one search serves both
// tables.
struct Name {
    int nummer;
    const char* text;
};

// The Mac scripts take every base from 0x00 to 0x28, in this order.
const char* const kMacSchriften[] = {
    "Mac Roman",
    "Mac Japanese",
    "Mac Traditional Chinese",
    "Mac Korean",
    "Mac Arabic",
    "Mac Hebrew",
    "Mac Greek",
    "Mac Cyrillic",
    "Mac RS Symbol",
    "Mac Devanagari",
    "Mac Gurmukhi",
    "Mac Gujarati",
    "Mac Oriya",
    "Mac Bengali",
    "Mac Tamil",
    "Mac Telugu",
    "Mac Kannada",
    "Mac Malayalam",
    "Mac Sinhalese",
    "Mac Burmese",
    "Mac Khmer",
    "Mac Thai",
    "Mac Laotian",
    "Mac Georgian",
    "Mac Armenian",
    "Mac Simplified Chinese",
    "Mac Tibetan",
    "Mac Mongolian",
    "Mac Ethiopic",
    "Mac Central Europe Roman",
    "Mac Vietnamese",
    "Mac Extended Arabic",
    "Mac Uninterpreted",
    "Mac Symbol",
    "Mac Dingbats",
    "Mac Turkish",
    "Mac Croatian",
    "Mac Icelandic",
    "Mac Romanian",
    "Mac Celtic",
    "Mac Gaelic",
};

// These bases leave gaps, so each entry carries its number instead of relying on its position. The
// search takes the first match, so a second entry with the same number would never be found. Base
// 0x100 has no entry because EncodingName settles it before it gets here.
const Name kWeitereBasen[] = {
    {0x7E, "Mac Unicode"},
    {0x8C, "Mac Farsi"},
    {0x98, "Mac Ukrainian"},
    {0xEC, "Mac Inuit"},
    {0xFC, "Mac VT100"},
    {0xFF, "Mac HFS"},
    {0x101, "ISO 10646_1933"},
    {0x103, "Unicode V2_0"},
    {0x201, "ISO Latin 1"},
    {0x202, "ISO Latin 2"},
    {0x203, "ISO Latin 3"},
    {0x204, "ISO Latin 4"},
    {0x205, "ISO Latin Cyrillic"},
    {0x206, "ISO Latin Arabic"},
    {0x207, "ISO Latin Greek"},
    {0x208, "ISO Latin Hebrew"},
    {0x209, "ISO Latin 5"},
    {0x400, "DOS Latin US"},
    {0x405, "DOS Greek"},
    {0x406, "DOS Baltic Rim"},
    {0x410, "DOS Latin 1"},
    {0x411, "DOS Greek 1"},
    {0x412, "DOS Latin 2"},
    {0x413, "DOS Cyrillic"},
    {0x414, "DOS Turkish"},
    {0x415, "DOS Portuguese"},
    {0x416, "DOS Islandic"},
    {0x417, "DOS Hebrew"},
    {0x418, "DOS French Canadian"},
    {0x419, "DOS Arabic"},
    {0x41A, "DOS Nordic"},
    {0x41B, "DOS Russian"},
    {0x41C, "DOS Greek 2"},
    {0x41D, "DOS Thai"},
    {0x420, "DOS Japanese"},
    {0x421, "DOS Simplified Chinese"},
    {0x422, "DOS Korean"},
    {0x423, "DOS Traditional Chinese"},
    {0x500, "Windows Latin 1"},
    {0x501, "Windows Latin 2"},
    {0x502, "Windows Cryillic"},
    {0x503, "Windows Greek"},
    {0x504, "Windows Latin 5"},
    {0x505, "Windows Hebrew"},
    {0x506, "Windows Arabic"},
    {0x507, "Windows Baltic Rim"},
    {0x508, "Windows Vietnamese"},
    {0x510, "Windows Korean Johab"},
    {0x600, "US ASCII"},
    {0x620, "JIS X0201 76"},
    {0x621, "JIS X0208 83"},
    {0x622, "JIS X0208 90"},
    {0x623, "JIS X0212 90"},
    {0x624, "JIS C6226 78"},
    {0x630, "GB 2312 80"},
    {0x631, "GBK 95"},
    {0x640, "KSC 5601 87"},
    {0x641, "KSC 5601 92 Johab"},
    {0x651, "CNS 11643 92 P1"},
    {0x652, "CNS 11643 92 P2"},
    {0x653, "CNS 11643 92 P3"},
    {0x820, "ISO 2022 JP"},
    {0x821, "ISO 2022 JP 2"},
    {0x830, "ISO 2022 CN"},
    {0x831, "ISO 2022 CN EXT"},
    {0x840, "ISO 2022 KR"},
    {0x920, "EUC JP"},
    {0x930, "EUC CN"},
    {0x931, "EUC TW"},
    {0x940, "EUC KR"},
    {0xA01, "Shift JIS"},
    {0xA02, "KOI8 R"},
    {0xA03, "Big 5"},
    {0xA04, "Mac Roman Latin 1"},
    {0xA05, "HZ GB 2312"},
    {0xB01, "NextStep Latin"},
    {0xC01, "EBCDIC US"},
    {0xC02, "EBCDIC CP 037"},
    {0xFFF, "Multi Run"},
};

// Base and variant must both match, since a variant number means nothing alone: 1 is the currency
// sign form under 0x00 but the TrueType form under 0x04.
struct Variante {
    int base;
    int variant;
    const char* text;
};

// A base listed here names some of its variants; any other variant takes the
// base's plain name.
const Variante kVarianten[] = {
    {0x00, 1, "Mac Roman Currency Sign Variant"},
    {0x00, 2, "Mac Roman Euro Sign Variant"},
    {0x01, 1, "Mac Japanese Standard No Verticals Variant"},
    {0x01, 2, "Mac Japanese Basic Variant"},
    {0x01, 3, "Mac Japanese PostScript Screen Variant"},
    {0x01, 4, "Mac Japanese PostScript Print Variant"},
    {0x01, 5, "Mac Japanese VartAtKuPlusTen Variant"},
    {0x04, 1, "Mac Arabic TrueType Variant"},
    {0x04, 2, "Mac Arabic Thuluth Variant"},
    {0x04, 3, "Mac Arabic AlBayan Variant"},
    {0x05, 1, "Mac Hebrew Figure Space Variant"},
    {0x24, 1, "Mac Croatian Currency Sign Variant"},
    {0x24, 2, "Mac Croatian Euro Sign Variant"},
    {0x25, 1, "Mac Icelandic TT Default Variant"},
    {0x25, 4, "Mac Icelandic Std. Euro Sign Variant"},
    {0x25, 5, "Mac Icelandic TT Euro Sign Variant"},
    {0x26, 1, "Mac Romanian Currency Sign Variant"},
    {0x26, 2, "Mac Romanian Euro Signa Variant"},
    {0x8C, 1, "Mac Farsi TrueType Variant"},
    {0xFC, 1, "Mac VT100 Currency Sign Variant"},
    {0xFC, 2, "Mac VT100 Euros Sign Variant"},
    {0xA03, 0, "Big 5 Basic Variant"},
    {0xA03, 1, "Big 5 Standard Variant"},
    {0xA03, 2, "Big 5 E Ten Variant"},
};

// For this base the variant is ignored, and it is the one base for which format counts.
constexpr int kUnicode = 0x100;

// Format 1 has no entry, so it gets the plain name "Unicode", as does a number above 7.
const Name kUnicodeFormate[] = {
    {0, "Unicode UTF-16"},    {2, "Unicode UTF-8"},     {3, "Unicode UTF-32"},
    {4, "Unicode UTF-16 BE"}, {5, "Unicode UTF-16 LE"}, {6, "Unicode UTF-32 BE"},
    {7, "Unicode UTF-32 LE"},
};

// Takes the table by reference to its array type, which keeps the length that the range loop
// needs; as a plain pointer it would be lost.
template <typename Tabelle>
const char* Suchen(const Tabelle& tabelle, int nummer) {
    for (const Name& name : tabelle)
        if (name.nummer == nummer) return name.text;
    // Null means no match. Both callers test for it before they build a QString, and each has its
    // own fallback.
    return nullptr;
}

}  // namespace

QString EncodingName(int base, int variant, int format) {
    // Base 0x100 with format 4 gives "Unicode UTF-16 BE", whatever the variant.
    if (base == kUnicode) {
        const char* name = Suchen(kUnicodeFormate, format);
        return QString::fromLatin1(name ? name : "Unicode");
    }
    // Must come before the plain names, which would otherwise hide the variants. Base 0x00 with
    // variant 2 ends here with the euro sign name, while variant 7 finds nothing and goes on to
    // "Mac Roman". For 0xA03 even variant 0 is listed, so plain "Big 5" appears only for variants
    // other than 0, 1 and 2.
    for (const Variante& v : kVarianten)
        if (v.base == base && v.variant == variant) return QString::fromLatin1(v.text);
    // The base is itself the index: 0x24 is 36 and picks "Mac Croatian". The lower bound keeps a
    // negative base from indexing before the array, and the cast makes the upper comparison
    // signed. Inserting or removing a list entry would shift the names of the bases after it.
    if (base >= 0 && base < int(std::size(kMacSchriften)))
        return QString::fromLatin1(kMacSchriften[base]);
    if (const char* name = Suchen(kWeitereBasen, base)) return QString::fromLatin1(name);
    return QStringLiteral("Unknown Encoding");
}

QString EncodingName(const Textkodierung& kodierung) {
    return EncodingName(kodierung.Base(), kodierung.Variant(), kodierung.Format());
}

}  // namespace merix
