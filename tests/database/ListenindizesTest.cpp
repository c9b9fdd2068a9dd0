/*
 * Checks the indexes that speed up the lists: that they are made completely or not at all, that a
 * second run adds none, and that SQLite really uses them. ListenindizesFehlen tells whether some
 * are absent and ListenindizesAnlegen makes them in its own transaction, reporting progress. The
 * tests count them by their name prefix in sqlite_master, partly through a second connection,
 * which sees committed changes alone, and read SQLite's query plans as text.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "database/Listenindizes.h"
#include "platform/SQLiteDatabase.h"
#include "testkit/FehlerVfs.h"
#include "testkit/Testdatenbank.h"

namespace merix::Merixmodul {
namespace {

int ZahlDerListenindizes(SQLiteDatabase& db) {
    return db
        .SelectValue(QStringLiteral("Select count(*) from sqlite_master where type='index' and "
                                    "name like 'merix_liste_%'"))
        .toInt();
}

// SQLite describes each step of a plan in the fourth column; IdxField counts from 1. A statement
// that fails gives an empty text, so a check that something is absent from the plan needs another
// one beside it that something is present.
QString Plan(SQLiteDatabase& db, const QString& anweisung) {
    QStringList schritte;
    auto rs = db.SQLSelect(QStringLiteral("Explain query plan ") + anweisung);
    for (; rs && !rs->AtEnd(); rs->MoveNext()) schritte << rs->IdxField(4).StringValue();
    return schritte.join(u'\n');
}

TEST(ListenindizesTest, MadeOnceAndUsedByTheListsSortsAndJoins) {
    test::Testdatenbank datenbank;
    SQLiteDatabase& db = datenbank.Db();
    ASSERT_TRUE(ListenindizesFehlen(db));
    int fertig = 0;
    int alle = 0;
    // Progress comes as the number done and the total. The number done starts at 1 and rises by
    // one with each call, up to the total.
    ASSERT_TRUE(ListenindizesAnlegen(db, [&](int f, int a) {
        EXPECT_EQ(f, fertig + 1);
        fertig = f;
        alle = a;
    }));
    EXPECT_EQ(fertig, alle);
    const int anzahl = ZahlDerListenindizes(db);
    EXPECT_EQ(anzahl, alle);
    EXPECT_FALSE(ListenindizesFehlen(db));

    // Committed: a fresh connection sees them, and a second run adds none.
    {
        SQLiteDatabase wieder(datenbank.Datei());
        ASSERT_TRUE(wieder.Connect());
        EXPECT_EQ(ZahlDerListenindizes(wieder), anzahl);
        EXPECT_FALSE(ListenindizesFehlen(wieder));
    }
    EXPECT_TRUE(ListenindizesAnlegen(db));
    EXPECT_EQ(ZahlDerListenindizes(db), anzahl);

    // A date sort walks its index instead of sorting every offer, and the
    // customer's join finds its row by the index.
    const QString plan =
        Plan(db, QStringLiteral(
                     "Select Angebote.rowid from Angebote left join Ansprechpartner on "
                     "Angebote.APID=Ansprechpartner.APID left join Kunden on "
                     "Ansprechpartner.KnNummer=Kunden.KnNummer order by Angebote.AngAbgabe desc"));
    EXPECT_TRUE(plan.contains("merix_liste_Angebote_AngAbgabe")) << qPrintable(plan);
    EXPECT_TRUE(plan.contains("merix_liste_Kunden_KnNummer")) << qPrintable(plan);
    // "TEMP B-TREE" is SQLite's wording for a sort of its own, which it needs when no index
    // delivers the order.
    EXPECT_FALSE(plan.contains("TEMP B-TREE")) << qPrintable(plan);

    // The records find a customer, its contacts, a document and an order's
    // groups by number, whatever the letter case, through an index.
    const struct {
        const char* tabelle;
        const char* spalte;
    } nummern[] = {{"Kunden", "KnNummer"},      {"Ansprechpartner", "KnNummer"},
                   {"Angebote", "AngNummer"},   {"Aktauftraege", "AufNummer"},
                   {"Rechnungen", "RngNummer"}, {"PosGruppen", "AufNummer"}};
    // SQLite uses an index for a comparison only if both have the same collation, so the search
    // with nocase needs an index made with nocase, for example merix_liste_Kunden_KnNummer_nocase.
    for (const auto& n : nummern) {
        const QString suche =
            Plan(db, QStringLiteral("Select * from %1 where %2 = 'k-1' collate nocase")
                         .arg(QLatin1String(n.tabelle), QLatin1String(n.spalte)));
        EXPECT_TRUE(suche.contains(QStringLiteral("merix_liste_%1_%2_nocase")
                                       .arg(QLatin1String(n.tabelle), QLatin1String(n.spalte))))
            << qPrintable(suche);
    }

    // Another program reads the file: no index uses a function of ours.
    EXPECT_EQ(db.SelectValue(QStringLiteral("Select count(*) from sqlite_master where "
                                            "name like 'merix_liste_%' and sql like '%(%(%'"))
                  .toInt(),
              0);
}

TEST(ListenindizesTest, AFileWithoutAColumnGetsTheOthers) {
    test::Testdatenbank datenbank;
    SQLiteDatabase db(datenbank.Ordner() + QStringLiteral("/alt.mxb"));
    ASSERT_TRUE(db.CreateDatabaseFile());
    ASSERT_TRUE(db.SQLExecute(QStringLiteral("Create Table Kunden(KnNummer Text)")));
    ASSERT_TRUE(db.Commit());
    // Succeeds although most tables are absent. The one column present gets two indexes, and
    // ListenindizesFehlen stays true because the others could not be made.
    EXPECT_TRUE(ListenindizesAnlegen(db));
    EXPECT_EQ(ZahlDerListenindizes(db), 2);
    EXPECT_TRUE(ListenindizesFehlen(db));
}

TEST(ListenindizesTest, AFailingDiskTakesThemAllBackAndTheNextOpeningMakesThem) {
    // The last write of all, after every index was made in the file.
    test::FehlerVfs vfs;
    // Counted on a database of its own, then used to make the same run on a second one fail at
    // exactly its last write. Both runs have to go through the same steps, or the number would
    // point to another write.
    int schreibvorgaenge = 0;
    {
        test::Testdatenbank probe;
        SQLiteDatabase db(probe.Datei());
        ASSERT_TRUE(db.Connect());
        vfs.Zaehlen();
        ASSERT_TRUE(ListenindizesAnlegen(db));
        schreibvorgaenge = vfs.Anzahl(test::FehlerVfs::Art::Schreiben);
    }
    test::Testdatenbank datenbank;
    SQLiteDatabase db(datenbank.Datei());
    ASSERT_TRUE(db.Connect());
    vfs.Scharf(test::FehlerVfs::Art::Schreiben, schreibvorgaenge);
    EXPECT_FALSE(ListenindizesAnlegen(db));
    EXPECT_TRUE(vfs.Ausgeloest());
    // The failed run has rolled back, so the same connection can make the indexes further down.
    EXPECT_FALSE(db.InTransaction());
    {
        SQLiteDatabase wieder(datenbank.Datei());
        ASSERT_TRUE(wieder.Connect());
        EXPECT_EQ(ZahlDerListenindizes(wieder), 0);
    }
    EXPECT_TRUE(ListenindizesAnlegen(db));
    EXPECT_FALSE(ListenindizesFehlen(db));
}

}  // namespace
}  // namespace merix::Merixmodul
