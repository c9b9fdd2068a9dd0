/*
 * Writes rows into a test database with plain SQL and checks what the master data functions make
 * of them: product groups, kinds of phone numbers, the font folder and the key for a new group.
 * Groups and number kinds work in two steps, a load that reads the table and getters that answer
 * from the last load. A test therefore commits and loads before it asks. The next key and the list
 * by name are asked for with no load in between.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include "database/Grunddaten.h"
#include "platform/SQLiteDatabase.h"
#include "preferences/Prefs.h"
#include "testkit/Ausgabe.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix::Merixmodul {
namespace {

TEST(Grunddaten, ProductGroupNamesByIdAndNoneForUnknownIds) {
    test::Testdatenbank db;
    ASSERT_TRUE(db.Db().SQLExecute("insert into Statistikgruppen values (1, 'Digitaldruck')"));
    ASSERT_TRUE(db.Db().SQLExecute("insert into Statistikgruppen values (2, 'Großformat')"));
    ASSERT_TRUE(db.Db().Commit());
    StatistikgruppenLaden();
    const auto vorher = Statistikgruppenverzeichnis();
    EXPECT_EQ(Statistikgruppenname(2), "Großformat");
    EXPECT_EQ(Statistikgruppenname(0), "Keine Zuordnung");
    // Id 3 has no row yet, so it gets the same text as id 0.
    EXPECT_EQ(Statistikgruppenname(3), "Keine Zuordnung");

    ASSERT_TRUE(
        db.Db().SQLExecute("insert into Statistikgruppen values (3, 'Weiterverarbeitung')"));
    ASSERT_TRUE(db.Db().Commit());
    EXPECT_EQ(Statistikgruppenname(3), "Keine Zuordnung") << "until the groups are loaded again";
    StatistikgruppenLaden();
    EXPECT_EQ(Statistikgruppenname(3), "Weiterverarbeitung");
    // A reader that holds the directory keeps the one it took.
    EXPECT_EQ(vorher->size(), 2);
}

// Loading runs no event handler in the middle of its query, and a query that
// fails is told to the user instead of passing for an empty table.
TEST(Grunddaten, LoadingRunsNoHandlerAndReportsAFailedQuery) {
    test::Testdatenbank db;
    test::ScriptedDialogsInstaller dialoge;
    for (int id = 1; id <= 20; ++id)
        ASSERT_TRUE(db.Db().SQLExecute("insert into Statistikgruppen values (?, ?)",
                                       {id, QStringLiteral("Gruppe %1").arg(id)}));
    ASSERT_TRUE(db.Db().Commit());
    bool handlerLief = false;
    // A timer of 0 ms is due as soon as events are processed, so a load that turned the event loop
    // even once would set the flag.
    QTimer::singleShot(0, [&] { handlerLief = true; });
    StatistikgruppenLaden();
    EXPECT_FALSE(handlerLief);
    EXPECT_EQ(Statistikgruppenverzeichnis()->size(), 20);
    // Shows that the timer was really waiting; otherwise the flag could be false for a timer that
    // cannot fire.
    QCoreApplication::processEvents();
    EXPECT_TRUE(handlerLief);
    EXPECT_TRUE(dialoge->Messages().isEmpty());

    ASSERT_TRUE(db.Db().SQLExecute("drop table Statistikgruppen"));
    ASSERT_TRUE(db.Db().Commit());
    StatistikgruppenLaden();
    ASSERT_EQ(dialoge->Messages().size(), 1);
    EXPECT_TRUE(dialoge->Messages()[0].contains("Statistikgruppen"));
}

TEST(Grunddaten, PhoneNumberKindsAreTheSortedEntriesOfTheirList) {
    test::Testdatenbank db;
    NummernartenLaden();
    EXPECT_TRUE(Nummernartenliste().isEmpty());

    // Three of the five rows count: "nummernarten" belongs, as letter case is ignored, while
    // "Nummernarten2" does not, as the whole name has to match.
    for (const auto& [klasse, eintrag] : {std::pair{"Nummernarten", "Telefon"},
                                          {"nummernarten", "E-Mail"},
                                          {"Nummernarten", "Telefax"},
                                          {"Anreden", "Frau"},
                                          {"Nummernarten2", "Mobil"}})
        ASSERT_TRUE(
            db.Db().SQLExecute("insert into Aufzaehlungen (AnKlasse, AnBezeichnung) values "
                               "(?, ?)",
                               {QString::fromUtf8(klasse), QString::fromUtf8(eintrag)}));
    ASSERT_TRUE(db.Db().Commit());
    NummernartenLaden();
    // The second load replaces the list; if it appended, there would be six entries instead of
    // three.
    NummernartenLaden();
    EXPECT_EQ(Nummernartenliste(), QStringList({"E-Mail", "Telefax", "Telefon"}));
}

TEST(Grunddaten, FontFolderIsTheGlobalSettingOrNone) {
    test::Testdatenbank db;
    EXPECT_EQ(Schriftenordner(), "");
    Prefs::PrefSetFolderItem("FontFolder", true, false, db.Ordner());
    // Compared as QDir, so that a trailing slash makes no difference.
    EXPECT_EQ(QDir(Schriftenordner()), QDir(db.Ordner()));
}

}  // namespace
}  // namespace merix::Merixmodul

namespace merix::Merixmodul {
namespace {

// A new product group's key lies above every key a group or a record ever
// carried, so that documents of a deleted group never report under a new
// one; a failed read gives no key and no list.
TEST(Grunddaten, NextProductGroupKeyLiesAboveEveryKeyInUse) {
    test::Testdatenbank db;
    // The cases build on one another, as their rows stay. Each expected key is one above the
    // largest so far: groups 3 and 7 give 8, then a position that carries 12 gives 13. Empty
    // tables give 1.
    const struct {
        const char* Sql;
        qint64 Naechster;
    } faelle[] = {
        {"Delete from Statistikgruppen", 1},
        {"insert into Statistikgruppen values (3, 'A'), (7, 'B')", 8},
        {"insert into Positionen (GrpID, stgID) values (1, 12)", 13},
        {"insert into Angebote (AngID, stgID) values (1, 20)", 21},
        {"insert into AktAuftraege (AufNummer, stgID) values ('1', 22)", 23},
        {"insert into PosGruppen (GrpID, stgID) values (1, 24)", 25},
        {"insert into Artikel (ArtID, stgID) values (1, 26)", 27},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Sql);
        ASSERT_TRUE(db.Db().SQLExecute(QString::fromUtf8(fall.Sql)));
        ASSERT_TRUE(db.Db().Commit());
        EXPECT_EQ(NaechsterStatistikgruppenschluessel(), fall.Naechster);
    }
    const auto gruppen = StatistikgruppenNachName();
    ASSERT_TRUE(gruppen);
    ASSERT_EQ(gruppen->size(), 2u);
    EXPECT_EQ(gruppen->at(1).ID, 7u);

    ASSERT_TRUE(db.Db().SQLExecute("Drop table Statistikgruppen"));
    ASSERT_TRUE(db.Db().Commit());
    EXPECT_FALSE(StatistikgruppenNachName()) << "no table is no empty table";
    // The records still carry keys up to 26, yet 27 is not given, because one unreadable table is
    // enough to withhold the key.
    EXPECT_FALSE(NaechsterStatistikgruppenschluessel());
}

}  // namespace
}  // namespace merix::Merixmodul
