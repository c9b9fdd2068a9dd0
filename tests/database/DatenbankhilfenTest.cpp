/*
 * Exercises the helpers around the one global database connection: next free keys, error messages,
 * the last row id, closing, and a unit of work that fails. The fixture makes an SQLite file in a
 * temporary folder, commits two tables and hands the connection over with DatenbankSetzen, so
 * helpers that take no connection work on it too. TearDown closes it again, even where a test has
 * already done so. Messages to the user land in scripted dialogs, where the tests count and read
 * them.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "database/Arbeitseinheit.h"
#include "database/Datenbankhilfen.h"
#include "platform/Datenbank.h"
#include "testkit/FehlerVfs.h"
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
        // The tables have to be on disk, because a later test opens the same file through a second
        // connection.
        ASSERT_TRUE(db->Commit());
        DatenbankSetzen(std::move(db));
    }
    void TearDown() override { DatenbankSchliessen(); }

    // Dereferences without a check, so it must not be called after DatenbankSchliessen unless a
    // new connection has been set.
    SQLiteDatabase& Db() { return *Datenbank(); }

    QTemporaryDir mOrdner;
};

TEST_F(DatenbankhilfenTest, MaxWertAusTabelleGivesTheNextFreeKey) {
    EXPECT_EQ(MaxWertAusTabelle(Db(), "Formate", "ForID"), 1);
    ASSERT_TRUE(Db().SQLExecute("insert into Formate values (41, 'A4')"));
    ASSERT_TRUE(Db().SQLExecute("insert into Formate values (7, 'A5')"));
    // The highest key counts, not the last one inserted: after 41 and then 7 the next free key is
    // 41 + 1 = 42.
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
    // APID 5 owns the values 1 and 2 and APID 6 owns 9, so the results below are 2 + 1 = 3, 9 + 1
    // = 10, and 1 for APID 7, which has no row.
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

    // A successful operation replaces the failed state, so the earlier error is not shown a second
    // time and the count stays at one.
    ASSERT_TRUE(Db().Commit());
    DatenbankFehlerMelden();
    EXPECT_EQ(dialoge->Calls().size(), 1u);

    // Without a connection there is nothing to report, and the call must cope with that.
    DatenbankSchliessen();
    DatenbankFehlerMelden();
    EXPECT_EQ(dialoge->Calls().size(), 1u);
}

TEST_F(DatenbankhilfenTest, LetzteRowIDAndFeldTextUTF8) {
    DatabaseRecord nummer;
    nummer.Column("NrNummer", "+49 (0)711 Grüße");
    nummer.IntegerColumn("APID", 3);
    ASSERT_TRUE(Db().InsertRecord("Nummern", nummer));
    // The table has no key of its own, so the same record goes in twice and gets the rowids 1 and
    // 2.
    ASSERT_TRUE(Db().InsertRecord("Nummern", nummer));
    EXPECT_EQ(LetzteRowID(), 2);

    // IdxField counts columns from 1. The umlaut and the ß show whether the text survives the
    // round trip.
    auto satz = Db().SQLSelect("select NrNummer from Nummern where rowid=?", {LetzteRowID()});
    ASSERT_TRUE(satz && !satz->AtEnd());
    EXPECT_EQ(FeldTextUTF8(satz->IdxField(1)), QStringLiteral("+49 (0)711 Grüße"));

    DatenbankSchliessen();
    EXPECT_EQ(LetzteRowID(), 0);
}

TEST_F(DatenbankhilfenTest, DatenbankSchliessenCommitsAndLeavesNoConnection) {
    // The path is read first because Db() needs a connection. The insert below is not committed by
    // the test, so only the commit in DatenbankSchliessen can keep it.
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

// The user who reads a failed save's message box: what the connection shows
// while the box is open, for the box's event loop runs the open lists'
// reading on that very connection.
class Nachsehende : public test::ScriptedDialogs {
  public:
    void MsgBox(const QString& text) override {
        Offen = Datenbank()->InTransaction();
        Zeilen = Datenbank()->SelectValue("Select count(*) from Formate").toInt();
        test::ScriptedDialogs::MsgBox(text);
    }
    // Both start values contradict what the test expects, so a box that never opens cannot pass
    // unnoticed.
    bool Offen = true;
    int Zeilen = -1;
};

// A unit of work that fails is undone before the user is told why, and the
// message still names the failure's cause.
TEST_F(DatenbankhilfenTest, AFailedUnitOfWorkIsRolledBackBeforeItsMessageIsShown) {
    struct Fall {
        const char* Name;
        std::function<bool()> Schreiben;
        std::function<void(test::FehlerVfs&)> Scharf;
        const char* Ursache;
    };
    // Both inserts are valid, so in each case there are two rows to undo when the failure comes.
    const auto zweiZeilen = [] {
        return Datenbank()->SQLExecute("insert into Formate values (1, 'A4')") &&
               Datenbank()->SQLExecute("insert into Formate values (2, 'A5')");
    };
    const Fall faelle[] = {
        {"a statement fails",
         [&] { return zweiZeilen() && Datenbank()->SQLExecute("insert into Fehlt values (1)"); },
         [](test::FehlerVfs&) {}, "no such table: Fehlt"},
        {"the commit finds the disk full", zweiZeilen,
         [](test::FehlerVfs& vfs) { vfs.DatentraegerVoll(1); }, "voll"},
    };
    const QString datei = Db().DatabaseFile();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        test::FehlerVfs vfs;
        auto db = std::make_unique<SQLiteDatabase>(datei);
        ASSERT_TRUE(db->Connect());
        DatenbankSetzen(std::move(db));
        auto dialoge = std::make_shared<Nachsehende>();
        Dialogs::Install(dialoge);
        // Armed only after Connect, so opening the file is not disturbed and the failure falls
        // into the unit of work.
        fall.Scharf(vfs);

        EXPECT_FALSE(Arbeitseinheit(fall.Schreiben));
        Dialogs::Install(nullptr);
        ASSERT_EQ(dialoge->Messages().size(), 1);
        EXPECT_TRUE(dialoge->Messages().first().contains(fall.Ursache))
            << dialoge->Messages().first().toStdString();
        EXPECT_FALSE(dialoge->Offen) << "the unit was still open while its message showed";
        EXPECT_EQ(dialoge->Zeilen, 0) << "the box saw the rows of the failed unit";
        EXPECT_FALSE(Db().InTransaction());
        // Closed before vfs goes out of scope at the end of the pass, so the connection does not
        // outlive it.
        DatenbankSchliessen();
    }
}

}  // namespace
}  // namespace merix::Merixmodul
