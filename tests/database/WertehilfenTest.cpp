/*
 * Checks the small conversions between stored values and their written form: amounts, unit prices,
 * keys, flags, dates, texts and colours. Most tests walk a table of inputs and expected results,
 * and the numbers are compared exactly, without a tolerance, since a rounded amount has to be the
 * very double its decimal text gives. For amounts and unit prices the printed figure is checked
 * along with the number, because the two must not drift apart. Database fields come last, on a
 * temporary file, where the text "0000-00-00 00:00:00" stands for no date.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>
#include <cmath>
#include <ostream>

#include "database/Wertehilfen.h"
#include "platform/Zahlentext.h"
#include "testkit/Ausgabe.h"

namespace merix {

namespace Merixmodul {
namespace {

// The amount as written decides, not its binary neighbour: 1.005 is held as
// 1.00499999999999989…, yet it is shown as 1,01 and must be stored as 1.01.
TEST(WertehilfenTest, AufCentRundenRoundsTheWrittenAmountHalfAwayFromZero) {
    // A half cent goes away from zero on both sides, so 2.675 gives 2.68 and -2.675 gives -2.68.
    // Near 1e17 neighbouring doubles lie 16 apart: the added 0.5 is lost before the call, and the
    // function must hand so large a value back unchanged.
    const struct {
        double betrag;
        double erwartet;
        const char* gezeigt;
    } faelle[] = {
        {1.005, 1.01, "1,01"},
        {0.285, 0.29, "0,29"},
        {1.50 * 0.19, 0.29, "0,29"},  // 19 % VAT on 1,50 €
        {-2.346, -2.35, "-2,35"},
        {2.344, 2.34, "2,34"},
        {2.346, 2.35, "2,35"},
        {1.015, 1.02, "1,02"},
        {2.675, 2.68, "2,68"},
        {-2.675, -2.68, "-2,68"},
        {0.004, 0.0, "0,00"},
        {0.005, 0.01, "0,01"},
        {0.0, 0.0, "0,00"},
        {19.999, 20.0, "20,00"},
        {1234567.891, 1234567.89, "1234567,89"},
        {1e17 + 0.5, 1e17, "100000000000000000,00"},
    };
    for (const auto& fall : faelle) {
        // Both the original and the rounded amount are printed below. If they gave different
        // figures, a document would show another amount than the one stored.
        const double gerundet = AufCentRunden(fall.betrag);
        EXPECT_EQ(gerundet, fall.erwartet) << fall.betrag;
        // The stored amount and its printed figure agree.
        EXPECT_EQ(Format(fall.betrag, "-0.00", QLocale(QLocale::German)), QString(fall.gezeigt));
        EXPECT_EQ(Format(gerundet, "-0.00", QLocale(QLocale::German)), QString(fall.gezeigt));
    }
    // NaN is unequal even to itself, so EXPECT_EQ could not check that it passes through.
    EXPECT_TRUE(std::isnan(AufCentRunden(std::nan(""))));
}

// A unit price shows the decimals that quantity times price needs to give
// the line's total to the cent, at least those of its format and never more
// than the price has.
TEST(WertehilfenTest, AUnitPriceShowsTheDecimalsItsTotalNeeds) {
    // Stellen is the smallest count, from mindestens upwards, at which the shown price times the
    // quantity rounds to the total. For 196.6595 / 5000 = 0.0393319, four decimals give 196.50 and
    // five give 196.65; six give 0.039332 × 5000 = 196.66, which fits. For a third times 30000,
    // six decimals still give 9999.99, and seven give 9999.999, which rounds to 10000.
    const struct {
        double preis;
        double menge;
        double gesamt;
        // At least 2, because the loop builds the format from two fixed decimals plus mindestens -
        // 2 optional ones.
        int mindestens;
        int stellen;
        const char* gezeigt;
    } faelle[] = {
        // 5000 × 0,0393 would be 196,50 €.
        {196.6595 / 5000, 5000, 196.66, 4, 6, "0,039332"},
        {0.03048, 500, 15.24, 4, 5, "0,03048"},
        // 500 × 0,03627 is 18,135, which the customer rounds to 18,14.
        {0.0362712, 500, 18.14, 4, 5, "0,03627"},
        {0.0362712, 2.5, 0.09, 2, 3, "0,036"},
        {0.0305, 500, 15.25, 4, 4, "0,0305"},
        {2.5, 4, 10, 2, 2, "2,50"},
        {1.0 / 3, 3, 1, 2, 3, "0,333"},
        {1.0 / 3, 30000, 10000, 4, 7, "0,3333333"},
        {-0.03048, 500, -15.24, 2, 5, "-0,03048"},
        // A text line: no quantity, no total.
        {0.03048, 0, 0, 4, 4, "0,0305"},
        // Binary noise is no decimal the price has.
        {(0.1 + 0.2) / 1000, 10000, 3, 2, 4, "0,0003"},
        // A total no shown price gives (the VAT of a line whose net and
        // gross both multiply out): the decimals of the format, not every
        // digit the price has.
        {0.125, 1, 0.12, 2, 2, "0,13"},
        {0.125, 1, 0.12, 4, 4, "0,125"},
        {0.007473061, 5000, 37.36, 4, 4, "0,0075"},
        // 25.000 × 0,030175 is 754,375 and so 754,38 €, where the double
        // product 754.37499… gave no count of decimals that fits.
        {0.0355 * 0.85, 25000, 754.38, 4, 6, "0,030175"},
        {1.460555, 5000, 7302.78, 4, 6, "1,460555"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.preis);
        EXPECT_EQ(Stueckpreisstellen(f.preis, f.menge, f.gesamt, f.mindestens), f.stellen);
        // With mindestens 4 this is "-0.00##". A "#" place stays empty when its digit is zero,
        // which is why 0.125 with four decimals prints as "0,125" and not as "0,1250".
        const QString format = QStringLiteral("-0.00") + QString(f.mindestens - 2, u'#');
        EXPECT_EQ(Format(f.preis, Stueckpreisformat(format, f.preis, f.menge, f.gesamt),
                         QLocale(QLocale::German)),
                  QString::fromUtf8(f.gezeigt));
    }
}

// A line's total is rounded from the product of the figures as written: the
// binary product of 10 and 1.7065 is 17.064999…, which would charge 17,06 €.
TEST(WertehilfenTest, ALineTotalRoundsTheDecimalProduct) {
    // Several products end exactly on half a cent: 2.5 × 12.99 is 32.475 and becomes 32.48, and -3
    // × 0.335 is -1.005 and becomes -1.01, away from zero. A quantity of zero gives zero whatever
    // the price.
    const struct {
        double menge;
        double preis;
        double gesamt;
    } faelle[] = {
        {10, 1.7065, 17.07},       {25000, 0.030175, 754.38},
        {5000, 1.460555, 7302.78}, {3266.2, 176.9173, 577847.29},
        {2.5, 12.99, 32.48},       {1000000, 0.01197465, 11974.65},
        {-3, 0.335, -1.01},        {0, 1.7065, 0},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Zeilenbetrag(f.menge, f.preis), f.gesamt) << f.menge << " × " << f.preis;
}

// Hourly rates go up to the next cent only when a digit beyond the cents is
// not zero in the quotient's written form: 1100 / 1000 is held just above
// 1.1, and ceil(x * 100) / 100 on the double would charge 1.11.
TEST(WertehilfenTest, AufCentAufrundenRaisesOnlyARealRemainder) {
    // Up means towards plus infinity, so -5.555… becomes -5.55 and not -5.56, and -0.001 becomes
    // 0. By contrast 1000 / 3 has digits beyond the cents and goes up to 333.34, while 45000 /
    // 1800 is exactly 25 and stays.
    const struct {
        double betrag;
        double erwartet;
    } faelle[] = {
        {1100.0 / 1000.0, 1.10},
        {7.0 / 100.0, 0.07},
        {45000.0 / 1800.0, 25.0},
        {1000.0 / 3.0, 333.34},
        {45360.0 / 1380.0, 32.87},
        {46800.0 / 1380.0, 33.92},
        {83600.0 / 920.0, 90.87},
        {30000.0 / 1840.0, 16.31},
        {-5.0 - 5.0 / 9.0, -5.55},
        {-0.001, 0.0},
        {0.001, 0.01},
        {0.005, 0.01},
        {0.0, 0.0},
        {9.999, 10.0},
        {99.991, 100.0},
        {1e17 + 0.5, 1e17},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(AufCentAufrunden(fall.betrag), fall.erwartet) << fall.betrag;
    EXPECT_TRUE(std::isnan(AufCentAufrunden(std::nan(""))));
    // The second argument is the number of decimals to keep. Any digit after them counts, not just
    // the next one: 12.301 with one decimal has a zero there, yet the 1 behind it raises the
    // result to 12.4.
    EXPECT_EQ(DezimalAufrunden(12.301, 1), 12.4);
    EXPECT_EQ(DezimalAufrunden(1234.5, 0), 1235.0);
    EXPECT_EQ(DezimalAufrunden(-1234.5, 0), -1234.0);
}

TEST(WertehilfenTest, TruthTextsAndKeyTexts) {
    EXPECT_EQ(BoolText(true), QStringLiteral("true"));
    EXPECT_EQ(BoolText(false), QStringLiteral("false"));
    // The number at the start of the text counts: spaces around it, a fraction and trailing
    // letters are dropped. What gives no positive whole number becomes 0, so "-4" does not wrap
    // round to a huge key. The largest quint64 comes through intact, and 1e30, which is beyond it,
    // stops at that same value.
    const struct {
        const char* text;
        quint64 schluessel;
    } faelle[] = {
        {"12", 12},
        {" 7 ", 7},
        {"12.0", 12},
        {"3abc", 3},
        {"", 0},
        {"abc", 0},
        {"-4", 0},
        {"0.5", 0},
        {"18446744073709551615", 18446744073709551615ull},
        {"1e30", 18446744073709551615ull},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(SchluesselAusText(QString::fromLatin1(fall.text)), fall.schluessel) << fall.text;
}

TEST(WertehilfenTest, FlagsAsNumberAndText) {
    EXPECT_EQ(BoolAlsZahl(true), 1);
    EXPECT_EQ(BoolAlsZahl(false), 0);
    EXPECT_EQ(JaNein(true), QStringLiteral("ja"));
    EXPECT_EQ(JaNein(false), QStringLiteral("nein"));
}

TEST(WertehilfenTest, DatumAusSQLTextReadsDateTimesDatesAndNoDate) {
    // The reading is strict: 30 February is no date instead of rolling over into March, and an
    // hour with one digit is refused. A date without a time means midnight.
    const struct {
        const char* text;
        const char* erwartet;  // SQL date-time, or nullptr for no date
    } faelle[] = {
        {"2024-03-05 09:07:03", "2024-03-05 09:07:03"},
        {"2024-03-05", "2024-03-05 00:00:00"},
        {"0000-00-00 00:00:00", nullptr},
        {"0", nullptr},
        {"", nullptr},
        {"kein Datum", nullptr},
        {"2024-02-30", nullptr},
        {"2024-03-05 9:07", nullptr},
    };
    for (const auto& fall : faelle) {
        const DateOrNone datum = DatumAusSQLText(QString::fromLatin1(fall.text));
        if (fall.erwartet) {
            // ASSERT and not EXPECT, because the next line reads the value inside the optional.
            ASSERT_TRUE(datum.has_value()) << fall.text;
            EXPECT_EQ(datum->SQLDateTime(), QString::fromLatin1(fall.erwartet)) << fall.text;
        } else {
            EXPECT_FALSE(datum.has_value()) << fall.text;
        }
    }
}

TEST(WertehilfenTest, SQLDatumZeitRoundTripsThroughTheAttribute) {
    XmlDocument dokument;
    XmlNode element = dokument.AppendElement(QStringLiteral("Auftrag"));
    element.SetAttribute(QStringLiteral("Lieferdatum"), QStringLiteral("alt"));
    element.SetAttribute(QStringLiteral("Nummer"), QStringLiteral("7"));

    SQLDatumZeit(element, QStringLiteral("Lieferdatum"), std::nullopt);
    // The attribute existed before with the value "alt" and must be overwritten in place: still
    // first, ahead of "Nummer", and not appended as a second one.
    EXPECT_EQ(element.AttributeName(0), QStringLiteral("Lieferdatum"));
    EXPECT_EQ(element.AttributeValue(0), QStringLiteral("0000-00-00 00:00:00"));
    EXPECT_FALSE(DatumAusSQLText(element.GetAttribute(QStringLiteral("Lieferdatum"))).has_value());

    const Date datum(2024, 3, 5, 9, 7, 3);
    SQLDatumZeit(element, QStringLiteral("Lieferdatum"), datum);
    // Writing the document out and parsing it again tests the text form and not just the node in
    // memory. The parsed document is a temporary that ends with this statement, so the node has to
    // stay readable without it.
    const XmlNode gelesen = XmlDocument(dokument.ToString()).DocumentElement();
    EXPECT_EQ(DatumAusSQLText(gelesen.GetAttribute(QStringLiteral("Lieferdatum"))), datum);
}

TEST(WertehilfenTest, DatesCompareAndCopyByMoment) {
    const Date datum(2024, 3, 5, 9, 7, 3);
    EXPECT_TRUE(DatumGleich(datum, Date(2024, 3, 5, 9, 7, 3)));
    // The constructor carries excess hours over: 33 hours on 4 March are 9 o'clock on 5 March, the
    // same moment as datum.
    EXPECT_TRUE(DatumGleich(datum, Date(2024, 3, 4, 33, 7, 3)));
    EXPECT_FALSE(DatumGleich(datum, Date(2024, 3, 5, 9, 7, 4)));
    EXPECT_FALSE(DatumGleich(datum, std::nullopt));

    EXPECT_FALSE(DatumKopie(std::nullopt).has_value());
    // Changing the copy must leave the original alone, which the two day checks below confirm.
    DateOrNone kopie = DatumKopie(datum);
    kopie->SetDay(6);
    EXPECT_EQ(datum.Day(), 5);
    EXPECT_EQ(kopie->Day(), 6);
}

TEST(WertehilfenTest, DateAndTimeTexts) {
    // Seconds are cut off, not rounded, so 09:07:59 stays 09:07. Years have two digits, and 2000
    // appears as "00".
    const struct {
        Date datum;
        const char* erwartet;
    } faelle[] = {
        {Date(2024, 3, 5, 9, 7, 59), "05.03.24 09:07"},
        {Date(1999, 12, 31, 23, 59), "31.12.99 23:59"},
        {Date(2000, 1, 1), "01.01.00 00:00"},
    };
    // A default-constructed QLocale is the current default. It is kept because setDefault applies
    // to the whole process and would otherwise carry over into later tests. The loop uses EXPECT,
    // so a mismatch does not skip the restoring.
    const QLocale vorher;
    // The texts must not follow the user's locale: the American one has to give the same
    // day.month.year form as the German one.
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(locale);
        for (const auto& fall : faelle)
            EXPECT_EQ(DatumUhrzeitText(fall.datum), QString::fromLatin1(fall.erwartet))
                << locale.name().toStdString();
    }
    QLocale::setDefault(vorher);

    EXPECT_EQ(DatumUndZeitText(Date(2024, 3, 5, 9, 7, 59)), QStringLiteral("05.03.24 09:07"));
    EXPECT_EQ(DatumUndZeitText(std::nullopt), QString());
}

TEST(WertehilfenTest, TextHelpers) {
    EXPECT_FALSE(TextGleich(QStringLiteral("Abc"), QStringLiteral("abc")));
    EXPECT_TRUE(TextGleich(QStringLiteral("Größe"), QStringLiteral("Größe")));
    // A null text and an empty one count as the same.
    EXPECT_TRUE(TextGleich(QString(), QStringLiteral("")));

    // Tabs are replaced one for one, so an empty column between two tabs survives as "||".
    EXPECT_EQ(TabsErsetzen(QStringLiteral("Nr\tName\t\tDatum")), QStringLiteral("Nr|Name||Datum"));
    EXPECT_EQ(TabsErsetzen(QStringLiteral("ohne Tab")), QStringLiteral("ohne Tab"));

    // The result is in lower case throughout, not just free of umlauts, and the capital "ẞ"
    // becomes "ss" as well.
    EXPECT_EQ(UmlauteErsetzen(QStringLiteral("Größe Ärger")), QStringLiteral("groesse aerger"));
    EXPECT_EQ(UmlauteErsetzen(QStringLiteral("ÖL ÜBER STRAẞE")),
              QStringLiteral("oel ueber strasse"));
}

TEST(WertehilfenTest, ColoursRoundTripThroughTheirTextForm) {
    EXPECT_EQ(FarbeAlsText(QColor(255, 128, 0)), QStringLiteral("&h00FF8000"));
    // The alpha value 4 is dropped, as the first two digits are always "00" here. A translucent
    // colour would therefore not survive the round trip; the colours in the loop below are all
    // opaque.
    EXPECT_EQ(FarbeAlsText(QColor(1, 2, 3, 4)), QStringLiteral("&h00010203"));
    for (const QColor& farbe : {QColor(Qt::black), QColor(Qt::white), QColor(255, 128, 0),
                                QColor(0x99, 0x99, 0x99), QColor(1, 2, 3)})
        EXPECT_EQ(FarbeAusText(FarbeAlsText(farbe)), farbe) << farbe.name().toStdString();

    // Up to eight hex digits are read from the right, so "&h10" is a blue of 0x10, and the top two
    // of eight are ignored: "&h7F0000FF" is opaque blue. Unreadable texts give opaque black, among
    // them nine digits, a missing "&h" and "&h" with nothing after it.
    const struct {
        const char* text;
        QRgb erwartet;
    } faelle[] = {
        {"&h999999", 0xFF999999},    {"&HFF8000", 0xFFFF8000},   {"&h00ff8000", 0xFFFF8000},
        {" &h10 ", 0xFF000010},      {"&h7F0000FF", 0xFF0000FF}, {"", 0xFF000000},
        {"rot", 0xFF000000},         {"&h", 0xFF000000},         {"&hXYZ", 0xFF000000},
        {"&h123456789", 0xFF000000}, {"#FF8000", 0xFF000000},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(FarbeAusText(QString::fromLatin1(fall.text)).rgba(), fall.erwartet) << fall.text;
}

// Runs the field helpers against a real database file, since they work on the fields of a record
// set and not on plain texts.
class FeldDatumTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works on a
    // half-prepared database. The path has to be set before the file can be created.
    void SetUp() override {
        ASSERT_TRUE(mOrdner.isValid());
        mDb.SetDatabaseFile(mOrdner.filePath(QStringLiteral("daten.mxb")));
        ASSERT_TRUE(mDb.CreateDatabaseFile());
        ASSERT_TRUE(mDb.SQLExecute(QStringLiteral("create table Daten (Nr integer, Datum text)")));
    }

    // An empty QVariant is stored as NULL, which is how the tests get a row without any date text.
    void Einfuegen(int nr, const QVariant& text) {
        ASSERT_TRUE(mDb.SQLExecute(QStringLiteral("insert into Daten (Nr, Datum) values (?, ?)"),
                                   {nr, text}));
    }

    // Declared before the database so that it is destroyed after it: the database object is gone
    // by the time the directory and its file are deleted.
    QTemporaryDir mOrdner;
    SQLiteDatabase mDb;
};

TEST_F(FeldDatumTest, ReadsNoDateFromEmptyAndZeroTexts) {
    const struct {
        QVariant gespeichert;
        const char* erwartet;
    } faelle[] = {
        {QStringLiteral("0000-00-00 00:00:00"), nullptr},
        {QStringLiteral("0000-00-00"), nullptr},
        {QStringLiteral(""), nullptr},
        {QVariant(), nullptr},
        {QStringLiteral("2024-03-05 09:07:00"), "2024-03-05 09:07:00"},
    };
    // The index becomes Nr, so the select sorted by Nr returns the rows in the order of the table
    // above and the loop can walk both side by side.
    for (int i = 0; i < int(std::size(faelle)); ++i) Einfuegen(i, faelle[i].gespeichert);

    auto zeilen = mDb.SQLSelect(QStringLiteral("select Nr, Datum from Daten order by Nr"));
    ASSERT_TRUE(zeilen);
    for (const auto& fall : faelle) {
        ASSERT_FALSE(zeilen->AtEnd());
        const DateOrNone datum = FeldDatum(zeilen->Field(QStringLiteral("Datum")));
        if (fall.erwartet) {
            ASSERT_TRUE(datum.has_value());
            EXPECT_EQ(datum->SQLDateTime(), QString::fromLatin1(fall.erwartet));
        } else {
            EXPECT_FALSE(datum.has_value()) << fall.gespeichert.toString().toStdString();
        }
        // Has to run in each round, or the next case would be compared with the row of this one.
        zeilen->MoveNext();
    }
}

TEST_F(FeldDatumTest, WritesNoDateAsTheZeroText) {
    Einfuegen(1, QStringLiteral("2024-03-05 09:07:00"));
    // The two rows cover both directions: a date is replaced by none, and a NULL by a date.
    Einfuegen(2, QVariant());
    {
        // The inner block ends the record set before the table is queried again, so the values
        // checked below come from the database and not from this cursor.
        auto zeilen =
            mDb.SQLSelect(QStringLiteral("select rowid, Nr, Datum from Daten order by Nr"));
        ASSERT_TRUE(zeilen);
        // A row is changed in the order Edit, set the field, Update, and MoveNext follows only
        // then.
        zeilen->Edit();
        FeldDatumSetzen(zeilen->Field(QStringLiteral("Datum")), std::nullopt);
        ASSERT_TRUE(zeilen->Update());
        zeilen->MoveNext();
        zeilen->Edit();
        FeldDatumSetzen(zeilen->Field(QStringLiteral("Datum")), Date(1999, 12, 31, 23, 59, 58));
        ASSERT_TRUE(zeilen->Update());
    }
    // Reads the raw text instead of using FeldDatum, which returns no date for NULL and for the
    // zero text alike and could not tell which of them was written.
    EXPECT_EQ(mDb.SelectValue(QStringLiteral("select Datum from Daten where Nr = 1")).toString(),
              QStringLiteral("0000-00-00 00:00:00"));
    EXPECT_EQ(mDb.SelectValue(QStringLiteral("select Datum from Daten where Nr = 2")).toString(),
              QStringLiteral("1999-12-31 23:59:58"));
}

}  // namespace
}  // namespace Merixmodul
}  // namespace merix
