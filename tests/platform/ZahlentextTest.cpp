/*
 * Checks the conversions between numbers and text, mostly through tables of input and expected
 * result. Format and CDbl follow a region, the program's own unless a QLocale is passed, while Val
 * and Str ignore it and are inverses of each other. NachkommastellenErgaenzen rewrites a pattern
 * before Format uses it, and Nachkommastellen and Dezimalstellen count the places of a pattern and
 * of a value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Zahlentext.h"

namespace merix {
namespace {

struct FormatFall {
    double wert;
    const char* muster;
    const char* erwartet;
};

// Under the German settings every test program runs with.
const FormatFall kFormatFaelle[] = {
    // Quantities: optional decimal places that show nothing take their
    // separator with them; a place the pattern demands keeps it.
    {1234.5, "-###,###,##0.#####", "1.234,5"},
    {5, "-###,###,##0.#####", "5"},
    {1000000, "-###,###,##0.#####", "1.000.000"},
    {19, "#0.##", "19"},
    {0, "#0.##", "0"},
    {-5, "#0.##", "-5"},
    {-5.25, "#0.##", "-5,25"},
    {19.004, "#0.##", "19"},
    {1234, "#,##0.##", "1.234"},
    {-1234, "#,##0.##", "-1.234"},
    {1234.5, "#,##0.##", "1.234,5"},
    {0, "0.00", "0,00"},
    {-3, "0.00", "-3,00"},
    {5, "0.0#", "5,0"},
    {5, "0.", "5,"},
    {0, "#.##", ""},
    {2.1234567, "-###,###,##0.#####", "2,12346"},
    {-1234.5, "-###,###,##0.#####", "-1.234,5"},
    {1234.6, "###,###,###,##0", "1.235"},
    {1234.5, "###,###,###,##0.00", "1.234,50"},
    {1, "###,###,###,##0.000000000000", "1,000000000000"},
    {1e15, "#,##0", "1.000.000.000.000.000"},
    // Amounts.
    {1234.5, "-###,###,###,##0.00\\ \\€", "1.234,50 €"},
    {-1234.5, "-###,###,###,##0.00\\ \\€", "-1.234,50 €"},
    {123, "+###,###,##0.00\\ \\€", "+123,00 €"},
    {12.346, "-###,###,###,##0.00##\\ \\€", "12,346 €"},
    {12.34567, "-###,###,###,##0.00##\\ \\€", "12,3457 €"},
    {2, "-###,###,###,##0.00##\\ \\€", "2,00 €"},
    {12.346, "###,###,##0.00", "12,35"},
    {-5, "###,###,##0.00", "-5,00"},
    {-0.001, "###,###,##0.00", "0,00"},
    // Ties round away from zero on the decimal the user sees.
    {2.675, "###,###,##0.00", "2,68"},
    {-2.5, "0", "-3"},
    {0.5, "0", "1"},
    {-7.5, "-0", "-8"},
    {999.996, "#,##0.00", "1.000,00"},
    // Percent: "%" scales, an escaped "\%" does not.
    {10, "##0\\ \\%", "10 %"},
    {7.5, "#0.##\\ \\%", "7,5 %"},
    {7, "#0.##\\ \\%", "7 %"},
    {19, "#0.##\\ \\%", "19 %"},
    {0, "#0.##\\ \\%", "0 %"},
    {-5, "-#0.##\\ \\%", "-5 %"},
    {0.45, "0%", "45%"},
    {0.4512, "0.00\\ %", "45,12 %"},
    {0.285, "0.0%", "28,5%"},
    // Signs.
    {5, "+0", "+5"},
    {-5, "+0", "-5"},
    {0, "+0", "+0"},
    {-0.5, "#.##", "-,5"},
    // Placeholders and literals.
    {1200.5, "###,##0.00\\ \\m\\m", "1.200,50 mm"},
    {7, "00", "07"},
    {123, "0000000", "0000123"},
    {0.5, "#.##", ",5"},
    {0, "###,###", ""},
    {1234567, "000-000", "1234-567"},
    {12, "000-000", "000-012"},
    // Sections: positive; negative without its sign; zero.
    {1234.5, "#,##0.00;(#,##0.00);\\n\\u\\l\\l", "1.234,50"},
    {-1234.5, "#,##0.00;(#,##0.00);\\n\\u\\l\\l", "(1.234,50)"},
    {0, "#,##0.00;(#,##0.00);\\n\\u\\l\\l", "null"},
    {-0.001, "#,##0.00;(#,##0.00);\\n\\u\\l\\l", "null"},
    {-0.001, "0.00;(0.00)", "0,00"},
    {5, "0\\;;(0)", "5;"},
    {-5, "0\\;;(0)", "(5)"},
    {-5, "0;-0", "-5"},
    {-5, "0;;", "-5"},
    {1234.5, "", "1234.5"},
};

// Some rows show rules that are easy to break. 2.675 is stored slightly below that decimal and
// still gives 2,68. With 000-000 the digits of 1234567 that have no placeholder go in front:
// 1234-567. The section is chosen after rounding, so -0.001 with two places takes the zero
// section, "null", and without one loses its sign. An empty negative section falls back to the
// first: -5 with "0;;" gives -5. An empty pattern gives the plain number with a point, 1234.5.
TEST(ZahlentextTest, FormatFolgtDemMuster) {
    for (const FormatFall& fall : kFormatFaelle) {
        EXPECT_EQ(Format(fall.wert, QString::fromUtf8(fall.muster)),
                  QString::fromUtf8(fall.erwartet))
            << fall.wert << " mit " << fall.muster;
    }
}

// In a pattern the comma groups and the point separates decimals whatever the region; the region
// decides which characters appear. When reading with US settings, "1.234,5" ends at the comma,
// since grouping has no place after the decimal point, and gives 1.234.
TEST(ZahlentextTest, TrennzeichenFolgenDerRegion) {
    const QLocale englisch(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(Format(-1234567.891, "###,###,##0.00", englisch), "-1,234,567.89");
    EXPECT_EQ(Format(5, "-###,###,##0.#####", englisch), "5");
    EXPECT_EQ(Format(5.5, "-###,###,##0.#####", englisch), "5.5");
    EXPECT_DOUBLE_EQ(CDbl("1,234.5", englisch), 1234.5);
    EXPECT_DOUBLE_EQ(CDbl("1.234,5", englisch), 1.234);
}

// The unit prices of the documents: a format filled up with optional
// decimal places, section by section; escapes and whole numbers stay.
TEST(ZahlentextTest, NachkommastellenErgaenzen) {
    // Optional places are added up to the requested four: 0.00 becomes 0.00##, in each section.
    // 0.0000# already has five and stays, and 0\.\- has no decimal point, as its point is escaped.
    const struct {
        const char* muster;
        const char* ergaenzt;
        double wert;
        const char* text;
    } faelle[] = {
        {"-###,###,##0.00\\ \\€", "-###,###,##0.00##\\ \\€", 0.03048, "0,0305 €"},
        {"-###,###,##0.00\\ \\€", "-###,###,##0.00##\\ \\€", 2.5, "2,50 €"},
        {"#0.##\\ \\%", "#0.####\\ \\%", 7.5, "7,5 %"},
        {"0.0000#", "0.0000#", 1.123456, "1,12346"},
        {"###,##0\\.\\-", "###,##0\\.\\-", 1234.56, "1.235.-"},
        {"0.00;(0.00)", "0.00##;(0.00##)", -0.12345, "(0,1235)"},
        {"0.00 \\€", "0.00## \\€", 1.5, "1,50 €"},
        {"", "", 0.5, "0.5"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.muster);
        const QString ergaenzt = NachkommastellenErgaenzen(QString::fromUtf8(f.muster), 4);
        EXPECT_EQ(ergaenzt, QString::fromUtf8(f.ergaenzt));
        EXPECT_EQ(Format(f.wert, ergaenzt), QString::fromUtf8(f.text));
    }
    // Demanded and optional places count together, two and two here; the next line shows that the
    // first section decides.
    EXPECT_EQ(Nachkommastellen(QStringLiteral("-###,###,###,##0.00##\\ \\€")), 4);
    EXPECT_EQ(Nachkommastellen(QStringLiteral("#,##0;(0.000)")), 0);
}

// The places a value has as the user wrote it, not the noise of its binary
// form.
TEST(ZahlentextTest, DezimalstellenZaehltDieGeschriebenenStellen) {
    // 0.1 + 0.2 is stored as 0.30000000000000004 but counts one place. One third gives 15, the
    // decimal digits a double holds reliably. Infinity and NaN have none.
    const struct {
        double wert;
        int stellen;
    } faelle[] = {
        {0.0393318, 7},
        {0.1 + 0.2, 1},
        {1200, 0},
        {-2.5, 1},
        {2.675, 3},
        {1e-20, 20},
        {123.456, 3},
        {1.0 / 3.0, 15},
        {0, 0},
        {1e300, 0},
        {std::numeric_limits<double>::infinity(), 0},
        {std::nan(""), 0},
    };
    for (const auto& f : faelle) EXPECT_EQ(Dezimalstellen(f.wert), f.stellen) << f.wert;
}

struct LeseFall {
    const char* text;
    double erwartet;
};

// Reading stops at the first character that does not fit, so "3,5" gives 3 and the unfinished
// exponent in "2e" is ignored. The prefixes &h, &o and &b switch the base: &o17 is 8 + 7 = 15. Too
// small gives 0, too large infinity.
TEST(ZahlentextTest, ValLiestDieFuehrendeZahlOhneRegion) {
    const LeseFall faelle[] = {
        {"3,5", 3},  {" -12.5abc", -12.5}, {"1e3", 1000}, {"1.5E-2", 0.015}, {"2e", 2},
        {".5", 0.5}, {"&hFF", 255},        {"&b101", 5},  {"&o17", 15},      {"&x1", 0},
        {"", 0},     {"abc", 0},           {"+4", 4},     {"-", 0},          {"1e-400", 0},
    };
    for (const LeseFall& fall : faelle)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(fall.text)), fall.erwartet) << fall.text;
    EXPECT_EQ(Val("1e400"), std::numeric_limits<double>::infinity());
}

// With German settings points before the comma are grouping and are skipped, and the comma starts
// the decimals. A point after it ends the number, so "1,5.3" gives 1.5. Trailing text such as a
// currency sign is ignored.
TEST(ZahlentextTest, CDblLiestGetippteZahlenInDerRegion) {
    const LeseFall faelle[] = {
        {"1.234,5", 1234.5}, {"1234,5", 1234.5}, {"12,346", 12.346}, {"-3,5", -3.5},
        {"3,5 €", 3.5},      {" 2,5e2", 250},    {"1,5.3", 1.5},     {"abc", 0},
    };
    for (const LeseFall& fall : faelle)
        EXPECT_DOUBLE_EQ(CDbl(QString::fromUtf8(fall.text)), fall.erwartet) << fall.text;
}

// Str writes the fewest digits that read back as the same double, without an exponent even for
// 1e21, and negative zero as 0.
TEST(ZahlentextTest, StrIstKurzGenauUndOhneRegion) {
    struct {
        double wert;
        const char* erwartet;
    } const faelle[] = {
        {0.1, "0.1"},
        {1000000, "1000000"},
        {-2.5, "-2.5"},
        {3, "3"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1000000000000000000000"},
        {1e-7, "0.0000001"},
        {-0.0, "0"},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(Str(fall.wert), fall.erwartet);
        EXPECT_EQ(Val(Str(fall.wert)), fall.wert) << fall.erwartet;
    }
    // This is 2^53 + 1 with a minus sign, which no double can hold; a detour through double would
    // end in 2 and not in 3.
    EXPECT_EQ(Str(qint64{-9007199254740993}), "-9007199254740993");
}

}  // namespace
}  // namespace merix
