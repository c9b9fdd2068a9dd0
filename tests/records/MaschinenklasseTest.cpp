/*
 * Covers a machine record and its list of speeds: lookup by paper weight, change tracking, the XML
 * form, the packed list text and the database row. A speed entry is stored only as part of its
 * machine, so saving and comparing run through the machine. Change tracking compares the present
 * values with a snapshot, which SetOldValues, loading and a successful save renew. The database
 * tests also pin that a failed save keeps both the old row and the unsaved edits.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Speichersperre.h"
#include "platform/SQLiteDatabase.h"
#include "records/Maschinenklasse.h"
#include "testkit/Ausgabe.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

// Callers go on using the element after this temporary document is gone.
XmlElement Element(const QString& text) {
    return XmlDocument(text).DocumentElement();
}

// Builds a machine with key 0 from pairs of prints per hour and paper weight, keeping the given
// order because the lookup and list tests depend on it. No snapshot is taken here.
Maschinenklasse MitTempi(std::initializer_list<std::pair<qint64, qint64>> tempi) {
    Maschinenklasse maschine(0);
    for (const auto& [druck, grammatur] : tempi)
        maschine.Tempi.push_back(std::make_shared<Maschinentempoklasse>(druck, grammatur));
    return maschine;
}

TEST(Maschinentempoklasse, AnEntryFromNumbersIsChangedOneFromXmlIsLoaded) {
    // An entry made from numbers has not been stored yet, so it counts as changed until
    // SetOldValues takes the snapshot.
    Maschinentempoklasse eintrag(1200, 80);
    EXPECT_TRUE(eintrag.Changed());
    eintrag.SetOldValues();
    eintrag.Grammatur = 90;
    EXPECT_TRUE(eintrag.Changed());
    // Going back to 80 makes the entry unchanged again: Changed compares values and does not
    // remember that an edit took place.
    eintrag.Grammatur = 80;
    EXPECT_FALSE(eintrag.Changed());
    EXPECT_FALSE(eintrag.SaveToDatabase()) << "an entry is stored only with its machine";

    const Maschinentempoklasse gelesen(eintrag.XML().DocumentElement());
    EXPECT_FALSE(gelesen.Changed());
    EXPECT_EQ(gelesen.DruckProStunde, 1200);
    EXPECT_EQ(gelesen.Grammatur, 80);
}

TEST(Maschinenklasse, PrintsPerHourOfTheHeaviestListedWeightNotAboveThePapers) {
    // The lookup takes the greatest listed weight that does not exceed the paper's: 100 g falls
    // back to the 80 g entry and gives 3000, 300 g uses 250 g and gives 1500. Paper lighter than
    // all entries, such as 70 g, gives 0, as does an empty list. Of two entries with the same
    // weight the first one counts, hence 2500 for 130 g. List order is otherwise irrelevant, so 10
    // g finds the weight 0 entry at the end.
    const Maschinenklasse maschine = MitTempi({{3000, 80}, {2500, 130}, {1500, 250}});
    const Maschinenklasse doppelt = MitTempi({{3000, 80}, {2500, 130}, {2000, 130}, {1500, 250}});
    const Maschinenklasse ungeordnet = MitTempi({{1500, 250}, {-5, -1}, {3000, 0}});
    const Maschinenklasse leer = MitTempi({});
    const struct {
        const Maschinenklasse& maschine;
        qint64 grammatur, erwartet;
    } faelle[] = {
        {maschine, 100, 3000},  {maschine, 130, 2500},   {maschine, 300, 1500},
        {maschine, 70, 0},      {doppelt, 130, 2500},    {doppelt, 249, 2500},
        {ungeordnet, 10, 3000}, {ungeordnet, 250, 1500}, {leer, 130, 0},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(fall.maschine.DruckProStunde(fall.grammatur), fall.erwartet) << fall.grammatur;
}

TEST(Maschinenklasse, StoredSpeedList) {
    const Maschinenklasse maschine = MitTempi({{3000, 80}, {2500, 130}});
    // A tab parts speed from weight and a carriage return parts the entries, with none after the
    // last.
    EXPECT_EQ(Maschinenklasse::Tempoliste(maschine.Tempi), QStringLiteral("3000\t80\r2500\t130"));
    EXPECT_EQ(Maschinenklasse::Tempoliste({}), QString());

    // Reading is lenient: without a tab the weight is 0, fractions are cut toward zero (1500.8 to
    // 1500, -3.5 to -3), and a non-number such as "abc" becomes 0 while its entry stays. Empty
    // text gives no entries rather than one of zeros.
    const struct {
        const char* text;
        std::vector<std::pair<qint64, qint64>> tempi;
    } faelle[] = {
        {"1200\t0\r900\t170", {{1200, 0}, {900, 170}}},
        {"", {}},
        {"1500", {{1500, 0}}},
        {"1500.8\t-3.5\rabc\t90", {{1500, -3}, {0, 90}}},
    };
    for (const auto& fall : faelle) {
        const auto tempi = Maschinenklasse::TempolisteLesen(QString::fromUtf8(fall.text));
        // The sizes must agree before the loop indexes both lists, so this check ends the test on
        // a mismatch.
        ASSERT_EQ(tempi.size(), fall.tempi.size()) << fall.text;
        for (std::size_t i = 0; i < tempi.size(); ++i) {
            EXPECT_EQ(tempi[i]->DruckProStunde, fall.tempi[i].first) << fall.text;
            EXPECT_EQ(tempi[i]->Grammatur, fall.tempi[i].second) << fall.text;
        }
    }
}

TEST(Maschinenklasse, ChangedComparesTheLoadedStateIncludingTheSpeeds) {
    // Each function makes one edit that must be noticed by itself. The name differs only in case,
    // the click price by a thousandth, and the speeds by an edited, a removed or an added entry,
    // where even an entry of two zeros counts.
    const std::function<void(Maschinenklasse&)> aenderungen[] = {
        [](Maschinenklasse& m) { m.Name = QStringLiteral("toner"); },
        [](Maschinenklasse& m) { m.Grundkalkulation = QStringLiteral("x"); },
        [](Maschinenklasse& m) { m.Farbe = !m.Farbe; },
        [](Maschinenklasse& m) { m.SWklickA4 += 0.001; },
        [](Maschinenklasse& m) { m.Tempi[1]->Grammatur = 131; },
        [](Maschinenklasse& m) { m.Tempi.pop_back(); },
        [](Maschinenklasse& m) { m.Tempi.push_back(std::make_shared<Maschinentempoklasse>(0, 0)); },
    };
    for (std::size_t i = 0; i < std::size(aenderungen); ++i) {
        // A fresh machine for each edit keeps an earlier change from hiding one that goes
        // unnoticed.
        Maschinenklasse maschine = MitTempi({{3000, 80}, {2500, 130}});
        maschine.Name = QStringLiteral("Toner");
        maschine.SetOldValues();
        EXPECT_FALSE(maschine.Changed());
        aenderungen[i](maschine);
        EXPECT_TRUE(maschine.Changed()) << i;
    }
    Maschinenklasse maschine = MitTempi({{3000, 80}, {2500, 130}});
    maschine.SetOldValues();
    std::swap(maschine.Tempi[0], maschine.Tempi[1]);
    EXPECT_FALSE(maschine.Changed()) << "the order of the list is no change";
    // Setting the flag by hand does not override the comparison with the snapshot.
    maschine.SetGeaendert(true);
    EXPECT_FALSE(maschine.Geaendert());
}

TEST(Maschinenklasse, XmlRoundTripAndOlderForms) {
    Maschinenklasse maschine = MitTempi({{1200, 0}, {900, 170}});
    maschine.ID = 4;
    maschine.Name = QStringLiteral("Farbe & mehr");
    maschine.Farbe = false;
    maschine.FarbklickA3 = 0.09;
    maschine.FarbklickA4 = 0.045;
    maschine.SWklickA3 = 0.016;
    maschine.SWklickA4 = 0.008;
    maschine.Stundenpreis = 48;
    maschine.Einrichtungspauschale = 9.5;
    const XmlDocument dokument = maschine.XML();
    EXPECT_EQ(dokument.Encoding(), QStringLiteral("UTF-8"));
    // Pins the exact text: attribute order, numbers with a decimal point, the escaped ampersand,
    // and speeds as child elements in list order. The empty Grundkalkulation leaves no trace in
    // it.
    EXPECT_EQ(dokument.DocumentElement().ToString(),
              QStringLiteral(R"(<Maschinenklasse Einrichtungspauschale="9.5" Farbe="false" )"
                             R"(FarbklickA3="0.09" FarbklickA4="0.045" KennID="4" )"
                             R"(Stundenpreis="48" SWklickA3="0.016" SWklickA4="0.008">)"
                             R"(<Name>Farbe &amp; mehr</Name>)"
                             R"(<Maschinentempoklasse DruckProStunde="1200" Grammatur="0"/>)"
                             R"(<Maschinentempoklasse DruckProStunde="900" Grammatur="170"/>)"
                             R"(</Maschinenklasse>)"));

    // The value is markup itself and must come back as plain text, not as child elements of the
    // machine.
    maschine.Grundkalkulation = QStringLiteral("<Maschinenbeschreibung/>");
    const Maschinenklasse gelesen(maschine.XML().DocumentElement());
    EXPECT_FALSE(gelesen.Changed());
    EXPECT_EQ(gelesen.ID, 4u);
    EXPECT_EQ(gelesen.Name, maschine.Name);
    EXPECT_EQ(gelesen.Grundkalkulation, maschine.Grundkalkulation);
    EXPECT_FALSE(gelesen.Farbe);
    EXPECT_EQ(gelesen.FarbklickA3, 0.09);
    EXPECT_EQ(gelesen.SWklickA4, 0.008);
    EXPECT_EQ(gelesen.Einrichtungspauschale, 9.5);
    EXPECT_EQ(Maschinenklasse::Tempoliste(gelesen.Tempi), QStringLiteral("1200\t0\r900\t170"));

    // Without Farbe a machine is a colour machine; the speeds are replaced.
    Maschinenklasse alt = MitTempi({{5, 5}});
    alt.Name = QStringLiteral("Bleibt");
    // Names match in any case, and KennID 12.9 is cut to 12. The one speed element replaces the
    // 5/5 entry and reads its missing speed as 0, while the missing Name element leaves the old
    // name.
    alt.ReadXML(Element(QStringLiteral(
        R"(<MASCHINENKLASSE KennID="12.9"><maschinentempoklasse Grammatur="90"/></MASCHINENKLASSE>)")));
    EXPECT_TRUE(alt.Farbe);
    EXPECT_EQ(alt.ID, 12u);
    EXPECT_EQ(alt.Name, QStringLiteral("Bleibt"));
    EXPECT_EQ(Maschinenklasse::Tempoliste(alt.Tempi), QStringLiteral("0\t90"));
    // A root with another name is ignored as a whole: Farbe="false" is not taken over and the
    // speeds stay.
    alt.ReadXML(Element(QStringLiteral(R"(<Maschine Farbe="false"/>)")));
    EXPECT_TRUE(alt.Farbe);
    EXPECT_EQ(alt.Tempi.size(), 1u);
}

TEST(Maschinenklasse, StoresAndLoadsItsRowWithTheSpeeds) {
    test::Testdatenbank db;
    EXPECT_EQ(Maschinenklasse(3).ID, 0u) << "a key without a row gives a new machine";

    Maschinenklasse maschine = MitTempi({{3000, 80}, {2500, 130}});
    maschine.Name = QStringLiteral("Farbdrucksystem SRA3");
    maschine.Farbe = true;
    maschine.FarbklickA3 = 0.09;
    maschine.Grundkalkulation = QStringLiteral("<Beschreibung a=\"1\"/>");
    // A new machine receives its key from the save, which also renews the snapshot.
    ASSERT_TRUE(maschine.SaveToDatabase());
    EXPECT_EQ(maschine.ID, 1u);
    EXPECT_FALSE(maschine.Changed());
    EXPECT_EQ(db.Db().SelectValue("select mstempoliste from maschinen").toString(),
              QStringLiteral("3000\t80\r2500\t130"));
    EXPECT_EQ(db.Db().SelectValue("select msistfarbe from maschinen").toString(),
              QStringLiteral("1"));

    // An emptied list has to overwrite the stored one, and the count of 1 shows that saving under
    // the same key leaves no second row.
    maschine.Tempi.clear();
    maschine.Name = QStringLiteral("Umbenannt");
    ASSERT_TRUE(maschine.SaveToDatabase());
    EXPECT_EQ(db.Db().SelectValue("select count(*) from maschinen").toInt(), 1);

    const Maschinenklasse gelesen(1);
    EXPECT_EQ(gelesen.ID, 1u);
    EXPECT_EQ(gelesen.Name, QStringLiteral("Umbenannt"));
    EXPECT_TRUE(gelesen.Farbe);
    EXPECT_EQ(gelesen.FarbklickA3, 0.09);
    EXPECT_EQ(gelesen.Grundkalkulation, maschine.Grundkalkulation);
    EXPECT_TRUE(gelesen.Tempi.empty());
    EXPECT_FALSE(gelesen.Changed());

    // The colour column accepts the text 'true' as well as the 1 that saving writes.
    ASSERT_TRUE(db.Db().SQLExecute("update maschinen set msistfarbe='true' where msid=1"));
    ASSERT_TRUE(db.Db().Commit());
    EXPECT_TRUE(Maschinenklasse(1).Farbe);
}

// The machine is replaced by a delete and an insert: a refused insert must not
// leave the machine deleted.
TEST(Maschinenklasse, ARefusedInsertKeepsTheOldRowAndItsSpeeds) {
    test::Testdatenbank db;
    // The failed save reports through a dialog; the scripted one takes the message so that the
    // test can count it.
    test::ScriptedDialogsInstaller dialoge;
    ASSERT_TRUE(db.Db().SQLExecute(
        "insert into maschinen (msid, msname, mstempoliste) values (2, 'SW', '2000\t0')"));
    ASSERT_TRUE(db.Db().Commit());

    Maschinenklasse maschine(2);
    maschine.Tempi[0]->DruckProStunde = 2400;
    {
        // Refuses inserts into the table until the end of this block, so the delete succeeds and
        // the insert after it fails.
        test::Speichersperre sperre(db.Db(), QStringLiteral("maschinen"), "insert");
        EXPECT_FALSE(maschine.SaveToDatabase());
    }
    EXPECT_EQ(dialoge->Messages().size(), 1);
    // The snapshot must not be renewed by a failed save, otherwise the edit to 2400 would pass for
    // stored.
    EXPECT_TRUE(maschine.Changed());
    EXPECT_EQ(db.Db().SelectValue("select count(*) from maschinen").toInt(), 1);
    // The reloaded row still holds 2000 for weight 0, the entry that applies to 80 g paper.
    EXPECT_EQ(Maschinenklasse(2).DruckProStunde(80), 2000);

    ASSERT_TRUE(maschine.SaveToDatabase()) << "the kept input saves once the cause is gone";
    EXPECT_EQ(Maschinenklasse(2).DruckProStunde(80), 2400);
}

}  // namespace
}  // namespace merix
