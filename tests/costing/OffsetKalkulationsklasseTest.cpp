/*
 * Checks the offset costing against figures that can be worked out by hand: pages per sheet,
 * sheets, plates, hours, ink, paper and price, then degenerate inputs and the XML form. The
 * fixture fills a test database with basic stock and two inks; a test stores its press through
 * PresseAnlegen and hands the key to the costing, so the rows have to exist before their keys are
 * set. Price methods take a flag: true asks for the cost without margin, false for the price with
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "Kalkulationsdaten.h"
#include "costing/Kalkulationsarten.h"
#include "costing/OffsetKalkulationsklasse.h"
#include "platform/SQLiteDatabase.h"
#include "records/Offsetklasse.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

// A table row sets the leading fields and the rest keep these defaults, so {true, 8} still prints
// 6000 an hour. The initialisers go by position, which ties the field order to the tables below.
struct Pressendaten {
    bool wendung = false;
    qint64 farbwerke = 4;
    qint64 stabilitaet = 100000;
    qint64 drucke = 6000;
    qint64 ruestzeit = 30;
    qint64 plattenruestzeit = 6;
};

// Returns the key under which the press was saved. The check is EXPECT_TRUE because GoogleTest's
// ASSERT macros return without a value and don't compile here. One plate costs 9 + 1 = 10, the
// basis of the plate checks.
quint32 PresseAnlegen(const Pressendaten& daten) {
    Offsetklasse presse(0, nullptr);
    presse.SetName(QStringLiteral("Bogenoffset"));
    presse.SetWendung(daten.wendung);
    presse.SetFarbwerke(daten.farbwerke);
    presse.SetAuflagenstabilitaet(daten.stabilitaet);
    presse.SetDruckeProStunde(daten.drucke);
    presse.SetRuestzeit(daten.ruestzeit);
    presse.SetPlattenruestzeit(daten.plattenruestzeit);
    presse.SetPlattenpreis(9);
    presse.SetPlattenzusatzkosten(1);
    presse.SetStundenpreis(80);
    presse.SetEinrichtungspauschale(25);
    EXPECT_TRUE(presse.SaveToDatabase());
    return quint32(presse.ID);
}

// Ink 1: 1000 g for 30, 2 g/m² at full coverage. Ink 2 has no content.
void FarbenAnlegen(SQLiteDatabase& db) {
    // A failed ASSERT returns from this helper alone, but as a fatal failure during SetUp it also
    // keeps GoogleTest from running the test body.
    ASSERT_TRUE(db.SQLExecute(
        QStringLiteral("Insert into OffsetFarben (OFID,OFName,OFMenge,OFPreis,OFReichweite) values "
                       "(1,'Cyan',1000,30,2),(2,'Leer',0,30,2)")));
    ASSERT_TRUE(db.Commit());
}

// Fills the first anzahl slots of a side (0 Schöndruck, 1 Widerdruck) and clears the rest, so a
// second call replaces the first. The arrays are written directly, so Berechnungsaenderung has to
// tell the costing afterwards.
void Farben(OffsetKalkulationsklasse& k, int seite, int anzahl, qint64 id = 1,
            qint64 deckung = 50) {
    for (int slot = 0; slot < OffsetKalkulationsklasse::kSlots; ++slot) {
        k.DruckfarbenIDs[size_t(seite)][size_t(slot)] = slot < anzahl ? id : 0;
        k.Druckfarbdeckung[size_t(seite)][size_t(slot)] = slot < anzahl ? deckung : 0;
    }
    k.Berechnungsaenderung();
}

class OffsetKalkulationsklasseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::Kalkulationsbestand(mDb.Db());
        FarbenAnlegen(mDb.Db());
    }
    test::Testdatenbank mDb;
};

TEST_F(OffsetKalkulationsklasseTest, LaysOutSheetsPlatesAndHours) {
    // Paper 320 × 450 with 5 mm marks; piece 105 × 148 with 2 mm bleed.
    OffsetKalkulationsklasse layout;
    layout.SetPapierID(1);
    layout.SetMarkenzugabe(5);
    layout.SetEndbreite(105);
    layout.SetEndhoehe(148);
    layout.SetBeschnittzugabe(2);
    Farben(layout, 0, 4);
    // Taking marks and bleed on every edge, 310 × 440 mm remain for a piece of 109 × 152 mm.
    // Upright it fits 2 × 2 times, turned 2 × 4 = 8 times, and the larger count is used. Inks on
    // the back double it to 16.
    EXPECT_EQ(layout.Autonutzen(), 8);
    Farben(layout, 1, 4);
    EXPECT_EQ(layout.Autonutzen(), 16);

    // The ratio of pages to pages per sheet isn't rounded before the run is applied: 12 / 8 × 100
    // = 150, where rounding up first would give 200.
    const struct {
        qint64 umfang, seitenProBlatt, auflage, blaetter;
    } bogen[] = {{12, 8, 100, 150}, {4, 16, 1000, 250}, {12, 8, 1000, 1500}};
    for (const auto& fall : bogen) {
        OffsetKalkulationsklasse k;
        k.SetUmfang(fall.umfang);
        k.SetSeitenProBlatt(fall.seitenProBlatt);
        k.SetAuflage(fall.auflage);
        EXPECT_EQ(k.Blattzahl(), fall.blaetter) << fall.umfang << "/" << fall.seitenProBlatt;
    }

    // All rows print 12 / 8 × 1000 = 1500 sheets, but plates are made for whole forms, so 1.5
    // counts as 2. First row: 2 × (4 + 4) = 16 plates; 30 min and 16 × 6 min of set-up make 2.1 h,
    // and two passes at 6000 an hour add 0.5 h. With Wendung and eight units one pass is enough,
    // hence 2.35.
    const struct {
        Pressendaten presse;
        int schoen, wider;
        qint64 platten;
        double stunden;
    } pressen[] = {
        {{}, 4, 4, 16, 2.6},
        {{true, 8}, 4, 4, 16, 2.35},
        {{false, 4, 100000, 6000, 0, 0}, 5, 0, 10, 0.5},  // two passes
        {{false, 4, 50, 6000, 0, 0}, 4, 0, 24, 0.25},     // three plate sets
    };
    // The last two rows have no set-up time. Five inks on four units need two passes, 3000 / 6000
    // = 0.5 h, but still one plate per ink and form, 10. Three plate sets give 4 × 2 × 3 = 24
    // plates and leave the time at 1500 / 6000 = 0.25 h.
    for (const auto& fall : pressen) {
        OffsetKalkulationsklasse k;
        k.SetMaschinenID(PresseAnlegen(fall.presse));
        k.SetUmfang(12);
        k.SetSeitenProBlatt(8);
        k.SetAuflage(1000);
        Farben(k, 0, fall.schoen);
        Farben(k, 1, fall.wider);
        EXPECT_EQ(k.Plattenzahl(), fall.platten) << fall.schoen << "/" << fall.wider;
        EXPECT_NEAR(k.Stunden(), fall.stunden, 1e-12) << fall.schoen << "/" << fall.wider;
        EXPECT_DOUBLE_EQ(k.Plattenkosten(true), 10.0 * double(fall.platten));
        EXPECT_DOUBLE_EQ(k.Zeitkosten(true), 80 * k.Stunden());
    }
}

TEST_F(OffsetKalkulationsklasseTest, PricesInkPaperAndTheSetUpFee) {
    OffsetKalkulationsklasse k;
    k.SetMaschinenID(PresseAnlegen({}));
    k.SetEndbreite(200);
    k.SetEndhoehe(250);
    k.SetUmfang(2);
    k.SetAuflage(1000);
    Farben(k, 0, 1);
    // Two pages of 0.2 × 0.25 m, 1000 times, are 100 m². At 50 % coverage and 2 g/m² they take 100
    // g, which costs 3.00 at 30 per 1000 g; the margin of 35 % makes it 4.05.
    EXPECT_DOUBLE_EQ(k.QuadratmeterDruck(), 100);
    EXPECT_DOUBLE_EQ(k.Farbkosten(true), 3.0);
    EXPECT_DOUBLE_EQ(k.Farbkosten(false), 4.05);
    // With an ink on the back each side is charged on half the area.
    Farben(k, 1, 1);
    EXPECT_DOUBLE_EQ(k.Farbkosten(true), 3.0);

    // 260 sheets on paper sold in packs of 250 at 50.
    OffsetKalkulationsklasse papier;
    papier.SetPapierID(1);
    papier.SetAuflage(260);
    // One sheet costs 50 / 250 = 0.20. With Vollpack set, 260 sheets are charged as two full
    // packs, 100; without it as the sheets used, 52.
    EXPECT_DOUBLE_EQ(papier.Papierkosten(true), 500 * 0.2);
    papier.Papier->Vollpack = false;
    EXPECT_DOUBLE_EQ(papier.Papierkosten(true), 260 * 0.2);

    // No paper is set, so three parts make up the cost. The set-up fee of 25 is added after the
    // margin and is not marked up; the figure without margin leaves it out.
    const double ohne = k.Plattenkosten(true) + k.Zeitkosten(true) + k.Farbkosten(true);
    EXPECT_DOUBLE_EQ(k.Gesamtpreis(true), ohne);
    EXPECT_DOUBLE_EQ(k.Gesamtpreis(false), 25 + ohne * 1.35);
    EXPECT_DOUBLE_EQ(k.Einzelpreis(true), ohne / 1000);
}

// The ink is charged by its consumption with its decimals: 1,5 g/m² costs
// half as much again as 1 g/m².
TEST_F(OffsetKalkulationsklasseTest, ChargesTheInksConsumptionWithItsDecimals) {
    const struct {
        const char* verbrauch;
        double kosten;
    } faelle[] = {{"2", 3.0}, {"1.5", 2.25}, {"1", 1.5}, {"1.25", 1.875}, {"0.8", 1.2}};
    qint64 id = 10;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.verbrauch);
        ASSERT_TRUE(mDb.Db().SQLExecute(
            QStringLiteral("Insert into OffsetFarben (OFID,OFName,OFMenge,OFPreis,OFReichweite) "
                           "values (?,'Cyan',1000,30,%1)")
                .arg(QLatin1String(fall.verbrauch)),
            {++id}));
        ASSERT_TRUE(mDb.Db().Commit());
        OffsetKalkulationsklasse k;
        k.SetEndbreite(200);
        k.SetEndhoehe(250);
        k.SetUmfang(2);
        k.SetAuflage(1000);
        Farben(k, 0, 1, id);
        EXPECT_DOUBLE_EQ(k.Farbkosten(true), fall.kosten);
    }
}

TEST_F(OffsetKalkulationsklasseTest, DegenerateInputsGiveFiniteFigures) {
    // Each row changes one figure of an ordinary job. Ink 2 has a content of 0, which can't serve
    // as a divisor, and ink 99 has no row in the table.
    const struct {
        const char* fall;
        Pressendaten presse;
        qint64 umfang, seitenProBlatt, auflage;
        double endbreite;
        qint64 farbe, deckung;
    } faelle[] = {
        {"run of 0", {}, 4, 8, 0, 210, 1, 50},
        {"plate stability 0", {false, 4, 0}, 4, 8, 100, 210, 1, 50},
        {"no inking units", {false, 0}, 4, 8, 100, 210, 1, 50},
        {"ink without content", {}, 4, 8, 100, 210, 2, 50},
        {"deleted ink", {}, 4, 8, 100, 210, 99, 50},
        {"coverage 0", {}, 4, 8, 100, 210, 1, 0},
        {"no pages", {}, 0, 8, 100, 210, 1, 50},
        {"piece under 1 mm", {}, 4, 8, 100, 0.5, 1, 50},
        {"no hourly output", {false, 4, 100000, 0}, 4, 8, 100, 210, 1, 50},
    };
    for (const auto& fall : faelle) {
        OffsetKalkulationsklasse k;
        k.SetMaschinenID(PresseAnlegen(fall.presse));
        k.SetPapierID(1);
        k.SetUmfang(fall.umfang);
        k.SetSeitenProBlatt(fall.seitenProBlatt);
        k.SetAuflage(fall.auflage);
        k.SetEndbreite(fall.endbreite);
        Farben(k, 0, 4, fall.farbe, fall.deckung);
        Farben(k, 1, 4, fall.farbe, fall.deckung);
        // A press without a speed gives no time, so no price, and says so.
        const bool ohnePreis = !k.Preishindernis().isEmpty();
        // Comparing the two char pointers directly would compare addresses, not text.
        EXPECT_EQ(ohnePreis, std::string_view(fall.fall) == "no hourly output") << fall.fall;
        for (const bool ohneMarge : {true, false}) {
            for (const double wert :
                 {k.Farbkosten(ohneMarge), k.Plattenkosten(ohneMarge), k.Papierkosten(ohneMarge),
                  double(k.Plattenzahl()), double(k.Autonutzen())})
                EXPECT_TRUE(std::isfinite(wert)) << fall.fall;
            // These four depend on the machine time, so they are the figures that stop being
            // finite when the press has no speed.
            for (const double wert : {k.Zeitkosten(ohneMarge), k.Gesamtpreis(ohneMarge),
                                      k.Einzelpreis(ohneMarge), k.Stunden()})
                EXPECT_EQ(std::isfinite(wert), !ohnePreis) << fall.fall;
        }
        EXPECT_GE(k.Autonutzen(), 1) << fall.fall;
    }
    // A press with plates of no stated life makes one set; no inking units
    // mean one pass per printed side.
    OffsetKalkulationsklasse k;
    k.SetMaschinenID(PresseAnlegen({false, 0, 0, 6000, 0, 0}));
    k.SetAuflage(6000);
    Farben(k, 0, 4);
    Farben(k, 1, 4);
    // 4 + 4 inks in one set give 8 plates; two passes of 6000 sheets at 6000 an hour take 2 h.
    EXPECT_EQ(k.Plattenzahl(), 8);
    EXPECT_DOUBLE_EQ(k.Stunden(), 2);

    // Without press and paper nothing is dereferenced.
    OffsetKalkulationsklasse leer;
    Farben(leer, 0, 1);
    EXPECT_DOUBLE_EQ(leer.Gesamtpreis(false), leer.Farbkosten(false));
    EXPECT_EQ(leer.Beschreibung(), QString());
    EXPECT_EQ(leer.Maschinenname(), QString());
}

TEST_F(OffsetKalkulationsklasseTest, XmlFormRoundTripsBitForBit) {
    OffsetKalkulationsklasse k;
    k.SetMaschinenID(PresseAnlegen({}));
    k.SetPapierID(1);
    k.SetAuflage(1234);
    k.SetUmfang(12);
    k.SetSeitenProBlatt(8);
    k.SetEndbreite(148.5);
    // This sum and the 1.0 / 3 below need up to 17 significant digits to read back as the same
    // double. Text rounded to fewer would fail the exact comparisons further down.
    k.SetEndhoehe(0.1 + 0.2);
    k.SetBeschnittzugabe(3);
    k.SetMarkenzugabe(1.0 / 3);
    k.SetMarge(27.5);
    k.SetEPverwenden(false);
    k.Autonutzenverwenden = false;
    k.Bezeichnung = QStringLiteral("Broschüre");
    k.Nutzenberechnung = QStringLiteral("frei");
    // Ink 1 lands in front slots 0, 3 and 6, ink 2 in back slot 7, hence the counts 3 and 1 later.
    // Every slot and side has its own coverage, so a mix-up would show.
    for (int slot = 0; slot < 8; ++slot) {
        k.DruckfarbenIDs[0][size_t(slot)] = slot % 3 == 0 ? 1 : 0;
        k.DruckfarbenIDs[1][size_t(slot)] = slot == 7 ? 2 : 0;
        k.Druckfarbdeckung[0][size_t(slot)] = 10 + slot;
        k.Druckfarbdeckung[1][size_t(slot)] = 40 + slot;
    }
    k.Berechnungsaenderung();

    const XmlDocument dokument = k.XML();
    const XmlNode wurzel = dokument.DocumentElement();
    EXPECT_EQ(wurzel.AttributeCount(), 12);
    int druckfarben = 0;
    for (qint64 i = 0; i < wurzel.ChildCount(); ++i)
        if (wurzel.Child(i).Name() == QLatin1String("Druckfarbe")) ++druckfarben;
    EXPECT_EQ(druckfarben, 8);

    OffsetKalkulationsklasse z(dokument.ToString());
    EXPECT_EQ(z.Auflage(), 1234);
    EXPECT_EQ(z.Endhoehe(), k.Endhoehe());
    EXPECT_EQ(z.Markenzugabe(), k.Markenzugabe());
    EXPECT_EQ(z.DruckfarbenIDs, k.DruckfarbenIDs);
    EXPECT_EQ(z.Druckfarbdeckung, k.Druckfarbdeckung);
    EXPECT_EQ(z.Bezeichnung, k.Bezeichnung);
    EXPECT_EQ(z.Nutzenberechnung, k.Nutzenberechnung);
    EXPECT_FALSE(z.EPverwenden());
    EXPECT_FALSE(z.Autonutzenverwenden);
    EXPECT_EQ(z.Schoendruck(), 3);
    EXPECT_EQ(z.Widerdruck(), 1);
    for (const bool ohneMarge : {true, false})
        EXPECT_EQ(z.Einzelpreis(ohneMarge), k.Einzelpreis(ohneMarge));
    EXPECT_EQ(z.Beschreibung(), k.Beschreibung());
    // Ink 1 fills three slots but is named once.
    EXPECT_TRUE(z.Beschreibung().endsWith(QStringLiteral(" (Cyan, Leer)")))
        << z.Beschreibung().toStdString();
    EXPECT_EQ(z.XML().ToString(), dokument.ToString());

    // Found by its root in any letter case.
    KalkulationsmodelleRegistrieren();
    const auto gefunden = KalkulationAusXml(dokument.ToString().replace(
        QStringLiteral("OffsetKalkulation"), QStringLiteral("OFFSETKALKULATION")));
    ASSERT_NE(gefunden, nullptr);
    EXPECT_EQ(gefunden->Einzelpreis(false), k.Einzelpreis(false));
}

TEST_F(OffsetKalkulationsklasseTest, ReadsOnlyItsOwnRootAndSlots) {
    OffsetKalkulationsklasse k(
        QStringLiteral("<offsetkalkulation Auflage='1500.7' SeitenProBlatt='-3' EPverwenden='JA'>"
                       "<Druckfarbe Nummer='3' SchoenID='1' Schoendeckung='30'/>"
                       "<Druckfarbe Nummer='9' SchoenID='1' Schoendeckung='30'/>"
                       "<Druckfarbe Nummer='-1' WiderID='1' Widerdeckung='30'/>"
                       "</offsetkalkulation>"));
    // The fraction is cut, not rounded, and a negative page count becomes 1. Slots 9 and -1 are
    // ignored, which leaves slot 3 as the one ink read.
    EXPECT_EQ(k.Auflage(), 1500);
    EXPECT_EQ(k.SeitenProBlatt(), 1);
    EXPECT_TRUE(k.EPverwenden());
    EXPECT_EQ(k.Schoendruck(), 1);
    EXPECT_EQ(k.Widerdruck(), 0);
    EXPECT_EQ(k.DruckfarbenIDs[0][3], 1);

    // Declared before the costing that gets its address, so it is destroyed after it. The count is
    // taken after SetAuflage, so the one extra display comes from SetXML, even though the foreign
    // root changes nothing.
    test::Zaehlfenster fenster;
    OffsetKalkulationsklasse mitFenster(QString(), &fenster, nullptr);
    mitFenster.SetAuflage(77);
    const int vorher = fenster.Basisanzeigen;
    mitFenster.SetXML(XmlDocument(QStringLiteral("<IndigoKalkulation Auflage='5'/>")));
    EXPECT_EQ(mitFenster.Auflage(), 77);
    EXPECT_EQ(fenster.Basisanzeigen, vorher + 1);
}

}  // namespace
}  // namespace merix
