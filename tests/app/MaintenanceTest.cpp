#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <functional>

#include "app/Maintenance.h"
#include "database/Datenbankschema.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "testkit/Ausgabe.h"
#include "testkit/FehlerVfs.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

// Lets the event loop run until the condition holds or the time is up.
// The limit only ends a run that hangs; a loaded machine may take its time.
bool Warten(const std::function<bool()>& bedingung, int ms = 60000) {
    return QTest::qWaitFor(bedingung, ms);
}

bool Laeuft(const QPointer<Maintenance>& lauf) {
    return !lauf.isNull();
}

void Ausfuehren(SQLiteDatabase& db, const QString& sql, const SqlWerte& werte = {}) {
    ASSERT_TRUE(db.SQLExecute(sql, werte))
        << sql.toStdString() << ": " << db.ErrorMessage().toStdString();
}

QString AngAuftrag(SQLiteDatabase& db, const QString& nummer) {
    return db
        .SelectValue(QStringLiteral("Select AngAuftrag from Angebote where AngNummer=?"), {nummer})
        .toString();
}

// A failing file system under the client's connection, which opens anew
// on it and closes before the file system goes.
class Fehlerdateisystem {
  public:
    explicit Fehlerdateisystem(SQLiteDatabase& db) : mDb(db) { EXPECT_TRUE(mDb.Connect()); }
    ~Fehlerdateisystem() { mDb.Close(); }
    test::FehlerVfs* operator->() { return &mVfs; }

  private:
    test::FehlerVfs mVfs;
    SQLiteDatabase& mDb;
};

class MaintenanceTest : public ::testing::Test {
  protected:
    SQLiteDatabase& Db() { return mDatenbank.Db(); }

    void Angebot(qint64 id, const QString& nummer, const QVariant& auftrag = 0) {
        Ausfuehren(Db(),
                   QStringLiteral("Insert into Angebote(AngID,AngNummer,AngAuftrag) values(?,?,?)"),
                   {id, nummer, auftrag});
    }
    void Auftrag(const QString& nummer, const QVariant& angebot) {
        Ausfuehren(Db(),
                   QStringLiteral("Insert into Aktauftraege(AufNummer,AufAngebot) values(?,?)"),
                   {nummer, angebot});
    }

    test::Testdatenbank mDatenbank;
};

TEST_F(MaintenanceTest, MarksTheOffersThatOrdersNameByTheirExactNumberIgnoringLetterCase) {
    struct Fall {
        const char* Angebot;
        QVariant Vorher;
        const char* Nachher;
    };
    // More offers than one piece of the run reads, the named ones last.
    for (int i = 1; i <= 4500; ++i) Angebot(i, QStringLiteral("F-%1").arg(i));
    const Fall faelle[] = {
        {"A-100", 0, "true"},
        {"B-200", 0, "true"},  // the order writes "b-200"
        {"10%", 0, "true"},
        {"10050", 0, "0"},  // "10%" is no pattern
        {"1_3", 0, "true"},
        {"1x3", 0, "0"},  // nor is "1_3"
        {"Ä-1", 0, "0"},  // beyond ASCII the letter case counts
        {"C-300", "true", "true"},
        {"D-400", 0, "0"},  // named by no order
        {"E-500", QVariant(), "true"},
    };
    qint64 id = 5000;
    for (const Fall& fall : faelle) Angebot(++id, QString::fromUtf8(fall.Angebot), fall.Vorher);
    Auftrag("AU-1", "A-100");
    Auftrag("AU-2", "A-100");
    Auftrag("AU-3", "b-200");
    Auftrag("AU-4", "10%");
    Auftrag("AU-5", "1_3");
    Auftrag("AU-6", QStringLiteral("ä-1"));
    Auftrag("AU-7", "");
    Auftrag("AU-8", QVariant());
    Auftrag("AU-9", "X-9");
    Auftrag("AU-10", "e-500");
    Auftrag("AU-11", "F-4500");
    Db().Commit();

    QPointer<Maintenance> lauf = Maintenance::Starten();
    ASSERT_TRUE(lauf);
    ASSERT_TRUE(Warten([&] { return !Laeuft(lauf); })) << "the run ends by itself";

    for (const Fall& fall : faelle)
        EXPECT_EQ(AngAuftrag(Db(), QString::fromUtf8(fall.Angebot)),
                  QString::fromUtf8(fall.Nachher))
            << fall.Angebot;
    EXPECT_EQ(AngAuftrag(Db(), "F-4500"), "true");
    EXPECT_EQ(Db().SelectValue("Select count(*) from Angebote where AngAuftrag='true'").toInt(), 7)
        << "no other offer was marked";
    EXPECT_FALSE(Db().InTransaction()) << "the run committed its work";
}

TEST_F(MaintenanceTest, DeletesTheGroupsOfNoDocumentWithTheirPositionsAndKeepsTheOthers) {
    struct Gruppe {
        qint64 GrpID;
        QVariant AngID;
        QVariant AufNummer;
        bool Bleibt;
    };
    const Gruppe gruppen[] = {
        {-7, 0, "", false},  // the run reads from the lowest key, not from 1
        {1, 0, "", false},         {2, 0, QVariant(), true},
        {3, QVariant(), "", true}, {4, 5, "", true},      // of an offer
        {5, 0, "AU-1", true},                             // of an order
        {6, 0, "", false},         {4999, 0, "", false},  // beyond the first pieces of the run
        {5000, 7, "", true},
    };
    for (const Gruppe& g : gruppen) {
        Ausfuehren(Db(), "Insert into PosGruppen(GrpID,AngID,AufNummer) values(?,?,?)",
                   {g.GrpID, g.AngID, g.AufNummer});
        for (int pos = 1; pos <= 2; ++pos)
            Ausfuehren(Db(), "Insert into Positionen(GrpID,PosNr) values(?,?)", {g.GrpID, pos});
    }
    // More groups of orders between them than one piece of the run reads.
    for (qint64 id = 100; id < 4600; ++id)
        Ausfuehren(Db(), "Insert into PosGruppen(GrpID,AngID,AufNummer) values(?,0,?)",
                   {id, QStringLiteral("AU-%1").arg(id)});
    // An order made from an offer, so that the offers are read before the
    // groups, up to a key above every group's.
    Angebot(9000, "A-1");
    Auftrag("AU-1", "A-1");
    Db().Commit();

    QPointer<Maintenance> lauf = Maintenance::Starten();
    ASSERT_TRUE(Warten([&] { return !Laeuft(lauf); }));

    for (const Gruppe& g : gruppen) {
        SCOPED_TRACE(g.GrpID);
        EXPECT_EQ(
            Db().SelectValue("Select count(*) from PosGruppen where GrpID=?", {g.GrpID}).toInt(),
            g.Bleibt ? 1 : 0);
        EXPECT_EQ(
            Db().SelectValue("Select count(*) from Positionen where GrpID=?", {g.GrpID}).toInt(),
            g.Bleibt ? 2 : 0);
    }
}

// When the positions cannot be deleted, their group stays too: a group never
// goes while its positions remain, for nothing would find them again.
TEST_F(MaintenanceTest, AGroupWhosePositionsCannotBeDeletedIsKept) {
    Ausfuehren(Db(), "Insert into PosGruppen(GrpID,AngID,AufNummer) values(1,0,'')");
    Ausfuehren(Db(), "Insert into Positionen(GrpID,PosNr) values(1,1)");
    Ausfuehren(Db(),
               "Create Trigger PositionenBleiben before delete on Positionen "
               "begin select raise(abort, 'gesperrt'); end");
    Db().Commit();

    QPointer<Maintenance> lauf = Maintenance::Starten();
    ASSERT_TRUE(Warten([&] { return !Laeuft(lauf); }));

    EXPECT_EQ(Db().SelectValue("Select count(*) from Positionen where GrpID=1").toInt(), 1);
    EXPECT_EQ(Db().SelectValue("Select count(*) from PosGruppen where GrpID=1").toInt(), 1)
        << "the group went without its positions";
    EXPECT_FALSE(Db().InTransaction());
}

// The program's own unit of work on the connection is never committed by the
// run: it waits until the work is committed.
TEST_F(MaintenanceTest, WaitsWhileTheProgramHasWorkPendingOnTheConnection) {
    Angebot(1, "A-1");
    Db().Commit();
    Auftrag("AU-1", "A-1");
    ASSERT_TRUE(Db().InTransaction());

    QPointer<Maintenance> lauf = Maintenance::Starten();
    Warten([] { return false; }, 300);
    EXPECT_TRUE(Laeuft(lauf));
    EXPECT_TRUE(Db().InTransaction()) << "the pending work was not committed by the run";
    EXPECT_EQ(AngAuftrag(Db(), "A-1"), "0");

    Db().Commit();
    ASSERT_TRUE(Warten([&] { return !Laeuft(lauf); }));
    EXPECT_EQ(AngAuftrag(Db(), "A-1"), "true");
}

// A switch of the client while the run waits: neither the client it started
// on nor the next one is touched any further.
TEST_F(MaintenanceTest, AfterASwitchOfTheClientTheRunEndsWithoutTouchingEitherDatabase) {
    Angebot(1, "A-1");
    Auftrag("AU-1", "A-1");
    Db().Commit();
    const QString erste = mDatenbank.Datei();

    QPointer<Maintenance> lauf = Maintenance::Starten();
    const QString zweite = mDatenbank.Ordner() + QStringLiteral("/Zweiter.mxb");
    auto neu = Merixmodul::DatenbankschemaAnlegen(zweite);
    ASSERT_TRUE(neu);
    mDatenbank.Installieren(std::move(neu));
    Angebot(1, "A-1");
    Auftrag("AU-1", "A-1");
    Db().Commit();

    ASSERT_TRUE(Warten([&] { return !Laeuft(lauf); }));
    EXPECT_EQ(AngAuftrag(Db(), "A-1"), "0");
    SQLiteDatabase alte(erste);
    ASSERT_TRUE(alte.Connect());
    EXPECT_EQ(AngAuftrag(alte, "A-1"), "0");
}

// A switch to the client that is open already opens the same file anew,
// possibly at the very address the old connection had; that start begins a
// run of its own, and the run of the closed opening ends untouched.
TEST_F(MaintenanceTest, ARunEndsWithItsOpeningEvenWhenTheSameFileIsOpenAgain) {
    Angebot(1, "A-1");
    Auftrag("AU-1", "A-1");
    Db().Commit();

    QPointer<Maintenance> lauf = Maintenance::Starten();
    ASSERT_TRUE(Db().Connect());
    ASSERT_TRUE(Warten([&] { return !Laeuft(lauf); }));
    EXPECT_EQ(AngAuftrag(Db(), "A-1"), "0");
}

// After a transfer the offers' flags read 1 for true: a shop whose offers are
// all marked already gets no write at all, in however many pieces the run
// reads them.
TEST_F(MaintenanceTest, OffersMarkedAsATransferStoresTheFlagAreNotWrittenAgain) {
    for (int i = 1; i <= 4500; ++i) {
        Angebot(i, QStringLiteral("A-%1").arg(i), i % 3 ? QVariant(1) : QVariant("true"));
        Auftrag(QStringLiteral("AU-%1").arg(i), QStringLiteral("a-%1").arg(i));
    }
    ASSERT_TRUE(Db().Commit());
    const Datenstand vorher = Db().AktuellerDatenstand();

    QPointer<Maintenance> lauf = Maintenance::Starten();
    ASSERT_TRUE(Warten([&] { return !Laeuft(lauf); }));
    EXPECT_EQ(Db().AktuellerDatenstand(), vorher) << "the run wrote to the file";
    EXPECT_EQ(Db().SelectValue("Select count(*) from Angebote where typeof(AngAuftrag)='integer'")
                  .toInt(),
              3000);
}

// A backup, a restore or the check reads the file on a connection of its own
// in one read transaction; a commit of the run would wait for it on the event
// loop. The run waits instead, without a wait for the lock, and goes on when
// that work is over.
TEST_F(MaintenanceTest, WaitsWhileAnotherConnectionOfTheProgramReadsTheFile) {
    Fehlerdateisystem vfs(Db());
    Angebot(1, "A-1");
    Auftrag("AU-1", "A-1");
    ASSERT_TRUE(Db().Commit());
    auto sicherung = std::make_unique<SQLiteDatabase>(mDatenbank.Datei());
    ASSERT_TRUE(sicherung->Connect());
    ASSERT_TRUE(sicherung->SQLExecute("Begin"));
    ASSERT_EQ(sicherung->SelectValue("Select count(*) from Angebote").toInt(), 1);
    bool gewartet = false;
    // Ends the read at once, so that a commit that waits for it goes through.
    vfs->BeimWarten([&] {
        gewartet = true;
        if (sicherung) sicherung->Commit();
    });

    QPointer<Maintenance> lauf = Maintenance::Starten();
    ASSERT_TRUE(Warten([&] { return !Laeuft(lauf) || lauf->Gewartet() > 0; }));
    EXPECT_EQ(AngAuftrag(Db(), "A-1"), "0") << "marked while the other read ran";
    sicherung.reset();
    ASSERT_TRUE(Warten([&] { return !Laeuft(lauf); }));
    vfs->BeimWarten({});
    EXPECT_FALSE(gewartet) << "a commit of the run waited for the other read";
    EXPECT_EQ(AngAuftrag(Db(), "A-1"), "true");
}

// A piece that cannot be stored ends the run with one message that says
// why; nothing of it stays pending, and the next opening's run makes it.
TEST_F(MaintenanceTest, APieceThatCannotBeStoredEndsTheRunAndIsNamed) {
    test::ScriptedDialogsInstaller dialoge;
    Fehlerdateisystem vfs(Db());
    Angebot(1, "A-1");
    Auftrag("AU-1", "A-1");
    Ausfuehren(Db(), "Insert into PosGruppen(GrpID,AngID,AufNummer) values(1,0,'')");
    ASSERT_TRUE(Db().Commit());

    vfs->DatentraegerVoll(1);
    QPointer<Maintenance> lauf = Maintenance::Starten();
    ASSERT_TRUE(Warten([&] { return !Laeuft(lauf); }));
    ASSERT_EQ(dialoge->Messages().size(), 1);
    EXPECT_TRUE(dialoge->Messages().first().contains("nächsten Öffnen"))
        << dialoge->Messages().first().toStdString();
    EXPECT_TRUE(dialoge->Messages().first().contains("voll"));
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(AngAuftrag(Db(), "A-1"), "0");
    EXPECT_EQ(Db().SelectValue("Select count(*) from PosGruppen").toInt(), 1)
        << "the run went on after the failed piece";

    lauf = Maintenance::Starten();
    ASSERT_TRUE(Warten([&] { return !Laeuft(lauf); }));
    EXPECT_EQ(AngAuftrag(Db(), "A-1"), "true");
    EXPECT_EQ(Db().SelectValue("Select count(*) from PosGruppen").toInt(), 0);
    EXPECT_EQ(dialoge->Messages().size(), 1);
}

}  // namespace
}  // namespace merix
