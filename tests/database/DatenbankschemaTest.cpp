/*
 * Checks that a new client file holds exactly the expected tables and one version row, whether it
 * is made directly, through the client list or through the save dialog. The schema read back from
 * the file is compared with ErwartetesSchema, and the differences are joined into one text: empty
 * means equal, and a failing test prints what differs. Most tests read through a connection of
 * their own rather than the one that made the file, so they judge what was really written.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ErwartetesSchema.h"
#include "database/Dateitypen.h"
#include "database/Datenbankschema.h"
#include "platform/SQLiteDatabase.h"
#include "preferences/Prefs.h"
#include "testkit/Ausgabe.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix::test {
namespace {

using Merixmodul::DatenbankAnlegenDialog;
using Merixmodul::DatenbankschemaAnlegen;

// The version rows of Vorgabe as "key|value|storage class of the value|user".
QStringList Versionszeilen(SQLiteDatabase& db) {
    QStringList zeilen;
    auto satz = db.SQLSelect(
        QStringLiteral("select VorKennung, VorInhalt, typeof(VorInhalt), VorUser from Vorgabe"));
    // A null result ends the loop at once, so the caller gets an empty list and its comparison
    // fails instead of crashing.
    for (; satz && !satz->AtEnd(); satz->MoveNext())
        zeilen << QStringList{satz->IdxField(1).StringValue(), satz->IdxField(2).StringValue(),
                              satz->IdxField(3).StringValue(), satz->IdxField(4).StringValue()}
                      .join(u'|');
    return zeilen;
}

// A second connection sees only what is committed: the new file is complete
// while the connection that made it is still held, uncommitted work and all.
TEST(Datenbankschema, NeueDateiHatGenauDieTabellenUndDieVersion) {
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("Neu.mxb"));
    const auto neue = DatenbankschemaAnlegen(datei);
    ASSERT_TRUE(neue);
    EXPECT_TRUE(neue->IsConnected());

    SQLiteDatabase zweite(datei);
    ASSERT_TRUE(zweite.Connect());
    EXPECT_EQ(
        Schemaunterschiede(ErwartetesSchema(), GelesenesSchema(zweite)).join(u'\n').toStdString(),
        "");
    EXPECT_EQ(AndereSchemaobjekte(zweite), QStringList()) << "no index, view or trigger";
    // The third part is the storage class: a version stored as the number 16 would read "integer"
    // here and fail.
    EXPECT_EQ(Versionszeilen(zweite), QStringList{QStringLiteral("Datenbankversion|16|text|0")});
}

TEST(Datenbankschema, DieEinstellungDatenbankversionLiest16) {
    Testdatenbank db;
    EXPECT_EQ(Prefs::PrefGetInteger(QStringLiteral("Datenbankversion"), 0, true, false), 16);
}

TEST(Datenbankschema, ErsetztEineVorhandeneDatei) {
    struct Fall {
        const char* Name;
        // A plain function pointer is enough because the lambdas below capture nothing. Each puts
        // something different at the path before the schema is created there.
        void (*Anlegen)(const QString& datei);
    };
    const Fall faelle[] = {
        {"Datenbank mit eigener Tabelle",
         [](const QString& datei) {
             // This connection ends with the lambda, so the test no longer holds the old file when
             // it is replaced.
             SQLiteDatabase alte(datei);
             ASSERT_TRUE(alte.CreateDatabaseFile());
             alte.SQLExecute(QStringLiteral("Create Table Alt(Inhalt Text)"));
             alte.SQLExecute(QStringLiteral("Insert into Alt values ('weg')"));
             alte.Commit();
         }},
        {"keine Datenbank",
         [](const QString& datei) {
             // The destructor closes the file, so its bytes are on disk before the schema is
             // created over it.
             QFile alte(datei);
             ASSERT_TRUE(alte.open(QIODevice::WriteOnly));
             alte.write("kein SQLite");
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("Alt.mxb"));
        fall.Anlegen(datei);

        // The returned connection is dropped right away. The checks below open the file anew.
        ASSERT_TRUE(DatenbankschemaAnlegen(datei));
        SQLiteDatabase neue(datei);
        ASSERT_TRUE(neue.Connect());
        EXPECT_EQ(
            Schemaunterschiede(ErwartetesSchema(), GelesenesSchema(neue)).join(u'\n').toStdString(),
            "");
        EXPECT_EQ(Versionszeilen(neue).size(), 1);
        EXPECT_EQ(neue.SelectValue(QStringLiteral("PRAGMA integrity_check")).toString(),
                  QStringLiteral("ok"));
    }
}

TEST(Datenbankschema, OhneDateiOderUnanlegbarKommtNichts) {
    QTemporaryDir ordner;
    EXPECT_FALSE(DatenbankschemaAnlegen(QString()));
    // The folder "fehlt" does not exist, so no file can be created in it. The call must return
    // nothing and leave nothing at the path.
    const QString ohneOrdner = ordner.filePath(QStringLiteral("fehlt/Neu.mxb"));
    EXPECT_FALSE(DatenbankschemaAnlegen(ohneOrdner));
    EXPECT_FALSE(QFileInfo::exists(ohneOrdner));
}

TEST(Datenbankschema, DieMandantenlisteLegtFehlendeDateienAnUndLaesstVorhandeneStehen) {
    Testdatenbank db;
    const QString alt = QDir(db.Ordner()).filePath(QStringLiteral("alt.mxb"));
    const QString neu = QDir(db.Ordner()).filePath(QStringLiteral("neu.mxb"));
    QFile vorhanden(alt);
    ASSERT_TRUE(vorhanden.open(QIODevice::WriteOnly));
    vorhanden.write("bleibt");
    // Closing writes the bytes out and lets the same QFile be opened again for reading further
    // down.
    vorhanden.close();

    // The lists run in parallel, one entry per client: the first has an existing file, the second
    // a missing one and the third no path at all.
    Merixmodul::MandantenlisteSichern({"Alt", "Neu", "Ohne"}, {alt, neu, ""}, {"", "", ""},
                                      {0, 1, 2});

    SQLiteDatabase neue(neu);
    ASSERT_TRUE(neue.Connect());
    EXPECT_EQ(Versionszeilen(neue).size(), 1);
    // DatenbankschemaAnlegen replaces whatever lies at its path, so the client list must not call
    // it for a file that exists. The unchanged content proves that.
    ASSERT_TRUE(vorhanden.open(QIODevice::ReadOnly));
    EXPECT_EQ(vorhanden.readAll(), "bleibt");
    // The last argument is the client's number: 1 belongs to "Neu", whose path is stored in
    // absolute form.
    EXPECT_EQ(Prefs::PrefReadFromDatabase(QStringLiteral("MerixDatenbankDatei"), false, false,
                                          QString(), 1),
              QFileInfo(neu).absoluteFilePath());
}

TEST(DatenbankAnlegenDialog, FragtNachDemOrtUndLegtDortAn) {
    enum class Wahl { Abbruch, NeueDatei, VorhandeneDatei };
    for (const Wahl wahl : {Wahl::Abbruch, Wahl::NeueDatei, Wahl::VorhandeneDatei}) {
        SCOPED_TRACE(int(wahl));
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("Mandant.mxb"));
        if (wahl == Wahl::VorhandeneDatei) {
            QFile alte(datei);
            ASSERT_TRUE(alte.open(QIODevice::WriteOnly));
            alte.write("alter Inhalt");
        }
        ScriptedDialogsInstaller dialoge;
        // The save dialog has the user confirm replacing an existing file
        // before it hands the path back.
        dialoge->QueueSaveFile(wahl == Wahl::Abbruch ? QString() : datei);

        // The answer has to be queued before this call. An empty path stands for a cancelled
        // dialog.
        const auto db = DatenbankAnlegenDialog();

        // One question is expected in all three cases, so an existing file leads to no second
        // question from the function itself.
        const auto fragen = dialoge->CallsOf(ScriptedDialogs::CallKind::SaveFile);
        ASSERT_EQ(fragen.size(), 1u);
        EXPECT_EQ(fragen[0].Title, QStringLiteral("Datenbank anlegen"));
        ASSERT_EQ(fragen[0].Types.size(), 1u);
        EXPECT_EQ(fragen[0].Types[0].Name, Dateitypen::DateitypMerixDatenbank().Name);
        EXPECT_EQ(fragen[0].Types[0].Extensions, QStringList{QStringLiteral(".mxb")});
        EXPECT_TRUE(dialoge->Messages().isEmpty());

        if (wahl == Wahl::Abbruch) {
            EXPECT_FALSE(db);
            EXPECT_FALSE(QFileInfo::exists(datei));
            continue;
        }
        ASSERT_TRUE(db);
        // Comparing QFileInfo objects compares the files they refer to, so a different spelling of
        // the same path does not fail the test.
        EXPECT_EQ(QFileInfo(db->DatabaseFile()), QFileInfo(datei));
        EXPECT_EQ(
            Schemaunterschiede(ErwartetesSchema(), GelesenesSchema(*db)).join(u'\n').toStdString(),
            "");
        EXPECT_EQ(Versionszeilen(*db).size(), 1);
    }
}

}  // namespace
}  // namespace merix::test
