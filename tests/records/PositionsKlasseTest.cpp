/*
 * Prices document lines and follows each change from the line up to its group, list and document.
 * Belegkette supplies that chain, along with a document that counts marks and a display that
 * counts fillings, which serve as the count of pricing runs. A setter first compares the new value
 * with the old one; only a real change marks the chain, and a price input also prices the line
 * again and updates the sums above it. Tests therefore call Gespeichert before the step they
 * measure, to start with clear marks.
 */
#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <memory>

#include "Belegkette.h"
#include "records/Artikelklasse.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

class PositionsKlasseTest : public ::testing::Test {
  protected:
    test::Testdatenbank mDatenbank;
    test::Belegkette mKette;
};

TEST_F(PositionsKlasseTest, PricesEachLineByItsTaxClassAndRoundsOnlyTheTotals) {
    const struct {
        const char* fall;
        double preis, rabatt, menge;
        quint8 klasse;
        double einkauf;
        bool berechnen;
        // Steuersatz, the five unit amounts, the six totals, GesamtEK.
        double soll[13];
    } faelle[] = {
        {"discounted, reduced VAT",
         10,
         15,
         2,
         1,
         4.25,
         true,
         {7, 8.5, 0.7, 0.595, 10.7, 9.095, 20, 17, 1.4, 1.19, 21.4, 18.19, 8.5}},
        {"tax per unit, multiplied out",
         0.333,
         0,
         3,
         0,
         0,
         true,
         {19, 0.333, 0.06327, 0.06327, 0.39627, 0.39627, 1, 1, 0.19, 0.19, 1.19, 1.19, 0}},
        {"no VAT", 10, 15, 2, 2, 1, true, {0, 8.5, 0, 0, 10, 8.5, 20, 17, 0, 0, 20, 17, 2}},
        {"not priced: the rate follows the class, purchase still counts",
         10,
         15,
         2,
         1,
         4.25,
         false,
         {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8.5}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        // A group of its own for each case, so that the group's sums checked at the end hold this
        // one line.
        PositionsKlasse& p = test::Belegkette::Position(*mKette.NeueGruppe(), fall.klasse,
                                                        fall.preis, fall.menge, fall.einkauf);
        p.SetRabatt(fall.rabatt);
        p.SetBerechnen(fall.berechnen);
        // The order must match soll: the rate at 0, unit amounts at 1 to 5, totals at 6 to 11 and
        // the purchase total at 12. The loop below picks its tolerance by these positions.
        const double ist[13] = {p.Steuersatz,        p.EinzelpreisNettoRabattiert,
                                p.EinzelSteuer,      p.EinzelsteuerRabattiert,
                                p.Einzelbrutto,      p.EinzelBruttoRabattiert,
                                p.GesamtpreisNetto,  p.GesamtpreisNettoRabattiert,
                                p.GesamtSteuer,      p.GesamtsteuerRabattiert,
                                p.GesamtpreisBrutto, p.GesamtpreisBruttoRabattiert,
                                p.GesamtEK};
        for (int i = 0; i < 13; ++i) {
            // The unit amounts are not rounded, so they carry the binary
            // error of their products; the totals are exact cents.
            if (i >= 1 && i <= 5)
                EXPECT_NEAR(ist[i], fall.soll[i], 1e-12) << "amount " << i;
            else
                EXPECT_DOUBLE_EQ(ist[i], fall.soll[i]) << "amount " << i;
        }
        // The group adds up the discounted gross, not the full one: 18.19 and not 21.4 in the
        // first case.
        const PositionsGruppenKlasse& g = *p.Parent;
        EXPECT_DOUBLE_EQ(g.Gesamtbrutto, p.GesamtpreisBruttoRabattiert) << "the group added up";
        EXPECT_DOUBLE_EQ(g.Einkaufspreis, p.GesamtEK);
    }
}

TEST_F(PositionsKlasseTest, ANewLineIsEmptyPricedAndMarkedUpToTheDocument) {
    mKette.Gespeichert();
    // The line is not put into the group's Positionen. Its constructor alone marks the group, the
    // list and the document.
    auto p = std::make_shared<PositionsKlasse>(*mKette.gruppe);
    EXPECT_EQ(p->Bezeichnung(), QStringLiteral("Neue Position"));
    EXPECT_TRUE(p->Berechnen());
    EXPECT_FALSE(p->Zeigen());
    EXPECT_FALSE(p->Preisrechner());
    EXPECT_EQ(p->Menge(), 0);
    EXPECT_EQ(p->Einzelpreis(), 0);
    EXPECT_EQ(p->Steuerklasse(), 0);
    EXPECT_EQ(p->Steuersatz, 0) << "a new line is not priced";
    EXPECT_TRUE(p->Geaendert());
    EXPECT_TRUE(mKette.gruppe->Geaendert());
    EXPECT_TRUE(mKette.liste.Geaendert());
    EXPECT_EQ(mKette.beleg.Markiert, 1);
}

TEST_F(PositionsKlasseTest, AChangeMarksTheChainOnceAndAnUnchangedValueNothing) {
    PositionsKlasse& p = mKette.Position(1, 10, 2);
    p.SetBezeichnung(QStringLiteral("Flyer A5"));
    mKette.Gespeichert();

    // Values the line holds already, a text in other letter case included.
    p.SetBezeichnung(QStringLiteral("FLYER a5"));
    p.SetEinzelpreis(10);
    p.SetMenge(2.0);
    p.SetSteuerklasse(1);
    p.SetBerechnen(true);
    p.SetZeigen(false);
    p.SetArtikel(0);
    // Names are compared without regard to letter case, so a change of case alone is dropped and
    // the old spelling stays.
    EXPECT_EQ(p.Bezeichnung(), QStringLiteral("Flyer A5"));
    EXPECT_FALSE(p.Geaendert());
    EXPECT_FALSE(mKette.gruppe->Geaendert());
    EXPECT_FALSE(mKette.liste.Geaendert());
    EXPECT_EQ(mKette.beleg.Markiert, 0);
    EXPECT_EQ(mKette.anzeige.Fuellungen, 0) << "nothing was priced again";

    // The net total is 20, so the rate of class 0 gives 20 x 0.19 = 3.8, and the list holds the
    // new sum without a further call.
    p.SetSteuerklasse(0);
    EXPECT_DOUBLE_EQ(p.GesamtSteuer, 3.8);
    EXPECT_DOUBLE_EQ(mKette.liste.GesamtSteuer, 3.8);
    EXPECT_TRUE(p.Geaendert());
    EXPECT_TRUE(mKette.gruppe->Geaendert());
    EXPECT_TRUE(mKette.liste.Geaendert());
    EXPECT_EQ(mKette.beleg.Markiert, 1);
    EXPECT_EQ(mKette.anzeige.Fuellungen, 1);

    p.SetRabatt(10);
    // A remark is no price input: of these two changes only the discount prices the line again,
    // which takes Fuellungen from 1 to 2.
    p.SetAnmerkung(QStringLiteral("eilt"));
    EXPECT_EQ(mKette.beleg.Markiert, 1) << "a marked line passes no second mark";
    EXPECT_EQ(mKette.anzeige.Fuellungen, 2);
}

TEST_F(PositionsKlasseTest, ATaxClassBeyondTheThreeKeepsItsRateAndAddsToNoSlot) {
    PositionsKlasse& p = mKette.Position(1, 10, 2, 3);
    mKette.Position(0, 100);
    // Class 5 has no rate, so the line goes on with its 7 percent and 20 net becomes 21.4. The
    // group and list leave these amounts out: 119 is the other line's 100 plus 19 percent. The
    // purchase total of 3 x 2 = 6 is not kept by tax class and stays in.
    p.SetSteuerklasse(5);
    EXPECT_EQ(p.Steuersatz, 7) << "the previous rate stays";
    EXPECT_DOUBLE_EQ(p.GesamtpreisBruttoRabattiert, 21.4);
    const PositionsGruppenKlasse& g = *mKette.gruppe;
    EXPECT_DOUBLE_EQ(g.NettoSummen[0], 100);
    EXPECT_EQ(g.NettoSummen[1], 0);
    EXPECT_EQ(g.NettoSummen[2], 0);
    EXPECT_DOUBLE_EQ(g.Gesamtbrutto, 119);
    EXPECT_DOUBLE_EQ(g.Einkaufspreis, 6) << "its purchase total still counts";
    EXPECT_DOUBLE_EQ(mKette.liste.Gesamtnetto, 100);
}

TEST_F(PositionsKlasseTest, AnArticleLineAsksTheArticleForWholePiecesWithoutMarking) {
    // 1.00 a piece plus a base price of 10.00 spread over the pieces.
    Artikelklasse artikel(0, nullptr);
    artikel.SetEinzelpreis(1);
    artikel.SetGrundpreis(10);
    // The save must come before the link: the line is given only the key and reads the article
    // from the database.
    ASSERT_TRUE(artikel.SaveToDatabase());

    PositionsKlasse& p = mKette.Position(0, 4);
    p.SetPreisrechner(true);
    p.SetMenge(3);
    EXPECT_DOUBLE_EQ(p.Einzelpreis(), 4) << "no article linked: the typed price stays";

    p.SetArtikel(artikel.ID);
    // Fractions of a piece are cut off before asking. 2 pieces cost 1 + 10 / 2 = 6 each, 1 piece
    // costs 11, and 10 pieces cost 2 each.
    const struct {
        double menge, preis;
    } faelle[] = {
        {2.9, 6},   // asks for 2 pieces
        {0.5, 11},  // asks for 0 pieces, which the article prices as 1
        {10, 2},
    };
    for (const auto& fall : faelle) {
        p.SetMenge(fall.menge);
        EXPECT_DOUBLE_EQ(p.Einzelpreis(), fall.preis) << fall.menge;
        // For 0.5 the piece count is 0, and spreading the base price over it would give infinity.
        EXPECT_TRUE(std::isfinite(p.GesamtpreisBrutto));
    }

    // The article is read afresh; its price is no edit of the line.
    artikel.SetEinzelpreis(2);
    ASSERT_TRUE(artikel.SaveToDatabase());
    mKette.Gespeichert();
    // The line still holds 10 pieces, so the new price is 2 + 10 / 10 = 3. It rises from 2 to 3
    // and the marks still stay clear.
    p.Preisberechnung();
    EXPECT_DOUBLE_EQ(p.Einzelpreis(), 3);
    EXPECT_DOUBLE_EQ(p.GesamtpreisNetto, 30);
    EXPECT_FALSE(p.Geaendert());
    EXPECT_EQ(mKette.beleg.Markiert, 0);
}

TEST_F(PositionsKlasseTest, ACopyTakesEveryValueAndPricesItself) {
    PositionsKlasse& quelle = mKette.Position(1, 10, 2, 4.25);
    quelle.SetRabatt(15);
    quelle.SetAnmerkung(QStringLiteral("Anm"));
    quelle.SetBeschreibung(QStringLiteral("Beschr"));
    quelle.SetDruckHist(QStringLiteral("<Kalkulation/>"));
    quelle.SetEinheit(3);
    quelle.SetZeigen(true);
    quelle.SetStatistikgruppe(4);
    quelle.SetLieferant(QStringLiteral("Papierhaus"));

    auto ziel = mKette.NeueGruppe();
    // The copy belongs to the target group, whatever group its source is in.
    PositionsKlasse kopie(*ziel, quelle);
    EXPECT_EQ(kopie.Parent, ziel.get());
    EXPECT_EQ(kopie.Anmerkung(), quelle.Anmerkung());
    EXPECT_EQ(kopie.Beschreibung(), quelle.Beschreibung());
    EXPECT_EQ(kopie.Bezeichnung(), quelle.Bezeichnung());
    EXPECT_EQ(kopie.DruckHist(), quelle.DruckHist());
    EXPECT_EQ(kopie.Einheit(), 3);
    EXPECT_TRUE(kopie.Zeigen());
    EXPECT_EQ(kopie.Statistikgruppe(), 4u);
    EXPECT_EQ(kopie.Lieferant(), quelle.Lieferant());
    // Priced from the copied inputs: 20 less 15 percent is 17, plus 7 percent is 18.19.
    EXPECT_DOUBLE_EQ(kopie.GesamtpreisBruttoRabattiert, 18.19);
    EXPECT_DOUBLE_EQ(kopie.GesamtEK, 8.5);
    EXPECT_TRUE(kopie.Geaendert());

    // A line whose price inputs all keep their defaults is never priced.
    auto leer = std::make_shared<PositionsKlasse>(*ziel);
    PositionsKlasse leereKopie(*ziel, *leer);
    // Class 0 would show 19 here if the copy had been priced.
    EXPECT_EQ(leereKopie.Steuersatz, 0);
    EXPECT_EQ(leereKopie.GesamtpreisBrutto, 0);
}

}  // namespace
}  // namespace merix
