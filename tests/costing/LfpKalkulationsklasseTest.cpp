/*
 * Checks the large-format costing, which prices a job from a printer, a paper and a table of ink
 * coverages with one row per side and one column per ink. The layout comes first: it yields the
 * pieces per row or sheet and the length fed, from which running metres, hours and paper cost
 * follow, while ink and click cost follow from the printed area. A counting window stands in for
 * the real one and shows which setters ask for a redraw and which for a new layout. The order of
 * calls matters, because setting a printer or switching the coverage mode rewrites the coverage
 * table.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Kalkulationsdaten.h"
#include "costing/Kalkulationsarten.h"
#include "costing/LfpKalkulationsklasse.h"
#include "platform/SQLiteDatabase.h"
#include "preferences/Prefs.h"
#include "records/LFPklasse.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

constexpr quint32 kDrucker = 1;
constexpr quint32 kBogen = 1;  // 320 × 450, packs of 250 at 50
constexpr quint32 kRolle = 2;  // 1000 mm wide, 30 m at 90

using Zeile = std::vector<qint64>;

// Gives each test its own database, filled before the test body runs. Costings look up printers
// and papers there by key, without being handed the database.
class LfpKalkulationsklasseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::Kalkulationsbestand(mDb.Db());
        test::Grossformatbestand(mDb.Db());
    }

    // A costing as its window makes it, for the stored printer.
    std::unique_ptr<LfpKalkulationsklasse> ImFenster(test::Zaehlfenster& fenster) {
        // The tests leave fenster.Modell unset. A geometry step therefore raises its counter but
        // does not carry the new count into the costing, which keeps the two counters apart.
        return std::make_unique<LfpKalkulationsklasse>(
            QString(), &fenster, std::make_shared<LFPklasse>(kDrucker, nullptr));
    }

    test::Testdatenbank mDb;
};

TEST_F(LfpKalkulationsklasseTest, ANewCostingTakesItsDefaultsAndThePresetCoverage) {
    test::Zaehlfenster fenster;
    const auto k = ImFenster(fenster);
    EXPECT_EQ(k->Auflage(), 1);
    EXPECT_EQ(k->Umfang(), 1);
    EXPECT_EQ(k->SeitenProBlatt(), 1);
    EXPECT_EQ(k->Endbreite(), 210);
    EXPECT_EQ(k->Endhoehe(), 297);
    EXPECT_EQ(k->Marge(), 35);
    EXPECT_TRUE(k->EPverwenden());
    EXPECT_TRUE(k->Autonutzenverwenden());
    EXPECT_FALSE(k->Einzelfarbdeckungen());
    EXPECT_FALSE(k->Widerdruck());
    EXPECT_EQ(k->Bezeichnung, QStringLiteral("Großformatdruck"));
    EXPECT_EQ(k->Maschinenname(), QStringLiteral("Rollen 160"));
    // Two sides with two inks each, all at the preset of 10 %. The reverse has its row even though
    // the job is one-sided.
    EXPECT_EQ(k->Druckfarbdeckung,
              (LfpKalkulationsklasse::Deckungstabelle{Zeile{10, 10}, Zeile{10, 10}}));
    EXPECT_DOUBLE_EQ(k->Margenfaktor(), 1.35);
    // The window hears of its costing once, when the costing is ready.
    EXPECT_EQ(fenster.Basisanzeigen, 1);
    EXPECT_EQ(fenster.Geometrieberechnungen, 0);

    // The preset is read when a costing is made, so a second costing is needed to see the 25.
    Prefs::PrefSetInteger(QStringLiteral("StandardFarbdeckungLfP"), true, false, 25);
    test::Zaehlfenster zweites;
    EXPECT_EQ(ImFenster(zweites)->Druckfarbdeckung[1], (Zeile{25, 25}));
}

TEST_F(LfpKalkulationsklasseTest, LaysOutPagesAcrossTheRollAndOnSheets) {
    const struct {
        const char* fall;
        quint32 papier;
        double papierbreite, endbreite, endhoehe, beschnitt;
        bool widerdruck;
        qint64 nutzen;
        double endlos;
    } faelle[] = {
        // usable 990, piece 216 × 303: 4 upright, 3 turned; 100 + 303 + 50
        {"roll", kRolle, 1000, 210, 297, 3, false, 4, 453},
        {"roll, two-sided", kRolle, 1000, 210, 297, 3, true, 8, 453},
        // usable 600: 2 either way, the longer side goes across
        {"roll, tie", kRolle, 610, 250, 280, 0, false, 2, 400},
        // 0 either way: the equal-count rule
        {"roll, too wide", kRolle, 610, 700, 800, 0, false, 1, 850},
        // fractions are cut before the division: 990 ÷ 215
        {"roll, fractions", kRolle, 1000.9, 209.5, 297, 3, false, 4, 453},
        {"roll, piece under 1 mm", kRolle, 1000, 0.5, 0.4, 0, false, 1, 150.4},
        // usable 310 × 440: upright 2 × 2, turned 2 × 4; the sheet runs
        // through short side first
        {"sheet", kBogen, 320, 105, 148, 0, false, 8, 320},
        {"sheet, piece under 1 mm", kBogen, 320, 0.5, 148, 0, false, 1, 320},
        {"no paper", 0, 0, 105, 148, 0, true, 1, 77},
    };
    for (const auto& fall : faelle) {
        LfpKalkulationsklasse k;
        k.SetMaschinenID(kDrucker);
        k.SetPapierID(fall.papier);
        // Changing the loaded paper lets one stored roll serve for several widths; the row in the
        // database keeps its 1000 mm.
        if (k.Papier) k.Papier->Format->Breite = fall.papierbreite;
        k.SetEndbreite(fall.endbreite);
        k.SetEndhoehe(fall.endhoehe);
        k.SetBeschnittzugabe(fall.beschnitt);
        k.SetWiderdruck(fall.widerdruck);
        // A marker value. Autonutzen works out the count and also overwrites this length, so 77
        // survives just where there is no paper to lay out on.
        k.SetEndloslaenge(77);
        // The call has to come before Endloslaenge is read. A count that would be 0 is raised to
        // 1, and printing both sides doubles it on a paper. The lengths keep their fractions
        // although the counts do not: a piece of 0.5 × 0.4 needs 100 + 0.4 + 50 = 150.4.
        EXPECT_EQ(k.Autonutzen(), fall.nutzen) << fall.fall;
        EXPECT_DOUBLE_EQ(k.Endloslaenge(), fall.endlos) << fall.fall;
    }

    // 0 on a sheet becomes its length in the feed; anything else stays.
    const struct {
        // Paper 3 is 1000 × 700. If the printer takes 1000 across, the short side runs through and
        // the length is 700; at 900 the sheet has to be turned and the length is 1000. A width of
        // exactly 1000 still fits.
        quint32 papier;
        qint64 maxbreite;
        double wert, endlos;
    } laengen[] = {{3, 1600, 0, 700},    {3, 900, 0, 1000}, {3, 1000, 0, 700},
                   {kRolle, 1600, 0, 0}, {0, 1600, 0, 0},   {3, 1600, 5.5, 5.5}};
    ASSERT_TRUE(mDb.Db().SQLExecute(
        QStringLiteral("Insert into Papiere (PapID,PapName,PapBreite,PapHoehe,PapRolle) values "
                       "(3,'Bogen',1000,700,0)")));
    for (const auto& fall : laengen) {
        LfpKalkulationsklasse k;
        k.SetMaschinenID(kDrucker);
        // The width limit and the paper have to be in place before the length is set, since the
        // setter turns the 0 into a length right there.
        k.Maschine()->SetMaxbreite(fall.maxbreite);
        k.SetPapierID(fall.papier);
        k.SetEndloslaenge(fall.wert);
        EXPECT_EQ(k.Endloslaenge(), fall.endlos) << fall.papier << " " << fall.maxbreite;
    }
}

TEST_F(LfpKalkulationsklasseTest, CountsSheetsRunningMetresAndHours) {
    const struct {
        // Pages of all copies are added up before dividing: 3 pages × 5 copies ÷ 2 = 7.5 becomes 8
        // sheets. Rounding up per copy would give 2 × 5 = 10.
        qint64 umfang, seitenProBlatt, auflage, blaetter;
    } bogen[] = {{4, 8, 10, 5}, {3, 2, 5, 8}, {12, 8, 100, 150}, {1, 1, 130, 130}};
    for (const auto& fall : bogen) {
        LfpKalkulationsklasse k;
        k.SetUmfang(fall.umfang);
        k.SetSeitenProBlatt(fall.seitenProBlatt);
        k.SetAuflage(fall.auflage);
        EXPECT_EQ(k.Blattzahl(), fall.blaetter) << fall.umfang << "/" << fall.seitenProBlatt;
        EXPECT_EQ(k.Druckzahl(), fall.blaetter);
        k.SetWiderdruck(true);
        EXPECT_EQ(k.Druckzahl(), 2 * fall.blaetter);
    }

    LfpKalkulationsklasse k;
    k.SetMaschinenID(kDrucker);
    // 10 copies at 4 per row need 2.5 rows, so 3 are printed: 3 × 453 mm = 1.359 m. At 10 m an
    // hour that is 0.1359 hours.
    k.SetAuflage(10);
    k.SetSeitenProBlatt(4);
    k.SetEndloslaenge(453);
    k.SetBeschnittzugabe(5);
    k.SetQualitaet(QStringLiteral("Standard"));
    EXPECT_DOUBLE_EQ(k.LaufendeMeter(), 1.359);  // 3 rows
    EXPECT_DOUBLE_EQ(k.Stunden(), 0.1359);
    EXPECT_DOUBLE_EQ(k.Zeitkosten(true), 40 * 0.1359);
    // The area includes the trim of 5 mm on all four sides, 220 × 307 mm. The hem follows the
    // finished size instead: 10 pieces × 2 × (0.21 + 0.297) m.
    EXPECT_DOUBLE_EQ(k.Einzelquadratmeter(), 0.22 * 0.307);
    EXPECT_DOUBLE_EQ(k.Gesamtsaum(), 10.14);
    // Printing the reverse doubles the hours but halves the hem.
    k.SetWiderdruck(true);
    EXPECT_DOUBLE_EQ(k.Stunden(), 0.2718);
    EXPECT_DOUBLE_EQ(k.Gesamtsaum(), 5.07);
    // An unknown quality runs at the slowest rate; a printer without
    // qualities has no speed, so no hours.
    k.SetQualitaet(QStringLiteral("Turbo"));
    EXPECT_EQ(k.Stundenleistung(), 4);
    k.Maschine()->Qualitaetsstufen = {};
    EXPECT_EQ(k.Stundenleistung(), 0);
    // Dividing by a speed of 0 is reported as NaN, so callers have to test the speed before they
    // use the hours. A costing with no printer at all reports 0 hours instead.
    EXPECT_TRUE(std::isnan(k.Stunden()));
    // Rates in square metres per hour take the printed area.
    k.Maschine()->Qualitaetsstufen.SetValue(QStringLiteral("Entwurf"), 1);
    // The costing still asks for "Turbo", so the new rate of 1 applies as the slowest one. The
    // factor 2 comes from the reverse side.
    k.Maschine()->SetSchmalerDrucktSchneller(true);
    EXPECT_DOUBLE_EQ(k.Stunden(), 2 * k.Gesamtquadratmeter());
}

TEST_F(LfpKalkulationsklasseTest, PricesInkPaperAndTheSetUpFee) {
    // One ink at 0.1 a millilitre, 10 ml a square metre, 5 square metres.
    LfpKalkulationsklasse k;
    k.SetMaschinenID(kDrucker);
    // Leaves one ink, so the table below needs one column per side.
    k.Maschine()->Tinten.Remove(QStringLiteral("Schwarz"));
    k.SetEinzelfarbdeckungen(true);
    // Assigned after the mode is switched, because the switch would overwrite the values.
    k.Druckfarbdeckung = {Zeile{20}, Zeile{10}};
    k.SetEndbreite(1000);
    k.SetEndhoehe(1000);
    k.SetAuflage(5);
    EXPECT_DOUBLE_EQ(k.Gesamtquadratmeter(), 5);
    // 5 m² × 10 ml × 20 % = 10 ml, at 0.1 each. The reverse's 10 % does not count while the job is
    // one-sided.
    EXPECT_DOUBLE_EQ(k.Farbkosten(true), 1.0);
    EXPECT_DOUBLE_EQ(k.Farbkosten(false), 1.35);
    k.SetWiderdruck(true);
    // The printed area stays 5 m² and is shared by the sides, so the average of 20 % and 10 %
    // applies: 7.5 ml. The click price for the same 5 m² stays at 2 × 5 = 10.
    EXPECT_DOUBLE_EQ(k.Farbkosten(true), 0.75);
    EXPECT_DOUBLE_EQ(k.Klickkosten(true), 10);

    // 130 sheets from packs of 100 at 50: 200 sheets charged, the margin once.
    ASSERT_TRUE(mDb.Db().SQLExecute(QStringLiteral(
        "Insert into Papiere (PapID,PapName,PapPreis,PapMenge,PapVollpack,PapBreite,PapHoehe,"
        "PapRolle) values (3,'Karton',50,100,1,700,1000,0)")));
    LfpKalkulationsklasse papier;
    papier.SetPapierID(3);
    papier.SetAuflage(130);
    EXPECT_DOUBLE_EQ(papier.Papierkosten(true), 100.0);
    EXPECT_DOUBLE_EQ(papier.Papierkosten(false), 135.0);
    // Without whole packs the 130 sheets are charged at 0.50 each.
    papier.Papier->Vollpack = false;
    EXPECT_DOUBLE_EQ(papier.Papierkosten(true), 65.0);
    // A roll at 90 for 30 m costs 3 a running metre.
    papier.SetPapierID(kRolle);
    papier.SetEndloslaenge(500);
    EXPECT_DOUBLE_EQ(papier.Papierkosten(true), 3 * papier.LaufendeMeter());

    k.SetPapierID(kRolle);
    k.SetEndloslaenge(1150);
    const double ohne =
        k.Zeitkosten(true) + k.Papierkosten(true) + k.Farbkosten(true) + k.Klickkosten(true);
    // The cost total is the plain sum of the four parts. When selling, the fee of 20 is added
    // after the margin, so it is not marked up itself, and the unit price spreads it over the 5
    // copies.
    EXPECT_DOUBLE_EQ(k.Gesamtpreis(true), ohne);
    EXPECT_DOUBLE_EQ(k.Gesamtpreis(false), 20 + ohne * 1.35);
    EXPECT_DOUBLE_EQ(k.Einzelpreis(false), (20 + ohne * 1.35) / 5);
    // Switching this off drops the fee, and with a margin of 0 the selling price then equals the
    // cost.
    k.SetEPverwenden(false);
    k.SetMarge(0);
    EXPECT_DOUBLE_EQ(k.Gesamtpreis(false), ohne);
    EXPECT_EQ(k.Beschreibung(), QStringLiteral("1 Seiten 1.000,0 x 1.000,0 mm zweiseitig gedruckt "
                                               "auf 180 g/m² Plakatpapier"));
}

TEST_F(LfpKalkulationsklasseTest, SettersActOnChangesAndReshapeTheCoverages) {
    test::Zaehlfenster fenster;
    const auto k = ImFenster(fenster);
    // Runs one step and checks how far each counter moved, so the calls before it do not matter.
    const auto zaehlt = [&fenster](auto schritt, int anzeigen, int geometrien) {
        const int a = fenster.Basisanzeigen;
        const int g = fenster.Geometrieberechnungen;
        schritt();
        EXPECT_EQ(fenster.Basisanzeigen - a, anzeigen);
        EXPECT_EQ(fenster.Geometrieberechnungen - g, geometrien);
    };
    zaehlt([&] { k->SetAuflage(1); }, 0, 0);
    zaehlt([&] { k->SetAuflage(3); }, 1, 0);
    zaehlt([&] { k->SetPapierID(kRolle); }, 1, 0);
    const Papierklasse* gehalten = k->Papier.get();
    // Setting the same paper again still redraws, but it keeps the loaded object and so any
    // changes made to it.
    zaehlt([&] { k->SetPapierID(kRolle); }, 1, 0);
    EXPECT_EQ(k->Papier.get(), gehalten);
    // 0 is raised to 1. The redraw comes even though the stored value was 1 already.
    zaehlt([&] { k->SetSeitenProBlatt(0); }, 1, 0);
    EXPECT_EQ(k->SeitenProBlatt(), 1);
    zaehlt([&] { k->SetQualitaet(QStringLiteral("Fein")); }, 1, 0);
    // Qualities are compared without regard to letter case, so this is no change and the first
    // spelling stays.
    zaehlt([&] { k->SetQualitaet(QStringLiteral("FEIN")); }, 0, 0);
    EXPECT_EQ(k->Qualitaet(), QStringLiteral("Fein"));
    // A size change asks for a new layout and leaves the redraw to the window.
    zaehlt([&] { k->SetEndbreite(100); }, 0, 1);
    zaehlt([&] { k->SetEndbreite(100); }, 0, 0);
    zaehlt([&] { k->SetEndloslaenge(0); }, 0, 0);

    const struct {
        Zeile schoen;
        // Switching to one value per ink spreads ink 0's value over the row. Switching back takes
        // the average with its fraction cut: 75 ÷ 4 = 18.75 becomes 18, and 25 ÷ 2 becomes 12.
        bool einzeln;
        Zeile ergebnis;
    } deckungen[] = {
        {{25, 0, 0, 0}, true, {25, 25, 25, 25}},
        {{10, 15, 20, 30}, false, {18, 18, 18, 18}},
        {{10, 15, 20}, false, {15, 15, 15}},
        {{10, 15}, false, {12, 12}},
    };
    for (const auto& fall : deckungen) {
        // The shared printer gets as many inks as the case has cells.
        auto& tinten = k->Maschine()->Tinten;
        tinten = {};
        for (size_t i = 0; i < fall.schoen.size(); ++i)
            tinten.SetValue(QString::number(i), std::make_shared<LFPfarbenklasse>());
        // The opposite mode goes in first so that the counted call is a real switch. The coverages
        // follow it, because this call rewrites them too.
        k->SetEinzelfarbdeckungen(!fall.einzeln);
        k->Druckfarbdeckung = {fall.schoen, fall.schoen};
        zaehlt([&] { k->SetEinzelfarbdeckungen(fall.einzeln); }, 1, 0);
        EXPECT_EQ(k->Druckfarbdeckung[0], fall.ergebnis);
        EXPECT_EQ(k->Druckfarbdeckung[1], fall.ergebnis);
    }

    // The printer held stays, but every ink goes back to the preset.
    const LFPklasse* drucker = k->Maschine().get();
    k->SetMaschinenID(k->MaschinenID());
    EXPECT_EQ(k->Maschine().get(), drucker);
    EXPECT_FALSE(k->Einzelfarbdeckungen());
    // Two cells, because the last case above left the shared printer with two inks.
    EXPECT_EQ(k->Druckfarbdeckung[0], (Zeile{10, 10}));
    k->SetMaschinenID(0);
    // Without a printer both rows are empty, and the averaging below has to cope with a row of no
    // cells.
    EXPECT_EQ(k->Druckfarbdeckung, (LfpKalkulationsklasse::Deckungstabelle{}));
    zaehlt([&] { k->SetEinzelfarbdeckungen(false); }, 1, 0);
    EXPECT_EQ(k->Druckfarbdeckung, (LfpKalkulationsklasse::Deckungstabelle{}));
}

// Another printer brings the coverage table to one column per ink of its
// own: extra columns go, a missing one takes ink 0's value of its side with
// one coverage for all inks and the preset with one for each; nothing is
// recalculated. So a costing made for a printer of another number of inks
// prices every ink of the new one, none at no coverage.
TEST_F(LfpKalkulationsklasseTest, AnotherPrinterGetsOneCoverageColumnPerInk) {
    // Builds a printer that is not stored, with key 0 and the given number of equally priced inks,
    // so that just their number and the coverages affect the ink cost.
    const auto drucker = [](int tinten) {
        auto d = std::make_shared<LFPklasse>(0, nullptr);
        d->SetTintenverbrauch(10);
        for (int i = 0; i < tinten; ++i) {
            auto tinte = std::make_shared<LFPfarbenklasse>();
            tinte->Farbname = QStringLiteral("Tinte %1").arg(i);
            tinte->PreisProMilliliter = 0.1;
            d->Tinten.SetValue(tinte->Farbname, tinte);
        }
        return d;
    };
    const struct {
        const char* fall;
        bool einzeln;
        Zeile schoen, wider;
        int tinten;
        Zeile neuSchoen, neuWider;
    } faelle[] = {
        {"all, more inks", false, {30, 30}, {5, 5}, 4, {30, 30, 30, 30}, {5, 5, 5, 5}},
        {"each, more inks", true, {30, 40}, {5, 6}, 4, {30, 40, 10, 10}, {5, 6, 10, 10}},
        {"each, fewer inks",
         true,
         {30, 40, 50, 60, 70, 80},
         {1, 2, 3, 4, 5, 6},
         4,
         {30, 40, 50, 60},
         {1, 2, 3, 4}},
        {"no inks", false, {30, 30}, {5, 5}, 0, {}, {}},
        {"from none", false, {}, {}, 3, {10, 10, 10}, {10, 10, 10}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        test::Zaehlfenster fenster;
        const auto k = ImFenster(fenster);
        // Starts from a printer that matches the case's table. Its coverages are filled in after
        // the mode, and the counter is read last, so that the printer change alone is measured.
        k->SetMaschine(drucker(int(fall.schoen.size())));
        k->SetEinzelfarbdeckungen(fall.einzeln);
        k->Druckfarbdeckung = {fall.schoen, fall.wider};
        k->SetPapierID(kBogen);
        k->SetAuflage(100);
        const int anzeigen = fenster.Basisanzeigen;
        k->SetMaschine(drucker(fall.tinten));
        // The caller has to ask for a recalculation itself after changing the printer.
        EXPECT_EQ(fenster.Basisanzeigen, anzeigen);
        EXPECT_EQ(k->Druckfarbdeckung,
                  (LfpKalkulationsklasse::Deckungstabelle{fall.neuSchoen, fall.neuWider}));

        // Priced as a costing made for that printer with those coverages.
        LfpKalkulationsklasse eigen;
        eigen.SetMaschine(k->Maschine());
        eigen.SetPapierID(kBogen);
        eigen.SetAuflage(100);
        // Again after SetMaschine, which would reshape the table. The mode of this costing stays
        // at its default, so equal ink costs also show that pricing goes by the cells and not by
        // the mode.
        eigen.Druckfarbdeckung = {fall.neuSchoen, fall.neuWider};
        EXPECT_DOUBLE_EQ(k->Farbkosten(true), eigen.Farbkosten(true));
        EXPECT_EQ(k->Farbkosten(true) > 0, fall.tinten > 0);
    }
}

TEST_F(LfpKalkulationsklasseTest, DegenerateInputsGiveFiniteFigures) {
    // A height of 0 gives a roll without length, so its price per running metre would be 90 ÷ 0.
    ASSERT_TRUE(mDb.Db().SQLExecute(QStringLiteral(
        "Insert into Papiere (PapID,PapName,PapPreis,PapMenge,PapBreite,PapHoehe,PapRolle) "
        "values (3,'Rolle ohne Länge',90,1,1000,0,1)")));
    const struct {
        const char* fall;
        quint32 drucker, papier;
        qint64 umfang, seitenProBlatt, auflage;
        double endbreite;
    } faelle[] = {
        {"run of 0", kDrucker, kRolle, 1, 1, 0, 210},
        {"no pages", kDrucker, kBogen, 0, 4, 100, 210},
        {"piece under 1 mm", kDrucker, kBogen, 1, 1, 100, 0.5},
        {"roll without length", kDrucker, 3, 1, 1, 100, 210},
        {"printer without a row", 77, kRolle, 1, 1, 100, 210},
        {"no printer", 0, kBogen, 1, 1, 100, 210},
        {"no paper", kDrucker, 0, 1, 1, 100, 210},
    };
    for (const auto& fall : faelle) {
        LfpKalkulationsklasse k;
        if (fall.drucker != 0) k.SetMaschinenID(fall.drucker);
        k.SetPapierID(fall.papier);
        k.SetUmfang(fall.umfang);
        k.SetSeitenProBlatt(fall.seitenProBlatt);
        k.SetAuflage(fall.auflage);
        k.SetEndbreite(fall.endbreite);
        // Takes over the layout as an automatic window would, which replaces the case's own count.
        // It also sets the length of the rows for the roll cases.
        k.SetSeitenProBlatt(k.Autonutzen());
        // A blank ink (no content, no head life) cannot be priced.
        if (k.Maschine())
            k.Maschine()->Tinten.SetValue(QStringLiteral("leer"),
                                          std::make_shared<LFPfarbenklasse>());
        for (const bool ohneMarge : {true, false}) {
            for (const double wert :
                 {k.Farbkosten(ohneMarge), k.Klickkosten(ohneMarge), k.Zeitkosten(ohneMarge),
                  k.Papierkosten(ohneMarge), k.PapierpreisProBlatt(ohneMarge),
                  k.Gesamtpreis(ohneMarge), k.Einzelpreis(ohneMarge), k.LaufendeMeter(),
                  k.Gesamtquadratmeter(), k.Endloslaenge()})
                EXPECT_TRUE(std::isfinite(wert)) << fall.fall;
            // A printer deleted since has no speed: its hours are unknown, and
            // cost nothing at its hourly price of 0.
            EXPECT_TRUE(std::isfinite(k.Stunden()) || k.Stundenleistung() == 0) << fall.fall;
            EXPECT_TRUE(k.Preishindernis().isEmpty()) << fall.fall;
        }
        EXPECT_GE(k.SeitenProBlatt(), 1) << fall.fall;
        EXPECT_GE(k.Blattzahl(), 0) << fall.fall;
    }

    // A costing with neither printer nor paper answers with zeros and empty texts. Its hours are 0
    // here, not NaN.
    LfpKalkulationsklasse leer;
    EXPECT_EQ(leer.Gesamtpreis(false), 0);
    EXPECT_EQ(leer.Einrichtungspauschale(), 0);
    EXPECT_EQ(leer.Beschreibung(), QString());
    EXPECT_EQ(leer.Maschinenname(), QString());
    EXPECT_EQ(leer.Stundenleistung(), 0);
    EXPECT_EQ(leer.Stunden(), 0);
}

TEST_F(LfpKalkulationsklasseTest, XmlFormRoundTripsBitForBit) {
    test::Zaehlfenster fenster;
    const auto k = ImFenster(fenster);
    k->SetPapierID(kRolle);
    k->SetAuflage(1234);
    k->SetUmfang(3);
    k->SetSeitenProBlatt(4);
    k->SetEndbreite(148.5);
    k->SetEndhoehe(0.1 + 0.2);
    k->SetBeschnittzugabe(3);
    k->SetMarkenzugabe(1.0 / 3);
    k->SetMarge(27.5);
    k->SetEndloslaenge(453.25);
    k->SetWiderdruck(true);
    k->SetQualitaet(QStringLiteral("Fein"));
    k->SetAutonutzenverwenden(false);
    k->SetEinzelfarbdeckungen(true);
    // Different values in all four cells, so that swapped sides or columns would show.
    k->Druckfarbdeckung = {Zeile{12, 34}, Zeile{56, 78}};
    k->Bezeichnung = QStringLiteral("Plakat <A1> & Co");
    k->Nutzenberechnung = QStringLiteral("frei");

    const XmlDocument dokument = k->XML();
    const XmlNode wurzel = dokument.DocumentElement();
    EXPECT_EQ(wurzel.Name(), QStringLiteral("LfpKalkulation"));
    // A new attribute has to be counted here, and the older readers of the form have to be kept in
    // mind.
    EXPECT_EQ(wurzel.AttributeCount(), 15);
    QStringList deckungen;
    for (qint64 i = 0; i < wurzel.ChildCount(); ++i) {
        const XmlNode kind = wurzel.Child(i);
        // Other child elements are passed over, so the check covers the coverages alone.
        if (kind.Name() == QLatin1String("Einzeldeckung"))
            deckungen << kind.GetAttribute(QStringLiteral("Seite")) +
                             kind.GetAttribute(QStringLiteral("Nummer")) + '=' +
                             kind.GetAttribute(QStringLiteral("Prozent"));
    }
    // The front comes before the reverse, and inks are numbered from 0 in the order of the table's
    // columns.
    EXPECT_EQ(deckungen, QStringList({"Schoen0=12", "Schoen1=34", "Wider0=56", "Wider1=78"}));

    // Built without a window. The printer comes from the database through its stored key, which is
    // why the prices can be compared as well.
    LfpKalkulationsklasse z(dokument.ToString());
    EXPECT_EQ(z.Auflage(), 1234);
    EXPECT_EQ(z.Umfang(), 3);
    EXPECT_EQ(z.SeitenProBlatt(), 4);
    EXPECT_EQ(z.Endbreite(), k->Endbreite());
    EXPECT_EQ(z.Endhoehe(), k->Endhoehe());
    EXPECT_EQ(z.Markenzugabe(), k->Markenzugabe());
    EXPECT_EQ(z.Marge(), 27.5);
    EXPECT_EQ(z.Endloslaenge(), 453.25);
    EXPECT_TRUE(z.Widerdruck());
    EXPECT_TRUE(z.Einzelfarbdeckungen());
    EXPECT_FALSE(z.Autonutzenverwenden());
    EXPECT_EQ(z.Qualitaet(), QStringLiteral("Fein"));
    EXPECT_EQ(z.PapierID(), kRolle);
    EXPECT_EQ(z.Druckfarbdeckung, k->Druckfarbdeckung);
    EXPECT_EQ(z.Bezeichnung, k->Bezeichnung);
    EXPECT_EQ(z.Nutzenberechnung, k->Nutzenberechnung);
    for (const bool ohneMarge : {true, false})
        EXPECT_EQ(z.Einzelpreis(ohneMarge), k->Einzelpreis(ohneMarge));
    EXPECT_EQ(z.Beschreibung(), k->Beschreibung());
    EXPECT_EQ(z.XML().ToString(), dokument.ToString());

    // A position finds the kind by its root in any letter case.
    KalkulationsmodelleRegistrieren();
    for (const char* wurzelname : {"LfpKalkulation", "LFPKALKULATION"}) {
        // The replacement changes the start and the end tag alike, so the text stays well-formed.
        const auto gefunden = KalkulationAusXml(dokument.ToString().replace(
            QStringLiteral("LfpKalkulation"), QString::fromUtf8(wurzelname)));
        ASSERT_NE(gefunden, nullptr) << wurzelname;
        EXPECT_EQ(gefunden->Einzelpreis(false), k->Einzelpreis(false));
        EXPECT_EQ(gefunden->Maschinenname(), QStringLiteral("Rollen 160"));
    }
    // The registry is not owned by the test, so the entry for this kind is set to null at the end.
    KalkulationsartRegistrieren(QStringLiteral("LFPKalkulation"), nullptr);
}

TEST_F(LfpKalkulationsklasseTest, ReadsOnlyItsOwnRootAndInkColumns) {
    // Numbers are cut, not rounded, so 12.9 copies become 12, and 0 pages per sheet become 1. The
    // two flags do not accept the same words: "Ja" switches Widerdruck on, while "true" leaves
    // EPverwenden off.
    LfpKalkulationsklasse k(QStringLiteral(
        "<LFPKALKULATION Maschine='1' Auflage='12.9' SeitenProBlatt='0' Widerdruck='Ja' "
        "EPverwenden='true' Endbreite='500'>"
        "<Einzeldeckung Seite='schoen' Nummer='1' Prozent='30'/>"
        "<Einzeldeckung Nummer='0' Prozent='40'/>"
        "<Einzeldeckung Seite='Schoen' Nummer='9' Prozent='50'/>"
        "<Einzeldeckung Seite='Wider' Nummer='-1' Prozent='60'/>"
        "<Einzeldeckung Seite='Wider' Nummer='2' Prozent='70'/>"
        "</LFPKALKULATION>"));
    EXPECT_EQ(k.Auflage(), 12);
    EXPECT_EQ(k.SeitenProBlatt(), 1);
    EXPECT_TRUE(k.Widerdruck());
    EXPECT_FALSE(k.EPverwenden());
    EXPECT_EQ(k.Marge(), 35);
    EXPECT_EQ(k.Endbreite(), 500);
    EXPECT_EQ(k.Endhoehe(), 297) << "a missing size keeps the size the costing has";
    EXPECT_EQ(k.Bezeichnung, QStringLiteral("Großformatdruck"));
    // The side is matched in any letter case, and an element that names no side goes to the
    // reverse. The printer has inks 0 and 1, so the numbers 9, -1 and 2 are dropped, and cells
    // that are not named keep the preset of 10.
    EXPECT_EQ(k.Druckfarbdeckung,
              (LfpKalkulationsklasse::Deckungstabelle{Zeile{10, 30}, Zeile{40, 10}}));

    // Another kind's root changes nothing and recalculates nothing.
    test::Zaehlfenster fenster;
    const auto mitFenster = ImFenster(fenster);
    // A run other than the default, so that a reset to the defaults would show in the comparison.
    mitFenster->SetAuflage(77);
    const QString vorher = mitFenster->XML().ToString();
    const int anzeigen = fenster.Basisanzeigen;
    mitFenster->SetXML(XmlDocument(QStringLiteral("<OffsetKalkulation Auflage='5'/>")));
    mitFenster->SetXML(XmlDocument::Null());
    EXPECT_EQ(mitFenster->XML().ToString(), vorher);
    EXPECT_EQ(fenster.Basisanzeigen, anzeigen);
}

}  // namespace
}  // namespace merix
