/*
 * Tests the directory of formats, which FormateLaden fills from the table Formate, and the text
 * Formatbeschreibung makes from a width and a height. FormateSpeichern writes and commits rows and
 * then loads, so that a test works on its own rows. The tests then query the directory and the
 * description.
 */
#include <gtest/gtest.h>

#include "platform/SQLiteDatabase.h"
#include "records/Formatverzeichnis.h"
#include "testkit/Ausgabe.h"
#include "testkit/Testdatenbank.h"

namespace merix::Merixmodul {
namespace {

struct Format {
    int id;
    const char* name;
    double breite;
    double hoehe;
};

// A failed ASSERT leaves only this helper, before the load, and the calling test runs on.
void FormateSpeichern(SQLiteDatabase& db, std::initializer_list<Format> formate) {
    for (const auto& f : formate)
        ASSERT_TRUE(db.SQLExecute("insert into Formate values (?, ?, ?, ?)",
                                  {f.id, QString::fromUtf8(f.name), f.breite, f.hoehe}));
    ASSERT_TRUE(db.Commit());
    FormateLaden();
}

TEST(Formatverzeichnis, FormatDescriptionNamesTheExactThenTheTurnedFormatElseTheSize) {
    struct Fall {
        double breite;
        double hoehe;
        QString erwartet;
    };
    {
        test::Testdatenbank db;
        // "A4 quer" comes first by name: an exact match still wins over it.
        FormateSpeichern(db.Db(), {{1, "DIN A4", 210, 297},
                                   {2, "A4 quer", 297, 210},
                                   {3, "Nichts", 100, 50},
                                   {0, "Kein Format", 100, 50}});
        // Four rows give three entries: the row with key 0 is not taken in, so 50 x 100 below can
        // only find Nichts, turned.
        ASSERT_EQ(Formatverzeichnis().Count(), 3);
        ASSERT_EQ(Formatverzeichnis().Key(0), "A4 quer");
        // 210 x 297 also fits A4 quer when turned, but DIN A4 fits as it stands. 210.2 fits
        // neither way and gives the size, with one decimal, a decimal comma and a dot between
        // thousands.
        const Fall faelle[] = {
            {210, 297, "DIN A4"},
            {297, 210, "A4 quer"},
            {50, 100, "Nichts"},
            {210.2, 297, "210,2 x 297,0 mm"},
            {1200, 3000.5, "1.200,0 x 3.000,5 mm"},
        };
        for (const auto& fall : faelle)
            EXPECT_EQ(Formatbeschreibung(fall.breite, fall.hoehe), fall.erwartet)
                << fall.breite << " x " << fall.hoehe;
    }
    {
        test::Testdatenbank db;
        FormateSpeichern(db.Db(), {{1, "DIN A4", 210, 297}, {0, "Kein Format", 100, 50}});
        EXPECT_EQ(Formatbeschreibung(297, 210), "DIN A4");
        // Row 0 would fit exactly, but it has no entry, so the size is given.
        EXPECT_EQ(Formatbeschreibung(100, 50), "100,0 x 50,0 mm");
    }
}

TEST(Formatverzeichnis, FormatsWithTheSameNameKeepTheLaterRow) {
    test::Testdatenbank db;
    // Names compare without regard to letter case; "SRA3" sorts before "sra3".
    FormateSpeichern(db.Db(), {{7, "sra3", 320, 450}, {5, "SRA3", 320, 440}});
    ASSERT_EQ(Formatverzeichnis().Count(), 1);
    // Row 7 was inserted first but sorts second, so it replaces row 5, and its height of 450 is
    // the one found below.
    EXPECT_EQ(Formatverzeichnis().Lookup("Sra3")->ID, 7u);
    EXPECT_EQ(Formatbeschreibung(320, 450), "sra3");

    // A new load replaces the whole directory.
    ASSERT_TRUE(db.Db().SQLExecute("delete from Formate"));
    ASSERT_TRUE(db.Db().Commit());
    FormateLaden();
    EXPECT_TRUE(Formatverzeichnis().IsEmpty());
}

}  // namespace
}  // namespace merix::Merixmodul
