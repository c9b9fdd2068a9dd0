/*
 * Checks that presses and their inks keep their values through a save and a new load, and that the
 * setters report changes correctly. A record made with key 0 is new and gets its ID from the first
 * save; a record made with that ID reads the row back. Where the stored form itself matters, the
 * tests ask SQLite directly for the column's type or content, because the getters alone would not
 * show it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/SQLiteDatabase.h"
#include "records/OffsetFarbenklasse.h"
#include "records/Offsetklasse.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

class OffsetklasseTest : public ::testing::Test {
  protected:
    SQLiteDatabase& Db() { return mDatenbank.Db(); }
    test::Testdatenbank mDatenbank;
};

TEST_F(OffsetklasseTest, SavedPressLoadsWithEveryValue) {
    Offsetklasse presse(0, nullptr);
    // The numbers all differ from one another, so two columns swapped in saving or loading would
    // show up in the comparisons below.
    presse.SetAuflagenstabilitaet(80000);
    presse.SetDruckeProStunde(12000);
    presse.SetEinrichtungspauschale(35.5);
    presse.SetFarbwerke(4);
    presse.SetGreiferrand(11.5);
    // The machine description is itself XML, but to this record just a text; its quotes and angle
    // brackets must come back as they were.
    presse.SetGrundkalkulation(QStringLiteral("<Maschinenbeschreibung a=\"1\"/>"));
    presse.SetMaxBogenbreite(720);
    presse.SetMaxBogenHoehe(1020);
    presse.SetName(QStringLiteral("Vierfarben B2"));
    presse.SetPlattenbreite(745);
    presse.SetPlattenhoehe(605);
    presse.SetPlattenpreis(9.8);
    presse.SetPlattenruestzeit(6);
    presse.SetPlattenzusatzkosten(1.2);
    presse.SetRuestzeit(20);
    presse.SetStundenpreis(95.75);
    presse.SetWendung(true);
    presse.SetZusatzkostenProTausend(2.5);
    ASSERT_TRUE(presse.SaveToDatabase());
    // The first save inserts the row and sets the ID, the second has to find that row and update
    // it. A count of 2 would mean that the new key had not been kept.
    ASSERT_TRUE(presse.SaveToDatabase());
    EXPECT_EQ(Db().SelectValue(QStringLiteral("select count(*) from OffsetMaschine")).toLongLong(),
              1);

    const Offsetklasse geladen(presse.ID, nullptr);
    EXPECT_FALSE(geladen.Changed());
    EXPECT_EQ(geladen.Auflagenstabilitaet(), 80000);
    EXPECT_EQ(geladen.DruckeProStunde(), 12000);
    EXPECT_EQ(geladen.Einrichtungspauschale(), 35.5);
    EXPECT_EQ(geladen.Farbwerke(), 4);
    EXPECT_EQ(geladen.Greiferrand(), 11.5);
    EXPECT_EQ(geladen.Grundkalkulation(), QStringLiteral("<Maschinenbeschreibung a=\"1\"/>"));
    EXPECT_EQ(geladen.MaxBogenbreite(), 720);
    EXPECT_EQ(geladen.MaxBogenHoehe(), 1020);
    EXPECT_EQ(geladen.Name(), QStringLiteral("Vierfarben B2"));
    EXPECT_EQ(geladen.Plattenbreite(), 745);
    EXPECT_EQ(geladen.Plattenhoehe(), 605);
    EXPECT_EQ(geladen.Plattenpreis(), 9.8);
    EXPECT_EQ(geladen.Plattenruestzeit(), 6);
    EXPECT_EQ(geladen.Plattenzusatzkosten(), 1.2);
    EXPECT_EQ(geladen.Ruestzeit(), 20);
    EXPECT_EQ(geladen.Stundenpreis(), 95.75);
    EXPECT_TRUE(geladen.Wendung());
    EXPECT_EQ(geladen.ZusatzkostenProTausend(), 2.5);
}

TEST_F(OffsetklasseTest, EachSizeSetsOnlyItsOwnSide) {
    Offsetklasse presse(0, nullptr);
    // The sizes come in pairs of width and height, for sheet and plate. Setting one must leave its
    // partner and the other pair at 0, which a setter wired to the wrong field would break.
    presse.SetMaxBogenbreite(700);
    EXPECT_TRUE(presse.Changed());
    EXPECT_EQ(presse.MaxBogenHoehe(), 0);
    EXPECT_EQ(presse.Plattenbreite(), 0);
    presse.SetPlattenhoehe(600);
    EXPECT_EQ(presse.MaxBogenbreite(), 700);
    EXPECT_EQ(presse.MaxBogenHoehe(), 0);
    EXPECT_EQ(presse.Plattenbreite(), 0);
    // Clears the flag that the two earlier setters raised, so that the final check tells only
    // whether setting 600 over 600 raises it again.
    presse.SetGeaendert(false);
    presse.SetPlattenhoehe(600);
    EXPECT_FALSE(presse.Changed()) << "an equal value is no change";
}

// The consumption keeps its decimals through a save and a fresh opening of
// the file: the column is declared Integer, whose affinity keeps a fraction
// as a real and a whole number as an integer, so existing files need no
// upgrade.
TEST_F(OffsetklasseTest, InkKeepsTheDecimalsOfItsConsumptionInTheFile) {
    // Fractions are expected as real and whole numbers as integer, so 2 is stored as an integer
    // although the field is a double, and it still reads back equal.
    const struct {
        double verbrauch;
        const char* typ;
    } faelle[] = {{1.5, "real"}, {1.25, "real"}, {0.8, "real"}, {2, "integer"}, {100, "integer"}};
    std::vector<qint64> ids;
    for (const auto& fall : faelle) {
        OffsetFarbenklasse farbe(0, nullptr);
        farbe.SetVollquadratmeter(fall.verbrauch);
        ASSERT_TRUE(farbe.SaveToDatabase());
        ids.push_back(farbe.ID);
    }
    // A second connection reads what reached the file.
    auto datei = std::make_unique<SQLiteDatabase>(mDatenbank.Datei());
    ASSERT_TRUE(datei->Connect());
    mDatenbank.Installieren(std::move(datei));
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(faelle[i].verbrauch);
        EXPECT_EQ(OffsetFarbenklasse(ids[i], nullptr).Vollquadratmeter(), faelle[i].verbrauch);
        EXPECT_EQ(Db().SelectValue(QStringLiteral("select typeof(OFReichweite) from OffsetFarben "
                                                  "where OFID=?"),
                                   {ids[i]})
                      .toString(),
                  QLatin1String(faelle[i].typ));
    }
}

// The ink writes its row as a whole: a figure left in the column it does not
// use goes, the rest is what the ink holds.
TEST_F(OffsetklasseTest, InkStartsWithItsDefaultsAndWritesItsWholeRow) {
    // Inserted with plain SQL so that OFVolldrucke can hold 999, a figure the ink neither loads
    // nor writes.
    ASSERT_TRUE(Db().SQLExecute(QStringLiteral(
        "insert into OffsetFarben (OFID, OFVolldrucke, OFName, OFMenge, OFPreis, OFVorrat, "
        "OFMinimum, OFGrundfarbe, OFReichweite) values (3, 999, 'Cyan', 2500, 48.5, 4, 2, 'C', "
        "120)")));
    ASSERT_TRUE(Db().Commit());

    // The defaults are no edits: a new ink holds a name, a base colour and a consumption of 100,
    // and still counts as unchanged.
    const OffsetFarbenklasse neu(0, nullptr);
    EXPECT_EQ(neu.Name(), QStringLiteral("NEU"));
    EXPECT_EQ(neu.Grundfarbe(), QStringLiteral("S"));
    EXPECT_EQ(neu.Vollquadratmeter(), 100);
    EXPECT_EQ(neu.Minimumvorrat(), 1);
    EXPECT_EQ(neu.Menge(), 0);
    EXPECT_FALSE(neu.Changed());

    OffsetFarbenklasse cyan(3, nullptr);
    EXPECT_EQ(cyan.Name(), QStringLiteral("Cyan"));
    EXPECT_EQ(cyan.Grundfarbe(), QStringLiteral("C"));
    EXPECT_EQ(cyan.Menge(), 2500);
    EXPECT_EQ(cyan.Preis(), 48.5);
    EXPECT_EQ(cyan.Vorrat(), 4);
    EXPECT_EQ(cyan.Minimumvorrat(), 2);
    EXPECT_EQ(cyan.Vollquadratmeter(), 120);
    cyan.SetPreis(51);
    ASSERT_TRUE(cyan.SaveToDatabase());
    // Only the price was edited, yet the 999 has become null, which shows that the save sets this
    // column as well and does not just update edited fields.
    EXPECT_TRUE(
        Db().SelectValue(QStringLiteral("select OFVolldrucke from OffsetFarben where OFID=3"))
            .isNull());
    EXPECT_EQ(OffsetFarbenklasse(3, nullptr).Preis(), 51);
}

}  // namespace
}  // namespace merix
