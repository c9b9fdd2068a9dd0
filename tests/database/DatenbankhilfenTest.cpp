#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "database/Datenbankhilfen.h"
#include "platform/Datenbank.h"
#include "testkit/ScriptedDialogs.h"

namespace merix::Merixmodul {
namespace {

// A small client file as the global connection.
class DatenbankhilfenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto db = std::make_unique<SQLiteDatabase>(mOrdner.filePath("mandant.mxb"));
        ASSERT_TRUE(db->CreateDatabaseFile());
        ASSERT_TRUE(
            db->SQLExecute("Create Table Formate(ForID integer primary key, ForName Text)"));
        ASSERT_TRUE(
            db->SQLExecute("Create Table Nummern(NrNummer Text, NrFolge smallint, "
                           "APID integer, NrArt Text)"));
        ASSERT_TRUE(db->Commit());
        DatenbankSetzen(std::move(db));
    }
    void TearDown() override { DatenbankSchliessen(); }

    SQLiteDatabase& Db() { return *Datenbank(); }

    QTemporaryDir mOrdner;
};

TEST_F(DatenbankhilfenTest, MaxWertAusTabelleGivesTheNextFreeKey) {
    EXPECT_EQ(MaxWertAusTabelle(Db(), "Formate", "ForID"), 1);
    ASSERT_TRUE(Db().SQLExecute("insert into Formate values (41, 'A4')"));
    ASSERT_TRUE(Db().SQLExecute("insert into Formate values (7, 'A5')"));
    EXPECT_EQ(MaxWertAusTabelle(Db(), "Formate", "ForID"), 42);
    EXPECT_EQ(MaxWertAusTabelle(Db(), "formate", "forid"), 42);

    // A query that fails gives 1 as an empty table does, and leaves its error
    // to be reported.
    for (const auto& [tabelle, spalte] : {std::pair{"Fehlt", "ForID"}, {"Formate", "Fehlt"}}) {
        SCOPED_TRACE(tabelle);
        EXPECT_EQ(MaxWertAusTabelle(Db(), tabelle, spalte), 1);
        EXPECT_TRUE(Db().Error());
    }
}

TEST_F(DatenbankhilfenTest, MaxWertMitBedingungCountsOnlyTheMatchingRows) {
    for (const auto& [folge, apid] : {std::pair{1, 5}, {2, 5}, {9, 6}}) {
        ASSERT_TRUE(
            Db().SQLExecute("insert into Nummern values ('0711', ?, ?, 'Telefon')", {folge, apid}));
    }
    EXPECT_EQ(MaxWertMitBedingung(Db(), "Nummern", "NrFolge", "APID", 5), 3);
    EXPECT_EQ(MaxWertMitBedingung(Db(), "Nummern", "NrFolge", "APID", qint64(6)), 10);
    EXPECT_EQ(MaxWertMitBedingung(Db(), "Nummern", "NrFolge", "APID", 7), 1);
    // The value is bound: a condition smuggled in through it matches nothing.
    EXPECT_EQ(MaxWertMitBedingung(Db(), "Nummern", "NrFolge", "APID", QStringLiteral("5 or 1=1")),
              1);
    EXPECT_EQ(MaxWertMitBedingung(Db(), "Nummern", "NrFolge", "Fehlt", 5), 1);
}

TEST_F(DatenbankhilfenTest, DatenbankFehlerMeldenShowsOnlyAFailedLastOperation) {
    test::ScriptedDialogsInstaller dialoge;

    ASSERT_TRUE(Db().SQLExecute("insert into Formate values (1, 'A4')"));
    DatenbankFehlerMelden();
    EXPECT_TRUE(dialoge->Calls().empty());

    EXPECT_FALSE(Db().SQLExecute("insert into Fehlt values (1)"));
    DatenbankFehlerMelden();
    EXPECT_EQ(dialoge->Messages(), QStringList{Datenbankfehlertext(1, "no such table: Fehlt")});
    EXPECT_EQ(dialoge->Calls().size(), 1u);

    ASSERT_TRUE(Db().Commit());
    DatenbankFehlerMelden();
    EXPECT_EQ(dialoge->Calls().size(), 1u);

    DatenbankSchliessen();
    DatenbankFehlerMelden();
    EXPECT_EQ(dialoge->Calls().size(), 1u);
}

TEST_F(DatenbankhilfenTest, LetzteRowIDAndFeldTextUTF8) {
    DatabaseRecord nummer;
    nummer.Column("NrNummer", "+49 (0)711 Grüße");
    nummer.IntegerColumn("APID", 3);
    ASSERT_TRUE(Db().InsertRecord("Nummern", nummer));
    ASSERT_TRUE(Db().InsertRecord("Nummern", nummer));
    EXPECT_EQ(LetzteRowID(), 2);

    auto satz = Db().SQLSelect("select NrNummer from Nummern where rowid=?", {LetzteRowID()});
    ASSERT_TRUE(satz && !satz->AtEnd());
    EXPECT_EQ(FeldTextUTF8(satz->IdxField(1)), QStringLiteral("+49 (0)711 Grüße"));

    DatenbankSchliessen();
    EXPECT_EQ(LetzteRowID(), 0);
}

TEST_F(DatenbankhilfenTest, DatenbankSchliessenCommitsAndLeavesNoConnection) {
    const QString datei = Db().DatabaseFile();
    ASSERT_TRUE(Db().SQLExecute("insert into Formate values (1, 'A4')"));
    DatenbankSchliessen();
    EXPECT_EQ(Datenbank(), nullptr);

    auto db = std::make_unique<SQLiteDatabase>(datei);
    ASSERT_TRUE(db->Connect());
    DatenbankSetzen(std::move(db));
    EXPECT_EQ(Datenbank()->SelectValue("select ForName from Formate where ForID=1").toString(),
              "A4");
}

}  // namespace
}  // namespace merix::Merixmodul
