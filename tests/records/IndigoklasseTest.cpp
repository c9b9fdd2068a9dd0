/*
 * Checks two database records, the press and its inks, by storing them, loading them again by key
 * and looking at the raw columns. Both database tests create the Testdatenbank before they build a
 * record, because the records are handed no connection of their own. Key 0 gives a new record;
 * saving gives it a key, and that key loads the same row into a second object. Changed() then has
 * to tell real edits from a freshly loaded state.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/SQLiteDatabase.h"
#include "records/IndigoFarbenklasse.h"
#include "records/Indigoklasse.h"
#include "testkit/Ausgabe.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

// The first speed applies to one ink, the second is shared among two or more: 4000 / 3 gives 1333.
// The result is cut, not rounded, as 4000 / 4001 giving 0 shows. Zero or negative ink counts give
// 0 instead of a division.
TEST(Indigoklasse, PrintsPerHourByTheInksOfASheet) {
    Indigoklasse presse(0);
    presse.ImpProStd = {4500, 4000};
    const struct {
        qint64 farben, erwartet;
    } faelle[] = {{-1, 0}, {0, 0}, {1, 4500}, {2, 2000}, {3, 1333}, {4001, 0}};
    for (const auto& fall : faelle)
        EXPECT_EQ(presse.DruckProStunde(fall.farben), fall.erwartet) << fall.farben;
}

TEST(Indigoklasse, StoresAndLoadsEveryColumnAndHasNoXml) {
    test::Testdatenbank db;
    const Indigoklasse neu(0);
    EXPECT_FALSE(neu.Changed());
    EXPECT_TRUE(neu.XML().IsNull());
    EXPECT_FALSE(
        Indigoklasse(XmlDocument("<Indigoklasse KennID='3'/>").DocumentElement()).Changed());

    Indigoklasse presse(0);
    presse.Name = QStringLiteral("HP 7900");
    presse.Farbwerke = 7;
    presse.Stundenpreis = 85.5;
    presse.Einrichtungspauschale = 25;
    presse.Grundkalkulation = QStringLiteral("<Maschinenbeschreibung/>");
    presse.ImpProStd = {4600, 4000};
    // Twelve different values, so that two swapped columns would show. Cell [2][3] becomes 2 + 3 /
    // 100 = 2.03, which the raw query below expects in the column ending in 23.
    for (int art = 0; art < 3; ++art)
        for (int stufe = 0; stufe < 4; ++stufe)
            presse.Impressions[art][stufe] = art + stufe / 100.0;
    ASSERT_TRUE(presse.SaveToDatabase());
    EXPECT_EQ(presse.ID, 1u);
    EXPECT_FALSE(presse.Changed());
    EXPECT_EQ(db.Db().SelectValue("select IndImpression23 from Indigo").toDouble(), 2.03);

    Indigoklasse gelesen(1);
    EXPECT_EQ(gelesen.Name, presse.Name);
    EXPECT_EQ(gelesen.Farbwerke, 7);
    EXPECT_EQ(gelesen.Stundenpreis, 85.5);
    EXPECT_EQ(gelesen.Einrichtungspauschale, 25);
    EXPECT_EQ(gelesen.Grundkalkulation, presse.Grundkalkulation);
    EXPECT_EQ(gelesen.ImpProStd, presse.ImpProStd);
    EXPECT_EQ(gelesen.Impressions, presse.Impressions);
    EXPECT_FALSE(gelesen.Changed());

    // The first edit differs from the stored name in letter case alone and the fourth by 0.001, so
    // neither may be lost in a lenient comparison.
    const std::function<void(Indigoklasse&)> aenderungen[] = {
        [](Indigoklasse& p) { p.Name = QStringLiteral("hp 7900"); },
        [](Indigoklasse& p) { p.Farbwerke = 5; },
        [](Indigoklasse& p) { p.ImpProStd[1] = 1; },
        [](Indigoklasse& p) { p.Impressions[2][3] += 0.001; },
        [](Indigoklasse& p) { p.Grundkalkulation.clear(); },
    };
    // A fresh record per edit, so that an earlier change cannot make a later one look noticed.
    for (std::size_t i = 0; i < std::size(aenderungen); ++i) {
        Indigoklasse p(1);
        aenderungen[i](p);
        EXPECT_TRUE(p.Changed()) << i;
    }
    // Setting the flag has no effect on this record; Changed() depends on the values.
    gelesen.SetGeaendert(true);
    EXPECT_FALSE(gelesen.Geaendert());
    EXPECT_FALSE(gelesen.Changed());
}

TEST(IndigoFarbenklasse, NewInkDefaultsRoundTripAndTheContainersColumnStays) {
    test::Testdatenbank db;
    IndigoFarbenklasse neu(0);
    EXPECT_EQ(neu.Name, QStringLiteral("NEU"));
    EXPECT_EQ(neu.Grundfarbe, QStringLiteral("S"));
    EXPECT_EQ(neu.DruckeVollflaeche, 1000);
    EXPECT_EQ(neu.Minimalvorrat, 1);
    EXPECT_FALSE(neu.Changed());
    EXPECT_TRUE(neu.XML().IsNull());

    // A key without a row keeps the key but not the defaults of a new ink: 500 and 0 here against
    // 1000 and 1 above.
    const IndigoFarbenklasse ohneZeile(5);
    EXPECT_EQ(ohneZeile.ID, 5u);
    EXPECT_TRUE(ohneZeile.Name.isEmpty());
    EXPECT_EQ(ohneZeile.DruckeVollflaeche, 500);
    EXPECT_EQ(ohneZeile.Minimalvorrat, 0);

    neu.Name = QStringLiteral("Cyan");
    neu.Grundfarbe = QStringLiteral("C");
    neu.Preis = 12.5;
    neu.DoppelImpression = true;
    neu.Vorrat = 3;
    ASSERT_TRUE(neu.SaveToDatabase());
    EXPECT_EQ(neu.ID, 1u);
    EXPECT_TRUE(db.Db().SelectValue("select ifGebinde from Indigofarben").isNull());
    EXPECT_EQ(db.Db().SelectValue("select ifDoubleImp from Indigofarben").toString(),
              QStringLiteral("1"));
    // Written past the record: the text 'true' must load like the stored 1, and the container text
    // must outlast the save further down, which does not carry that column.
    ASSERT_TRUE(db.Db().SQLExecute("update Indigofarben set ifGebinde='5 kg', ifDoubleImp='true'"));
    ASSERT_TRUE(db.Db().Commit());

    IndigoFarbenklasse gelesen(1);
    EXPECT_EQ(gelesen.Name, QStringLiteral("Cyan"));
    EXPECT_EQ(gelesen.Grundfarbe, QStringLiteral("C"));
    EXPECT_EQ(gelesen.Preis, 12.5);
    EXPECT_TRUE(gelesen.DoppelImpression);
    EXPECT_EQ(gelesen.Vorrat, 3);
    EXPECT_EQ(gelesen.DruckeVollflaeche, 1000);
    EXPECT_EQ(gelesen.Minimalvorrat, 1);

    // The base-colour code compares without regard to letter case; the name
    // with it, so that a corrected spelling is stored.
    gelesen.Grundfarbe = QStringLiteral("c");
    EXPECT_FALSE(gelesen.Changed());
    gelesen.Name = QStringLiteral("CYAN");
    EXPECT_TRUE(gelesen.Changed());
    gelesen.Preis = 12.51;
    EXPECT_TRUE(gelesen.Changed());
    ASSERT_TRUE(gelesen.SaveToDatabase());
    EXPECT_FALSE(gelesen.Changed());
    EXPECT_EQ(db.Db().SelectValue("select ifGebinde from Indigofarben").toString(),
              QStringLiteral("5 kg"));
    EXPECT_EQ(db.Db().SelectValue("select ifName from Indigofarben").toString(),
              QStringLiteral("CYAN"));
}

}  // namespace
}  // namespace merix
