#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <memory>

#include "Belegkette.h"
#include "database/Anwendungswerte.h"
#include "platform/Dictionary.h"
#include "platform/Zahlentext.h"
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
        // An offset run of 5000: 5000 × 0,0393 € would be 196,50 €. The
        // gross line needs 8 decimals (234,024805 € to the cent is 234,02 €,
        // and 5000 × 0,046805 € gives 234,03 €); the VAT line, 37,36 € as
        // gross less net, multiplies out with none and shows four.
        {196.6595 / 5000, 5000, 0, "0,039332 €", "0,0075 €", "0,04680496 €", "196,66 €"},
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

// A printed figure ("1.234,5678 €", "3.266,2") as the whole number of its
// last place and the count of its decimals.
struct Gedruckt {
    __int128 ziffern = 0;
    int stellen = 0;
};

Gedruckt Lesen(const QString& text) {
    Gedruckt zahl;
    bool komma = false;
    for (const QChar c : text) {
        if (c == u',') komma = true;
        if (!c.isDigit()) continue;
        zahl.ziffern = zahl.ziffern * 10 + c.digitValue();
        if (komma) ++zahl.stellen;
    }
    if (text.startsWith(u'-')) zahl.ziffern = -zahl.ziffern;
    return zahl;
}

__int128 Zehnhoch(int n) {
    __int128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Cents of a printed total, or of printed quantity times printed unit price
// rounded half away from zero, as the customer checks the line on paper.
long long Cent(const Gedruckt& betrag) {
    return static_cast<long long>(betrag.ziffern / Zehnhoch(betrag.stellen - 2));
}
long long Cent(const Gedruckt& menge, const Gedruckt& preis) {
    const __int128 produkt = menge.ziffern * preis.ziffern;
    const int stellen = menge.stellen + preis.stellen;
    if (stellen <= 2) return static_cast<long long>(produkt * Zehnhoch(2 - stellen));
    const __int128 teiler = Zehnhoch(stellen - 2);
    const __int128 betrag = produkt < 0 ? -produkt : produkt;
    const __int128 cent = (betrag + teiler / 2) / teiler;
    return static_cast<long long>(produkt < 0 ? -cent : cent);
}

// A line whose printed unit price times its printed quantity gives its
// printed total; the fewest decimals from the price format's four on that do.
void ErwarteZeile(const Werte& werte, const char* preiscode, const char* gesamtcode, double preis) {
    SCOPED_TRACE(preiscode);
    const Gedruckt menge = Lesen(Wert(werte, "pmg"));
    const Gedruckt gedruckt = Lesen(Wert(werte, preiscode));
    const long long gesamt = Cent(Lesen(Wert(werte, gesamtcode)));
    EXPECT_EQ(Cent(menge, gedruckt), gesamt) << Wert(werte, preiscode).toStdString();
    for (int stellen = 4; stellen < gedruckt.stellen; ++stellen) {
        const QString kuerzer =
            Format(preis, QStringLiteral("0.") + QString(stellen, u'0'), QLocale(QLocale::German));
        EXPECT_NE(Cent(menge, Lesen(kuerzer)), gesamt) << stellen << " decimals would do";
    }
}

// Every printed line multiplies out to the cent and net plus VAT is gross, on
// the line and in the sums per tax class: net and gross are each rounded
// from the exact decimal product, and the VAT is what lies between them.
TEST_F(DruckvariablenTest, EveryPrintedLineMultipliesOutToTheCent) {
    const struct {
        double preis, rabatt, menge;
        quint8 klasse;
        // Stored with the line: the undiscounted net total.
        double gesamtNetto;
        const char *pep, *pgp, *pes, *pgs, *peu, *pgu;
    } faelle[] = {
        // The double product 17.064999… gave 17,06 €.
        {1.7065, 0, 10, 0, 17.07, "1,7065 €", "17,07 €", "2,0307 €", "20,31 €", "0,3242 €",
         "3,24 €"},
        // 754,375 and 7.302,775 to the cent; the unit prices need six decimals.
        {0.0355, 15, 25000, 0, 887.5, "0,030175 €", "754,38 €", "0,0359083 €", "897,71 €",
         "0,005733 €", "143,33 €"},
        {1.7183, 15, 5000, 0, 8591.5, "1,460555 €", "7.302,78 €", "1,73806 €", "8.690,30 €",
         "0,2775 €", "1.387,52 €"},
        // Gross as rounded net plus rounded VAT was 577.847,28 €.
        {148.67, 0, 3266.2, 0, 485585.95, "148,67 €", "485.585,95 €", "176,9173 €", "577.847,29 €",
         "28,2473 €", "92.261,34 €"},
        // The gross unit price printed as 602,773607790021 €.
        {578.8942211668873, 12.5, 10, 0, 5788.94, "506,5324 €", "5.065,32 €", "602,7736 €",
         "6.027,74 €", "96,2412 €", "962,42 €"},
        {196.6595 / 5000, 0, 5000, 0, 196.66, "0,039332 €", "196,66 €", "0,04680496 €", "234,02 €",
         "0,0075 €", "37,36 €"},
        {0.012345, 3, 1000000, 1, 12345, "0,01197465 €", "11.974,65 €", "0,01281288 €",
         "12.812,88 €", "0,00083823 €", "838,23 €"},
        // A costing of 49,995 € for a run of 5: the quotient 9.998999999999999
        // gave 49,99 € and a unit price of 15 decimals.
        {49.995 / 5, 0, 5, 0, 50, "9,999 €", "50,00 €", "11,8988 €", "59,49 €", "1,8998 €",
         "9,49 €"},
        {12.99, 0, 2.5, 1, 32.48, "12,99 €", "32,48 €", "13,8993 €", "34,75 €", "0,9093 €",
         "2,27 €"},
        {4.95, 10, 1000000, 2, 4950000, "4,455 €", "4.455.000,00 €", "4,455 €", "4.455.000,00 €",
         "0,00 €", "0,00 €"},
        {-0.0362712, 0, 500, 0, -18.14, "-0,03627 €", "-18,14 €", "-0,04316 €", "-21,58 €",
         "-0,0069 €", "-3,44 €"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.preis);
        PositionsKlasse& p = mKette.Position(f.klasse, f.preis, f.menge);
        p.SetRabatt(f.rabatt);
        p.SetEinheit(1);
        EXPECT_EQ(p.GesamtpreisNetto, f.gesamtNetto);
        Werte werte;
        p.SetDictionaryValues(werte, 1);
        const struct {
            const char* code;
            const char* text;
        } texte[] = {{"pep", f.pep}, {"pgp", f.pgp}, {"pes", f.pes},
                     {"pgs", f.pgs}, {"peu", f.peu}, {"pgu", f.pgu}};
        for (const auto& t : texte) EXPECT_EQ(Wert(werte, t.code).toStdString(), t.text) << t.code;
        ErwarteZeile(werte, "pep", "pgp", p.EinzelpreisNettoRabattiert);
        ErwarteZeile(werte, "pes", "pgs", p.EinzelBruttoRabattiert);
        EXPECT_EQ(Cent(Lesen(Wert(werte, "pgp"))) + Cent(Lesen(Wert(werte, "pgu"))),
                  Cent(Lesen(Wert(werte, "pgs"))));
        // The VAT line shows the decimals it needs, or the format's four.
        EXPECT_LE(Lesen(Wert(werte, "peu")).stellen, std::max(Lesen(f.peu).stellen, 4));
    }

    const PositionsGruppenKlasse& gruppe = *mKette.gruppe;
    for (int k = 0; k < Steuerklassensummen::kSteuerklassen; ++k) {
        const auto cent = [](double betrag) { return std::llround(betrag * 100); };
        EXPECT_EQ(cent(gruppe.NettoSummen[k]) + cent(gruppe.Steuersummen[k]),
                  cent(gruppe.BruttoSummen[k]))
            << "class " << k;
    }
    Werte werte;
    gruppe.SetDictionaryValues(werte, 1);
    EXPECT_EQ(Cent(Lesen(Wert(werte, "ggw"))) + Cent(Lesen(Wert(werte, "gus"))),
              Cent(Lesen(Wert(werte, "gbr"))));
    EXPECT_EQ(Wert(werte, "gbr").toStdString(), "5.061.602,91 €");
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
