/*
 * Looks up prices by quantity, reads and writes the table's text form, and checks how broken
 * ranges are put in order. Tabelle fills the rows directly, passing by both the text form and
 * Validieren, so the lookup can be tested on gaps and overlaps too. ErwarteZeilen compares row by
 * row and exactly, which lets the text tests catch a lost digit.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "records/Preistabelle.h"

namespace merix {
namespace {

struct Zeile {
    qint64 von;
    // Upper end, itself part of the range. The last row needs none and carries 0 once the table is
    // validated.
    qint64 Bis;
    double Preis;
};

Preistabelle Tabelle(const std::vector<Zeile>& zeilen) {
    Preistabelle tabelle{QString()};
    // A table made from an empty text already holds one default row, which would come first in the
    // lookup.
    tabelle.Preise.clear();
    for (const Zeile& z : zeilen) {
        Preiszeile zeile;
        zeile.von = z.von;
        zeile.Bis = z.Bis;
        zeile.Preis = z.Preis;
        tabelle.Preise.push_back(zeile);
    }
    return tabelle;
}

void ErwarteZeilen(const Preistabelle& tabelle, const std::vector<Zeile>& soll) {
    // Has to be an ASSERT: it returns on unequal sizes, before the loop can index past the shorter
    // list.
    ASSERT_EQ(tabelle.Preise.size(), soll.size());
    for (std::size_t i = 0; i < soll.size(); ++i) {
        EXPECT_EQ(tabelle.Preise[i].von, soll[i].von) << "row " << i;
        EXPECT_EQ(tabelle.Preise[i].Bis, soll[i].Bis) << "row " << i;
        EXPECT_EQ(tabelle.Preise[i].Preis, soll[i].Preis) << "row " << i;
    }
}

TEST(PreistabelleTest, PreisFollowsTheFirstRowTheMiddleRowsAndTheCatchAllLastRow) {
    const std::vector<Zeile> staffel = {{1, 99, 1.5}, {100, 499, 1.2}, {500, 0, 0.95}};
    // With staffel, 499 still belongs to the middle row and 500 goes to the last. A single row is
    // first and last at once, so its Bis of 10 does not stop quantity 50. A table without rows
    // gives 0.
    const struct {
        std::vector<Zeile> zeilen;
        qint64 menge;
        double preis;
    } faelle[] = {
        {staffel, 1, 1.5},
        {staffel, 99, 1.5},
        {staffel, 100, 1.2},
        {staffel, 499, 1.2},
        {staffel, 500, 0.95},
        {staffel, 1000000, 0.95},
        // The first row takes everything up to its Bis, whatever its von.
        {staffel, 0, 1.5},
        {staffel, -5, 1.5},
        // A gap between ranges falls to the last row.
        {{{1, 10, 5}, {20, 30, 4}, {31, 0, 3}}, 15, 3},
        // Overlaps: the first row wins.
        {{{1, 10, 5}, {5, 20, 4}, {21, 0, 3}}, 7, 5},
        // A matched price of 0 falls back to the last row.
        {{{1, 10, 0}, {11, 0, 2.5}}, 5, 2.5},
        {{{1, 10, 7}}, 5, 7},
        {{{1, 10, 7}}, 10, 7},
        {{{1, 10, 7}}, 50, 7},
        {{}, 5, 0},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(Tabelle(fall.zeilen).Preis(fall.menge), fall.preis)
            << "rows " << fall.zeilen.size() << ", quantity " << fall.menge;
    }
}

TEST(PreistabelleTest, ReadingTakesTheLeadingNumberOfEachField) {
    // Whole numbers are cut toward zero, so -3.9 gives -3. Text without a number and missing
    // fields give 0, fields after the third are ignored, and a number too large for 64 bits stops
    // at the maximum.
    const struct {
        const char16_t* text;
        Zeile zeile;
    } faelle[] = {
        // A decimal comma ends the price at the comma.
        {u"10.9\t20\t3,5", {10, 20, 3}},
        {u"-3.9\tabc\t1e1", {-3, 0, 10}},
        {u"1\t2\t0.95\textra\tfelder", {1, 2, 0.95}},
        {u"7", {7, 0, 0}},
        {u"1\t99999999999999999999999\t2", {1, std::numeric_limits<qint64>::max(), 2}},
    };
    for (const auto& fall : faelle) {
        const Preiszeile zeile{QStringView(fall.text)};
        EXPECT_EQ(zeile.von, fall.zeile.von) << QString::fromUtf16(fall.text).toStdString();
        EXPECT_EQ(zeile.Bis, fall.zeile.Bis) << QString::fromUtf16(fall.text).toStdString();
        EXPECT_EQ(zeile.Preis, fall.zeile.Preis) << QString::fromUtf16(fall.text).toStdString();
    }
}

TEST(PreistabelleTest, TheTextFormRoundTripsAndAnEmptyTextGivesOneDefaultRow) {
    // Tabs part the fields and a carriage return parts the rows, with none after the last row.
    const QString dreiZeilen = QStringLiteral("1\t99\t1.5\r100\t499\t1.2\r500\t0\t0.95");
    const Preistabelle tabelle(dreiZeilen);
    ErwarteZeilen(tabelle, {{1, 99, 1.5}, {100, 499, 1.2}, {500, 0, 0.95}});
    EXPECT_EQ(tabelle.ToString(), dreiZeilen);

    // Prices the shortest text cannot hold in few digits keep their value.
    Preistabelle genau = Tabelle({{-2, 3, 0.1 + 0.2}, {4, 0, 1e-7}, {5, 0, 123456789.125}});
    ErwarteZeilen(Preistabelle(genau.ToString()),
                  {{-2, 3, 0.1 + 0.2}, {4, 0, 1e-7}, {5, 0, 123456789.125}});

    // Separators alone count as no rows. Reading then supplies one row from 1 with an open end and
    // price 0, so a table that was read has a last row to fall back on.
    for (const QString& leer : {QString(), QStringLiteral("\r"), QStringLiteral("\r\r")}) {
        const Preistabelle standard(leer);
        ErwarteZeilen(standard, {{1, 0, 0}});
        EXPECT_EQ(standard.ToString(), QStringLiteral("1\t0\t0"));
        EXPECT_EQ(standard.Preis(7), 0);
    }
    // An empty line after the last row carries no row that would take over
    // as the catch-all.
    ErwarteZeilen(Preistabelle(QStringLiteral("1\t9\t4\r10\t0\t3\r")), {{1, 9, 4}, {10, 0, 3}});

    // Only clearing by hand leaves no rows. They are written as an empty text, which would be read
    // back as the default row.
    Preistabelle geleert(dreiZeilen);
    geleert.Preise.clear();
    EXPECT_EQ(geleert.ToString(), QString());
}

TEST(PreistabelleTest, ValidierenChainsTheRowsAndOpensTheLastOne) {
    // Each row after the first starts one past the end before it, and an end below its own start
    // is raised to it: after 10 the next row becomes 11 to 11, and the last starts at 12 with Bis
    // 0. Prices and the first start stay. In the final case, one past the largest number would
    // overflow, so the start stays at that number.
    const struct {
        std::vector<Zeile> vorher;
        std::vector<Zeile> nachher;
    } faelle[] = {
        {{{1, 10, 5.0}, {5, 3, 4.0}, {99, 99, 3.0}}, {{1, 10, 5.0}, {11, 11, 4.0}, {12, 0, 3.0}}},
        {{{7, 50, 2.0}}, {{7, 0, 2.0}}},
        {{}, {{1, 0, 0}}},
        {{{1, std::numeric_limits<qint64>::max(), 2.0}, {3, 0, 1.0}},
         {{1, std::numeric_limits<qint64>::max(), 2.0},
          {std::numeric_limits<qint64>::max(), 0, 1.0}}},
    };
    for (const auto& fall : faelle) {
        Preistabelle tabelle = Tabelle(fall.vorher);
        tabelle.Validieren();
        ErwarteZeilen(tabelle, fall.nachher);
    }
}

}  // namespace
}  // namespace merix
