#include <gtest/gtest.h>

#include <QString>
#include <QVariant>
#include <memory>

#include "Belegkette.h"
#include "database/Anwendungswerte.h"
#include "platform/Dictionary.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using Werte = Dictionary<QVariant>;

QString Wert(const Werte& werte, const char* code) {
    const QVariant* wert = werte.Find(QLatin1String(code));
    return wert ? wert->toString() : QStringLiteral("(fehlt)");
}

class DruckvariablenTest : public ::testing::Test {
  protected:
    test::Testdatenbank mDatenbank;
    // Loading the unit list needs the open client.
    test::Einheitenrahmen mEinheiten;
    test::Belegkette mKette;
};

// The worked example: unit price 100, 10 % discount, quantity 2 at 19 %; then
// a text line in the same dictionary, which clears what the line before left.
TEST_F(DruckvariablenTest, APositionWritesItsDiscountedAmountsAndATextLineClearsThem) {
    PositionsKlasse& p = mKette.Position(0, 100, 2);
    p.SetRabatt(10);
    p.SetEinheit(1);
    p.SetBezeichnung(QStringLiteral("Flyer"));
    p.SetAnmerkung(QStringLiteral("eilig"));
    PositionsKlasse& text = mKette.Position(1, 50, 0);
    text.SetBezeichnung(QStringLiteral("Hinweis"));

    Werte werte;
    p.SetDictionaryValues(werte, 1);
    const struct {
        const char* code;
        QString text;
    } mitMenge[] = {
        {"pep", "90,00 €"}, {"peu", "17,10 €"},  {"pes", "107,10 €"}, {"pgp", "180,00 €"},
        {"pgu", "34,20 €"}, {"pgs", "214,20 €"}, {"pup", "19 %"},     {"pmg", "2"},
        {"peh", "Stücke"},  {"pnr", "1"},        {"pbz", "Flyer"},    {"pbs", ""},
        {"prm", "eilig"},   {"pms", ""},
    };
    for (const auto& fall : mitMenge) EXPECT_EQ(Wert(werte, fall.code), fall.text) << fall.code;

    text.SetDictionaryValues(werte, 3);
    for (const char* code : {"pep", "pgp", "pmg", "peh", "pup", "peu", "pes", "pgu", "pgs"})
        EXPECT_EQ(Wert(werte, code), QString()) << code;
    EXPECT_EQ(Wert(werte, "pnr"), QStringLiteral("3"));
    EXPECT_EQ(Wert(werte, "pbz"), QStringLiteral("Hinweis"));
    EXPECT_EQ(Wert(werte, "prm"), QString());

    // The quantity takes its unit's decimals and word.
    PositionsKlasse& meter = mKette.Position(2, 3, 1.5);
    meter.SetEinheit(2);
    meter.SetDictionaryValues(werte, 4);
    EXPECT_EQ(Wert(werte, "pmg"), QStringLiteral("1,50"));
    EXPECT_EQ(Wert(werte, "peh"), QStringLiteral("Meter"));
    EXPECT_EQ(Wert(werte, "pup"), QStringLiteral("0 %"));
    EXPECT_EQ(Wert(werte, "pgs"), Wert(werte, "pgp"));
}

// A unit price prints with the decimals the editors show it with, at least
// those of the fraction currency and more where quantity times unit price
// would not read as the line's total.
TEST_F(DruckvariablenTest, AUnitPriceKeepsTheDecimalsItNeeds) {
    const struct {
        double preis;
        double menge;
        double rabatt;
        const char* pep;
        const char* peu;
        const char* pes;
        const char* pgp;
    } faelle[] = {
        // 500 × 0,0305 € would be 15,25 €, 500 × 0,0363 € 18,15 € for 18,14 €.
        {0.03048, 500, 0, "0,03048 €", "0,0058 €", "0,03627 €", "15,24 €"},
        // An offset run of 5000: 5000 × 0,0393 € would be 196,50 €.
        {196.6595 / 5000, 5000, 0, "0,039332 €", "0,007473 €", "0,046805 €", "196,66 €"},
        {0.128, 100, 0, "0,128 €", "0,0243 €", "0,1523 €", "12,80 €"},
        {2.5, 4, 0, "2,50 €", "0,475 €", "2,975 €", "10,00 €"},
        {1234.5, 1, 0, "1.234,50 €", "234,555 €", "1.469,055 €", "1.234,50 €"},
        {0.4, 1000, 10, "0,36 €", "0,0684 €", "0,4284 €", "360,00 €"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.preis);
        PositionsKlasse& p = mKette.Position(0, f.preis, f.menge);
        p.SetRabatt(f.rabatt);
        Werte werte;
        p.SetDictionaryValues(werte, 1);
        EXPECT_EQ(Wert(werte, "pep"), QString::fromUtf8(f.pep));
        EXPECT_EQ(Wert(werte, "peu"), QString::fromUtf8(f.peu));
        EXPECT_EQ(Wert(werte, "pes"), QString::fromUtf8(f.pes));
        EXPECT_EQ(Wert(werte, "pgp"), QString::fromUtf8(f.pgp));
    }
}

// A group writes its sums per tax class and its number in the document.
TEST_F(DruckvariablenTest, AGroupWritesItsSumsByTaxClassAndItsNumber) {
    mKette.gruppe->SetName(QStringLiteral("Druck"));
    mKette.Position(0, 100);
    mKette.Position(1, 10, 2);
    mKette.Position(2, 5);
    mKette.Position(0, 1000).SetZeigen(false);
    Werte werte;
    mKette.gruppe->SetDictionaryValues(werte, 3);
    const struct {
        const char* code;
        QString text;
    } faelle[] = {
        {"gnm", "Druck"},      {"gbs", ""},         {"grm", ""},           {"gnr", "3"},
        {"gfa", "1.100,00 €"}, {"gfb", "209,00 €"}, {"gta", "20,00 €"},    {"gtb", "1,40 €"},
        {"ggw", "1.125,00 €"}, {"gus", "210,40 €"}, {"gbr", "1.335,40 €"},
    };
    for (const auto& fall : faelle) EXPECT_EQ(Wert(werte, fall.code), fall.text) << fall.code;
}

}  // namespace
}  // namespace merix
