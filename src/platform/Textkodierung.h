#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace merix {

// A text encoding that files are written in or read from: list exports, and
// the legacy files of the customer import. Qt's own converters know only the
// UTF family, so the code pages go through the C library's iconv, and this is
// the one place that calls it.
//
// Encodings are numbered as the display names are keyed: base (the character
// set), variant and format (the transformation of Unicode). They come only
// from the list of what this host can convert, so every encoding in hand can
// be opened.
//
// The plain "UTF-16" and "UTF-32" entries write big-endian without a byte-order
// mark, the order the Unicode standard assumes for unmarked text; reading them
// honours a byte-order mark and falls back to big-endian.
class Textkodierung {
  public:
    int Base() const { return mBase; }
    int Variant() const { return mVariant; }
    int Format() const { return mFormat; }
    // The standard character-set name ("windows-1250", "UTF-8").
    QString InternetName() const { return QString::fromLatin1(mInternetName); }

    // A character the encoding cannot hold is written as "?", and the rest of
    // the text follows: one unmappable "€" must not cost the rest of a file.
    QByteArray Encode(QStringView text) const;
    // A byte sequence that is not valid in the encoding reads as U+FFFD.
    QString Decode(QByteArrayView bytes) const;

    // Keeps one conversion open while many texts are encoded, such as the
    // lines of a file; opening a conversion costs more than a short line.
    // Each text is encoded completely, shift state included, so that the
    // pieces can be joined.
    class Kodierer {
      public:
        explicit Kodierer(const Textkodierung& kodierung);
        ~Kodierer();
        Kodierer(const Kodierer&) = delete;
        Kodierer& operator=(const Kodierer&) = delete;

        // False when the C library could not open the conversion (out of
        // memory or file handles); Encode then gives nothing.
        bool Bereit() const { return mHandle != nullptr; }
        QByteArray Encode(QStringView text);

      private:
        void* mHandle;
    };

    // Every encoding this host converts, in a fixed order (by base, variant
    // and format), probed once.
    static const std::vector<Textkodierung>& Verfuegbare();
    // The offered encoding of that standard name, letter case ignored.
    static std::optional<Textkodierung> NachInternetName(QStringView name);

    friend bool operator==(const Textkodierung& a, const Textkodierung& b) {
        return a.mBase == b.mBase && a.mVariant == b.mVariant && a.mFormat == b.mFormat;
    }

  private:
    Textkodierung(int base, int variant, int format, const char* internetName,
                  const char* iconvName, const char* umgekehrt);

    int mBase;
    int mVariant;
    int mFormat;
    const char* mInternetName;
    // The C library's name of the encoding; for the plain UTF-16 and UTF-32
    // also that of the other byte order, which a byte-order mark may ask for.
    const char* mIconvName;
    const char* mUmgekehrt;
};

}  // namespace merix
