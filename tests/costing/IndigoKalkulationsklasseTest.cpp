/*
 * Prices jobs for the Indigo press against a small test database and compares impressions, ink,
 * paper and click costs, the written XML and the calls to a window. A costing takes press, paper
 * and inks from database rows, so a test changes the rows before it builds the costing. The ink
 * tables are plain members that tests fill directly, followed by Berechnungsaenderung so that the
 * figures match the new inks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Kalkulationsdaten.h"
#include "costing/IndigoKalkulationsklasse.h"
#include "platform/SQLiteDatabase.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

// 250 sheets: 500 copies of one page, two to a sheet.
QString Pressenauftrag(const QString& farben = QString()) {
    return QStringLiteral(
               "<IndigoKalkulation Auflage='500' Maschine='1' Umfang='1' "
               "SeitenProBlatt='2'>%1</IndigoKalkulation>")
        .arg(farben);
}

// Gives the first anzahl of four ink units ink 1 and sets the others to 0, so a call with fewer
// inks leaves none of an earlier one behind. Side 0 counts for Schoendruck, side 1 for Widerdruck.
// The tables need at least four columns, as the press of the test data has.
void FarbenSetzen(IndigoKalkulationsklasse& kalkulation, int seite, int anzahl) {
    for (int werk = 0; werk < 4; ++werk) {
        kalkulation.DruckfarbenIDs[seite][werk] = werk < anzahl ? 1 : 0;
        kalkulation.Druckfarbdeckung[seite][werk] = 10;
    }
}

TEST(IndigoKalkulationsklasse, CountsImpressionsOncePerPrintedSide) {
    test::Testdatenbank db;
    test::Kalkulationsbestand(db.Db());
    // The three counters hold the impressions of sides with one, two and four inks, each being
    // sheets times inks. For 4/1 the front adds 250 × 4 = 1000 to the last and the back 250 × 1 =
    // 250 to the first; a side without ink adds nothing.
    const struct {
        int schoen, wider;
        std::array<qint64, 3> impressions;
    } faelle[] = {
        {4, 4, {0, 0, 2000}}, {4, 1, {250, 0, 1000}}, {2, 0, {0, 500, 0}}, {0, 0, {0, 0, 0}}};
    for (const auto& fall : faelle) {
        IndigoKalkulationsklasse kalkulation(Pressenauftrag());
        FarbenSetzen(kalkulation, 0, fall.schoen);
        FarbenSetzen(kalkulation, 1, fall.wider);
        kalkulation.Berechnungsaenderung();
        EXPECT_EQ(kalkulation.Blattzahl(), 250);
        EXPECT_EQ(kalkulation.Impressions, fall.impressions) << fall.schoen << "/" << fall.wider;
        EXPECT_EQ(kalkulation.Schoendruck(), fall.schoen);
        EXPECT_EQ(kalkulation.Widerdruck(), fall.wider);
    }
}

TEST(IndigoKalkulationsklasse, PricesInksPaperInWholePacksAndTheTier) {
    test::Testdatenbank db;
    test::Kalkulationsbestand(db.Db());
    // Packs of 100 sheets at 100 each, sold whole: 250 sheets need three packs and cost 300, not
    // 250.
    ASSERT_TRUE(db.Db().SQLExecute(
        QStringLiteral("Update Papiere set PapMenge=100, PapPreis=100, PapVollpack=1")));
    IndigoKalkulationsklasse kalkulation(Pressenauftrag());
    kalkulation.SetPapierID(1);
    FarbenSetzen(kalkulation, 0, 1);
    kalkulation.Berechnungsaenderung();

    // The ink is good for 500 full prints, and a coverage of 10 percent stretches that to 5000
    // sheets, so its price of 100 spread over them gives 5 for 250 sheets.
    EXPECT_DOUBLE_EQ(kalkulation.Farbkosten(true), 5) << "100 / 5000 × 250";
    EXPECT_DOUBLE_EQ(kalkulation.Papierkosten(true), 300) << "250 sheets charged as 300";
    // The test data holds 0.05 in IndImpression00 and 0.04 in IndImpression03. Tier 0 therefore
    // gives 12.5 for 250 impressions; tier 7 is priced like tier 3 at 10, and tier -2 like tier 0.
    EXPECT_DOUBLE_EQ(kalkulation.Gesamtimpressionpreis(true), 250 * 0.05);
    // A tier the press has no column for is priced as the nearest one.
    kalkulation.Stufe = 7;
    EXPECT_DOUBLE_EQ(kalkulation.Gesamtimpressionpreis(true), 250 * 0.04);
    kalkulation.Stufe = -2;
    EXPECT_DOUBLE_EQ(kalkulation.Gesamtimpressionpreis(true), 250 * 0.05);
    EXPECT_EQ(kalkulation.Maschinenname(), QStringLiteral("Presse 2"));
}

TEST(IndigoKalkulationsklasse, RecalculatesOnceForARepeatedValue) {
    test::Testdatenbank db;
    test::Kalkulationsbestand(db.Db());
    auto presse = std::make_shared<Indigoklasse>(1);
    test::Zaehlfenster fenster;
    IndigoKalkulationsklasse kalkulation(Pressenauftrag(), &fenster, presse);
    // The costing needs the window when it is built and the window needs the costing, so this
    // pointer can be set only now. Until then the window's Geometrieberechnung counts calls
    // without touching a model.
    fenster.Modell = &kalkulation;
    EXPECT_EQ(kalkulation.Maschine(), presse);

    const int vorher = fenster.Basisanzeigen;
    kalkulation.SetAuflage(1000);
    kalkulation.SetAuflage(1000);
    EXPECT_EQ(fenster.Basisanzeigen, vorher + 1);
    kalkulation.SetAuflage(500);

    FarbenSetzen(kalkulation, 0, 1);
    kalkulation.Berechnungsaenderung();
    EXPECT_EQ(kalkulation.Impressions, (std::array<qint64, 3>{250, 0, 0}));
    FarbenSetzen(kalkulation, 0, 4);
    kalkulation.Berechnungsaenderung();
    // The counts are built anew and not added up: the 250 of the single ink have left the first
    // counter.
    EXPECT_EQ(kalkulation.Impressions, (std::array<qint64, 3>{0, 0, 1000}));

    const int aktualisiert = fenster.Aktualisierungen;
    kalkulation.SetEndhoehe(148);
    EXPECT_EQ(fenster.Aktualisierungen, aktualisiert + 1);
}

TEST(IndigoKalkulationsklasse, WritesAndReadsItsInksAndKeepsTheTablesWide) {
    test::Testdatenbank db;
    test::Kalkulationsbestand(db.Db());
    IndigoKalkulationsklasse erste(Pressenauftrag());
    erste.Nutzenberechnung = QStringLiteral("2 Nutzen");
    erste.Stufe = 2;
    // The sum is not exactly 0.8 in binary, so the exact comparison after reading back fails if
    // the XML rounds the margin to a few digits.
    erste.SetMarge(0.1 + 0.7);
    FarbenSetzen(erste, 0, 4);
    erste.DruckfarbenIDs[1][2] = 1;
    erste.Druckfarbdeckung[1][2] = 35;
    erste.Berechnungsaenderung();
    const QString text = erste.XML().ToString();

    IndigoKalkulationsklasse zweite(text);
    EXPECT_EQ(zweite.XML().ToString(), text);
    EXPECT_EQ(zweite.Marge(), 0.1 + 0.7);
    EXPECT_EQ(zweite.Stufe, 2);
    // The press has four ink units, but the root written by the first costing has six children, so
    // the tables read back are wider than the press; the two extra columns stay 0.
    ASSERT_EQ(zweite.DruckfarbenIDs[0].size(), 6u) << "one column per child of the root";
    EXPECT_EQ(zweite.DruckfarbenIDs[0], (std::vector<qint64>{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(zweite.DruckfarbenIDs[1], (std::vector<qint64>{0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(zweite.Druckfarbdeckung[1][2], 35);
    EXPECT_EQ(zweite.Schoendruck(), 4);
    EXPECT_EQ(zweite.Widerdruck(), 1);

    // An ink unit outside the tables names nothing here.
    const QString mitFremden =
        Pressenauftrag(QStringLiteral("<Druckfarbe Nummer='1' SchoenID='1' Schoendeckung='20'/>"
                                      "<Druckfarbe Nummer='9' SchoenID='5' Schoendeckung='50'/>"
                                      "<Druckfarbe Nummer='-1' SchoenID='5' Schoendeckung='50'/>"));
    IndigoKalkulationsklasse dritte(mitFremden);
    // Three children and four ink units give four columns, so the larger of the two counts sets
    // the width. Nummer is the column itself, counted from 0: 1 fills the second, while 9 and -1
    // lie outside and are dropped.
    EXPECT_EQ(dritte.DruckfarbenIDs[0], (std::vector<qint64>{0, 1, 0, 0}));
    EXPECT_EQ(dritte.Druckfarbdeckung[0], (std::vector<qint64>{0, 20, 0, 0}));

    // A stored costing with fewer children than the press has ink units
    // still costs and writes all of them.
    db.Db().SQLExecute(QStringLiteral("Update Indigo set IndFarbwerke=7"));
    // The opposite case: one stored ink against seven units, so here the press sets the width. The
    // added units are empty and leave the ink cost at 5.
    IndigoKalkulationsklasse breiter(
        Pressenauftrag(QStringLiteral("<Druckfarbe Nummer='0' SchoenID='1' Schoendeckung='10'/>")));
    EXPECT_EQ(breiter.DruckfarbenIDs[1].size(), 7u);
    EXPECT_EQ(breiter.XML().DocumentElement().ChildCount(), 1 + 7) << "Bezeichnung and the inks";
    EXPECT_DOUBLE_EQ(breiter.Farbkosten(true), 5);

    // A row from a restore or transfer file with an absurd count stays
    // within what the column can hold instead of sizing the tables by it.
    db.Db().SQLExecute(QStringLiteral("Update Indigo set IndFarbwerke=1000000000"));
    IndigoKalkulationsklasse riesig(Pressenauftrag());
    EXPECT_EQ(riesig.DruckfarbenIDs[0].size(), 32767u);
}

TEST(IndigoKalkulationsklasse, GivesFiniteFiguresWhereTheJobDividesByZero) {
    test::Testdatenbank db;
    test::Kalkulationsbestand(db.Db());
    // With a yield of 0 the price per print would be a division by zero, and the infinity would
    // carry on into each total that includes the ink.
    ASSERT_TRUE(db.Db().SQLExecute(QStringLiteral("Update Indigofarben set ifVolldrucke=0")));
    const char* faelle[] = {"Umfang='0' SeitenProBlatt='4'", "Auflage='0'",
                            "Endbreite='0' Beschnittzugabe='0.2'", "Maschine='0' Papier='0'",
                            "Maschine='99' Papier='99'"};
    for (const char* fall : faelle) {
        SCOPED_TRACE(fall);
        IndigoKalkulationsklasse kalkulation(
            QStringLiteral("<IndigoKalkulation Auflage='500' Maschine='1' Papier='1' Umfang='1' "
                           "SeitenProBlatt='2' %1><Druckfarbe Nummer='0' SchoenID='1' "
                           "Schoendeckung='10'/></IndigoKalkulation>")
                .arg(QString::fromUtf8(fall)));
        EXPECT_EQ(kalkulation.Farbkosten(true), 0) << "an ink that yields nothing costs nothing";
        for (const bool ohneMarge : {false, true}) {
            EXPECT_TRUE(std::isfinite(kalkulation.Gesamtpreis(ohneMarge)));
            EXPECT_TRUE(std::isfinite(kalkulation.Einzelpreis(ohneMarge)));
        }
        // A press deleted since has no speed: its hours are unknown, and
        // cost nothing at its hourly price of 0.
        EXPECT_TRUE(std::isfinite(kalkulation.Stunden()) || kalkulation.Stundenleistung() == 0);
        EXPECT_TRUE(kalkulation.Preishindernis().isEmpty());
        // Autonutzen may become SeitenProBlatt, by which the sheet count is divided, so even a job
        // without usable sizes has to answer at least 1.
        EXPECT_GE(kalkulation.Autonutzen(), 1);
        EXPECT_EQ(kalkulation.Beschreibung().isEmpty(), kalkulation.Papier == nullptr);
        EXPECT_FALSE(kalkulation.XML().ToString().isEmpty());
    }
}

}  // namespace
}  // namespace merix
