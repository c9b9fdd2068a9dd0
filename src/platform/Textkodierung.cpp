/*
 * Converts between QString's UTF-16 and the encodings that the C library's iconv offers. A fixed
 * table names the candidates; Verfuegbare keeps those that open in both directions, and
 * NachInternetName picks from them. Encode goes through a Kodierer, Decode opens a handle of its
 * own, and both end in Umwandeln, which runs the conversion loop and puts a replacement where
 * input cannot be converted. A handle carries shift state, so a Kodierer must not serve two
 * threads at once.
 */
#include "platform/Textkodierung.h"

#include <iconv.h>

#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace merix {

namespace {

// One row of the table. The first three numbers identify the encoding and are what operator==
// compares, so a new row needs a combination of its own.
struct Eintrag {
    int base;
    int variant;
    int format;
    // The name callers look up and the name iconv knows can differ: "GB2312" is opened as
    // "EUC-CN".
    const char* internetName;
    const char* iconvName;
    // For the plain UTF-16 and UTF-32: the conversion when a byte-order mark
    // says little-endian.
    const char* umgekehrt;
};

// The candidates, in the order they are offered.
const Eintrag kKandidaten[] = {
    {0x00, 0, 0, "macintosh", "MACINTOSH", nullptr},
    {0x07, 0, 0, "x-mac-cyrillic", "MAC-CYRILLIC", nullptr},
    {0x1D, 0, 0, "x-mac-ce", "MAC-CENTRALEUROPE", nullptr},
    {0x25, 0, 0, "x-mac-icelandic", "MAC-IS", nullptr},
    {0x98, 0, 0, "x-mac-ukrainian", "MAC-UK", nullptr},
    {0x100, 0, 0, "UTF-16", "UTF-16BE", "UTF-16LE"},
    {0x100, 0, 2, "UTF-8", "UTF-8", nullptr},
    {0x100, 0, 3, "UTF-32", "UTF-32BE", "UTF-32LE"},
    {0x100, 0, 4, "UTF-16BE", "UTF-16BE", nullptr},
    {0x100, 0, 5, "UTF-16LE", "UTF-16LE", nullptr},
    {0x100, 0, 6, "UTF-32BE", "UTF-32BE", nullptr},
    {0x100, 0, 7, "UTF-32LE", "UTF-32LE", nullptr},
    {0x201, 0, 0, "ISO-8859-1", "ISO-8859-1", nullptr},
    {0x202, 0, 0, "ISO-8859-2", "ISO-8859-2", nullptr},
    {0x203, 0, 0, "ISO-8859-3", "ISO-8859-3", nullptr},
    {0x204, 0, 0, "ISO-8859-4", "ISO-8859-4", nullptr},
    {0x205, 0, 0, "ISO-8859-5", "ISO-8859-5", nullptr},
    {0x206, 0, 0, "ISO-8859-6", "ISO-8859-6", nullptr},
    {0x207, 0, 0, "ISO-8859-7", "ISO-8859-7", nullptr},
    {0x208, 0, 0, "ISO-8859-8", "ISO-8859-8", nullptr},
    {0x209, 0, 0, "ISO-8859-9", "ISO-8859-9", nullptr},
    {0x400, 0, 0, "IBM437", "IBM437", nullptr},
    {0x405, 0, 0, "IBM737", "CP737", nullptr},
    {0x406, 0, 0, "IBM775", "IBM775", nullptr},
    {0x410, 0, 0, "IBM850", "IBM850", nullptr},
    {0x411, 0, 0, "IBM851", "IBM851", nullptr},
    {0x412, 0, 0, "IBM852", "IBM852", nullptr},
    {0x413, 0, 0, "IBM855", "IBM855", nullptr},
    {0x414, 0, 0, "IBM857", "IBM857", nullptr},
    {0x415, 0, 0, "IBM860", "IBM860", nullptr},
    {0x416, 0, 0, "IBM861", "IBM861", nullptr},
    {0x417, 0, 0, "IBM862", "IBM862", nullptr},
    {0x418, 0, 0, "IBM863", "IBM863", nullptr},
    {0x419, 0, 0, "IBM864", "IBM864", nullptr},
    {0x41A, 0, 0, "IBM865", "IBM865", nullptr},
    {0x41B, 0, 0, "IBM866", "IBM866", nullptr},
    {0x41C, 0, 0, "IBM869", "IBM869", nullptr},
    {0x41D, 0, 0, "windows-874", "CP874", nullptr},
    {0x420, 0, 0, "Windows-31J", "CP932", nullptr},
    {0x421, 0, 0, "GBK", "CP936", nullptr},
    {0x422, 0, 0, "KS_C_5601-1987", "CP949", nullptr},
    {0x423, 0, 0, "CP950", "CP950", nullptr},
    {0x500, 0, 0, "windows-1252", "WINDOWS-1252", nullptr},
    {0x501, 0, 0, "windows-1250", "WINDOWS-1250", nullptr},
    {0x502, 0, 0, "windows-1251", "WINDOWS-1251", nullptr},
    {0x503, 0, 0, "windows-1253", "WINDOWS-1253", nullptr},
    {0x504, 0, 0, "windows-1254", "WINDOWS-1254", nullptr},
    {0x505, 0, 0, "windows-1255", "WINDOWS-1255", nullptr},
    {0x506, 0, 0, "windows-1256", "WINDOWS-1256", nullptr},
    {0x507, 0, 0, "windows-1257", "WINDOWS-1257", nullptr},
    {0x508, 0, 0, "windows-1258", "WINDOWS-1258", nullptr},
    {0x510, 0, 0, "JOHAB", "CP1361", nullptr},
    {0x600, 0, 0, "US-ASCII", "US-ASCII", nullptr},
    {0x820, 0, 0, "ISO-2022-JP", "ISO-2022-JP", nullptr},
    {0x821, 0, 0, "ISO-2022-JP-2", "ISO-2022-JP-2", nullptr},
    {0x830, 0, 0, "ISO-2022-CN", "ISO-2022-CN", nullptr},
    {0x831, 0, 0, "ISO-2022-CN-EXT", "ISO-2022-CN-EXT", nullptr},
    {0x840, 0, 0, "ISO-2022-KR", "ISO-2022-KR", nullptr},
    {0x920, 0, 0, "EUC-JP", "EUC-JP", nullptr},
    {0x930, 0, 0, "GB2312", "EUC-CN", nullptr},
    {0x931, 0, 0, "x-euc-tw", "EUC-TW", nullptr},
    {0x940, 0, 0, "EUC-KR", "EUC-KR", nullptr},
    {0xA01, 0, 0, "Shift_JIS", "SHIFT_JIS", nullptr},
    {0xA02, 0, 0, "KOI8-R", "KOI8-R", nullptr},
    {0xA03, 0, 0, "Big5", "BIG5", nullptr},
    {0xC01, 0, 0, "x-ebcdic-us", "EBCDIC-US", nullptr},
    {0xC02, 0, 0, "IBM037", "IBM037", nullptr},
};

// QString's own storage, read in place.
const char* Quellname() {
    // The byte order is spelled out because a plain "UTF-16" lets iconv write or expect a
    // byte-order mark, which QString's storage does not have.
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
}

// iconv_open reports failure as -1, not as null; Oeffnen turns that into nullptr so that callers
// can test the handle plainly.
const auto kUngueltig = reinterpret_cast<iconv_t>(-1);
const auto kFehler = static_cast<size_t>(-1);

// The target comes first, as in iconv_open. The caller owns the handle and must close it unless it
// is nullptr.
iconv_t Oeffnen(const char* nach, const char* von) {
    iconv_t handle = iconv_open(nach, von);
    return handle == kUngueltig ? nullptr : handle;
}

// Umwandeln sends the replacement through the same handle, for a target encoding; Roh copies its
// bytes, for output that is already in the replacement's own form.
enum class Ersatz { Umwandeln, Roh };

// Runs one conversion over the whole input. A piece of input that the target
// cannot take (or that is not valid input) is passed over: `ersatz` stands in
// its place, converted like the input or as it is, and `weiter` says how many
// bytes to pass over. The output grows as needed; the shift state is closed
// at the end.
template <typename Weiter>
QByteArray Umwandeln(iconv_t handle, QByteArrayView eingabe, qsizetype schaetzung,
                     QByteArrayView ersatz, Ersatz art, Weiter weiter) {
    // The estimate only saves regrowth. The floor of 16 matters for an estimate of 0, since
    // doubling an empty buffer would never give it room.
    QByteArray ausgabe(qMax<qsizetype>(schaetzung, 16), Qt::Uninitialized);
    qsizetype benutzt = 0;
    // Puts the handle back into its initial shift state, because a Kodierer uses the same handle
    // for one text after another.
    iconv(handle, nullptr, nullptr, nullptr, nullptr);

    // One call of iconv; false when the input cannot go on.
    auto lauf = [&](const char** von, size_t* vonRest) -> bool {
        for (;;) {
            // Taken anew in each round, since resize may have moved the buffer.
            char* nach = ausgabe.data() + benutzt;
            size_t nachRest = size_t(ausgabe.size() - benutzt);
            const size_t ergebnis =
                iconv(handle, const_cast<char**>(von), vonRest, &nach, &nachRest);
            // Counted before the result is checked: iconv keeps what it wrote and advances the
            // input even when it stops with an error.
            benutzt = nach - ausgabe.data();
            if (ergebnis != kFehler) return true;
            // A full buffer is the one error handled here: it doubles, say from 16 to 32 bytes,
            // and iconv resumes where it stopped. Other errors are left in errno for the loop
            // below.
            if (errno != E2BIG) return false;
            ausgabe.resize(ausgabe.size() * 2);
        }
    };

    const char* von = eingabe.data();
    size_t vonRest = size_t(eingabe.size());
    // Each failed run stops exactly at the offending input, so the replacement lands in its place.
    // "a€b" to ISO-8859-1 writes "a", stops at "€", writes "?" and goes on with "b".
    while (vonRest > 0 && !lauf(&von, &vonRest)) {
        // EILSEQ is input that is invalid or has no counterpart, EINVAL a sequence cut off at the
        // end. After another error the output so far is kept.
        if (errno != EILSEQ && errno != EINVAL) break;
        // `weiter` must return at least 1, or the loop would never end; the limit keeps vonRest
        // from wrapping below zero.
        const size_t uebergehen = qMin(weiter(von, vonRest), vonRest);
        von += uebergehen;
        vonRest -= uebergehen;
        if (art == Ersatz::Roh) {
            // Inserting at `benutzt` pushes the unused rest of the buffer back, so no room check
            // is needed.
            ausgabe.insert(benutzt, ersatz);
            benutzt += ersatz.size();
        } else {
            const char* e = ersatz.data();
            size_t eRest = size_t(ersatz.size());
            // The result is not checked: if the target lacks the replacement too, the character is
            // simply left out.
            lauf(&e, &eRest);
        }
    }
    // Without input, iconv writes the bytes that lead back to the initial state, as stateful
    // encodings such as ISO-2022-JP need. This has to come before the cut to the used length.
    lauf(nullptr, nullptr);
    ausgabe.truncate(benutzt);
    return ausgabe;
}

// The `format` number of the plain UTF-32 row in the table; the two must stay equal.
constexpr int kUtf32 = 3;

const char16_t kFragezeichen[] = u"?";
const char16_t kErsatzzeichen[] = u"\uFFFD";

// Views exactly one UTF-16 unit, without the terminating zero; the text must outlive the view.
QByteArrayView Utf16Bytes(const char16_t* text) {
    return QByteArrayView(reinterpret_cast<const char*>(text), 2);
}

QByteArray Schreiben(iconv_t handle, QStringView text) {
    const QByteArrayView eingabe(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    // A character is one UTF-16 unit or a pair of them; a lone half of a pair
    // is one character that no encoding holds.
    auto weiter = [](const char* von, size_t rest) -> size_t {
        char16_t erstes;
        std::memcpy(&erstes, von, 2);
        // U+1F600 is stored as D83D DE00: passing over all 4 bytes gives one "?", while 2 would
        // leave a lone half and give a second one.
        if (rest >= 4 && QChar::isHighSurrogate(erstes)) {
            char16_t zweites;
            std::memcpy(&zweites, von + 2, 2);
            if (QChar::isLowSurrogate(zweites)) return 4;
        }
        return 2;
    };
    return Umwandeln(handle, eingabe, text.size() * 2 + 16, Utf16Bytes(kFragezeichen),
                     Ersatz::Umwandeln, weiter);
}

}  // namespace

// Keeps the name pointers without copying the text, so they must last as long as the object; the
// table's string literals do.
Textkodierung::Textkodierung(int base, int variant, int format, const char* internetName,
                             const char* iconvName, const char* umgekehrt)
    : mBase(base),
      mVariant(variant),
      mFormat(format),
      mInternetName(internetName),
      mIconvName(iconvName),
      mUmgekehrt(umgekehrt) {}

// Opens and closes a conversion for this one text. If it cannot be opened the result is empty; a
// Kodierer held by the caller can tell that apart through Bereit.
QByteArray Textkodierung::Encode(QStringView text) const {
    Kodierer kodierer(*this);
    return kodierer.Encode(text);
}

QString Textkodierung::Decode(QByteArrayView bytes) const {
    const char* name = mIconvName;
    if (mUmgekehrt) {
        // Unmarked text is big-endian; the C library would read it in the
        // host's order.
        const QByteArrayView grossEndig =
            mFormat == kUtf32 ? QByteArrayView("\0\0\xFE\xFF", 4) : QByteArrayView("\xFE\xFF", 2);
        // The little-endian mark is the same bytes reversed: FE FF becomes FF FE, and 00 00 FE FF
        // becomes FF FE 00 00.
        QByteArray kleinEndig = grossEndig.toByteArray();
        std::reverse(kleinEndig.begin(), kleinEndig.end());
        // The mark is cut off so that it does not appear as a character. For plain UTF-16, FF FE
        // 41 00 is read as little-endian 41 00, giving "A"; unmarked 00 41 gives "A" as well.
        if (bytes.startsWith(grossEndig)) {
            bytes = bytes.sliced(grossEndig.size());
        } else if (bytes.startsWith(kleinEndig)) {
            bytes = bytes.sliced(grossEndig.size());
            name = mUmgekehrt;
        }
    }
    iconv_t handle = Oeffnen(Quellname(), name);
    if (!handle) return QString();
    // Passes over one byte per fault, so a valid character right after a bad byte survives: 41 FF
    // 42 read as UTF-8 gives "A", U+FFFD, "B".
    const QByteArray utf16 =
        Umwandeln(handle, bytes, bytes.size() * 2 + 16, Utf16Bytes(kErsatzzeichen), Ersatz::Roh,
                  [](const char*, size_t) { return size_t(1); });
    iconv_close(handle);
    // Copies the units, so the result does not depend on the local buffer. Its size counts bytes,
    // two to a unit.
    return QString(reinterpret_cast<const QChar*>(utf16.constData()), utf16.size() / 2);
}

Textkodierung::Kodierer::Kodierer(const Textkodierung& kodierung)
    : mHandle(Oeffnen(kodierung.mIconvName, Quellname())) {}

Textkodierung::Kodierer::~Kodierer() {
    // iconv_close must not be given the nullptr of a failed open.
    if (mHandle) iconv_close(static_cast<iconv_t>(mHandle));
}

QByteArray Textkodierung::Kodierer::Encode(QStringView text) {
    if (!mHandle) return QByteArray();
    return Schreiben(static_cast<iconv_t>(mHandle), text);
}

const std::vector<Textkodierung>& Textkodierung::Verfuegbare() {
    // Built on the first call and kept until the program ends, so references to its elements stay
    // valid.
    static const std::vector<Textkodierung> verfuegbare = [] {
        std::vector<Textkodierung> liste;
        for (const Eintrag& e : kKandidaten) {
            const Textkodierung kodierung(e.base, e.variant, e.format, e.internetName, e.iconvName,
                                          e.umgekehrt);
            // Both directions are tried, since an encoding in the list has to serve Encode and
            // Decode. Either open may fail alone, hence the separate closing below.
            iconv_t schreiben = Oeffnen(kodierung.mIconvName, Quellname());
            iconv_t lesen = Oeffnen(Quellname(), kodierung.mIconvName);
            if (schreiben && lesen) liste.push_back(kodierung);
            if (schreiben) iconv_close(schreiben);
            if (lesen) iconv_close(lesen);
        }
        return liste;
    }();
    return verfuegbare;
}

// Compares the standard names only, not those of iconv: "gbk" finds an entry if the host converts
// it, "CP936" does not. The result is a copy.
std::optional<Textkodierung> Textkodierung::NachInternetName(QStringView name) {
    for (const Textkodierung& kodierung : Verfuegbare())
        if (name.compare(QLatin1StringView(kodierung.mInternetName), Qt::CaseInsensitive) == 0)
            return kodierung;
    return std::nullopt;
}

}  // namespace merix
