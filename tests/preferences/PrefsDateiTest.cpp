#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <optional>
#include <vector>

#include "preferences/Prefs.h"
#include "preferences/PrefsTesthaken.h"
#include "preferences/PrefsTestumgebung.h"
#include "testkit/FehlerVfs.h"
#include "testkit/ScriptedDialogs.h"

namespace merix {
namespace {

using namespace Prefs;

const QByteArray kSchluesselA = "a1b2c3d4e5f6";
const QByteArray kSchluesselB = "zz99yy88xx77";

QByteArray Dateianfang(const QString& datei) {
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(16);
}

// A connection of its own to the preferences file, past the module.
std::unique_ptr<SQLiteDatabase> Verbindung(const QByteArray& schluessel) {
    auto db = std::make_unique<SQLiteDatabase>(PrefFileName());
    db->SetEncryptionKey(schluessel);
    if (!db->Connect()) return nullptr;
    return db;
}

// Opens the preferences file in a child process that dies when the making
// of a file reaches `schritt`, as a power cut would end the program there.
void OeffnenUndSterbenBei(Anlageschritt schritt) {
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        SetAnlageschritt([schritt](Anlageschritt erreicht) {
            if (erreicht == schritt) _exit(0);
        });
        PrefOpenDatabase();
        _exit(3);  // the step was never reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
}

class PrefsDateiTest : public test::PrefsTestumgebung {
  protected:
    void TearDown() override {
        SetZwischenLoeschenUndEinfuegen({});
        test::PrefsTestumgebung::TearDown();
    }
    void WieLeer();
};

TEST_F(PrefsDateiTest, FileIsNamedAfterProgramAndMajorVersionInTheAppDataFolder) {
    const QString erwartet =
        QDir(AppDataOrdner())
            .filePath("Qem_" +
                      QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                      "_1.prf");
    EXPECT_EQ(PrefFileName(), erwartet);
    EXPECT_TRUE(PrefFileName().startsWith(mHome.path())) << "test-mode paths under the fake home";
    EXPECT_FALSE(QFileInfo::exists(erwartet));
    EXPECT_EQ(PrefDatabase(), nullptr) << "opened lazily";

    PrefGetString("MyMandantenIndex", "0", false, false);
    EXPECT_TRUE(QFileInfo::exists(erwartet));
    ASSERT_NE(PrefDatabase(), nullptr);
    EXPECT_TRUE(PrefDatabase()->IsConnected());

    QStringList spalten;
    for (auto rs = PrefDatabase()->FieldSchema("tblPreferences"); rs && !rs->AtEnd();
         rs->MoveNext())
        spalten.append(rs->IdxField(1).StringValue() + ' ' + rs->Field("FieldType").StringValue());
    EXPECT_EQ(spalten, (QStringList{"Schluessel Text", "wert Text", "userid Text",
                                    "MandantenIndex integer"}));
    EXPECT_EQ(PrefDatabase()->TableNames(), QStringList{"tblPreferences"});
    // Every write commits on its own; the log keeps those commits cheap.
    EXPECT_EQ(PrefDatabase()->SelectValue("PRAGMA journal_mode").toString(), "wal");
}

TEST_F(PrefsDateiTest, FileWrittenInOneRunOpensInTheNextOnlyWithItsKey) {
    qputenv("MERIX_PREFS_KEY", kSchluesselA);
    PrefSetString("Einstellungseditor", false, true, "120,80,1024,700");
    PrefSetString("MyMandantenIndex", false, false, "0");
    NeuerLauf();

    EXPECT_NE(Dateianfang(PrefFileName()), QByteArray("SQLite format 3\0", 16))
        << "the whole file is encrypted";
    EXPECT_EQ(Verbindung({}), nullptr) << "no key";
    EXPECT_EQ(Verbindung(kSchluesselB), nullptr) << "another key";
    auto db = Verbindung(kSchluesselA);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->SelectValue("Select count(*) from tblPreferences").toInt(), 2);
    db.reset();

    EXPECT_EQ(PrefGetString("Einstellungseditor", "", false, true), "120,80,1024,700");
}

TEST_F(PrefsDateiTest, BuiltInKeyOpensTheFileOfAnEarlierRun) {
    PrefSetInteger("Zaehler", false, false, 41);
    NeuerLauf();
    EXPECT_EQ(PrefGetInteger("Zaehler", 0, false, false), 41);
    EXPECT_EQ(Verbindung({}), nullptr);
}

// The store behaves as if empty but keeps what this run wrote in its caches;
// no exception and no message reach the caller.
void PrefsDateiTest::WieLeer() {
    EXPECT_EQ(PrefGetString("MyMandantenIndex", "leer", false, false), "leer");
    EXPECT_NO_THROW(PrefSetString("Neu", false, false, "gemerkt"));
    EXPECT_NO_THROW(PrefRemove("Anderer", false, true));
    EXPECT_EQ(PrefGetString("Neu", "", false, false), "gemerkt");
    NeuerLauf();
    EXPECT_EQ(PrefGetString("Neu", "vergessen", false, false), "vergessen");
}

TEST_F(PrefsDateiTest, UnusableAppDataFolderBehavesAsEmpty) {
    // A file where the folder should be: the folder cannot be made.
    const QString eltern = QFileInfo(AppDataOrdner()).absolutePath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(eltern).absolutePath()));
    QFile blockade(eltern);
    ASSERT_TRUE(blockade.open(QIODevice::WriteOnly));
    blockade.close();

    WieLeer();
    ASSERT_NE(PrefDatabase(), nullptr);
    EXPECT_FALSE(PrefDatabase()->IsConnected());
}

// A file that cannot be read is never written over: it moves aside
// unchanged, under a dated name that the user is told once, and a new file
// keeps the settings from then on.
TEST_F(PrefsDateiTest, UnreadableFileIsMovedAsideUnchangedAndTheUserIsToldOnce) {
    struct Fall {
        const char* name;
        std::function<QByteArray()> anlegen;  // makes the file, returns its bytes
    };
    const auto dateiInhalt = [] {
        QFile f(PrefFileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const std::vector<Fall> faelle = {
        {"not a database",
         [] {
             QDir().mkpath(AppDataOrdner());
             QFile datei(PrefFileName());
             datei.open(QIODevice::WriteOnly);
             const QByteArray schrott(8192, '\x5a');
             datei.write(schrott);
             return schrott;
         }},
        {"another key",
         [&] {
             qputenv("MERIX_PREFS_KEY", kSchluesselA);
             PrefSetString("MyMandantenIndex", false, false, "4");
             NeuerLauf();
             qputenv("MERIX_PREFS_KEY", kSchluesselB);
             return dateiInhalt();
         }},
        {"damaged pages",
         [&] {
             for (int i = 0; i < 300; ++i)
                 PrefSetString(QStringLiteral("Fenster%1").arg(i), false, false,
                               QString(200, QLatin1Char('x')));
             NeuerLauf();
             auto db = Verbindung(kSchluesselB);
             db->SQLExecute("PRAGMA wal_checkpoint(TRUNCATE)");
             db.reset();
             QFile datei(PrefFileName());
             datei.open(QIODevice::ReadWrite);
             datei.seek(datei.size() / 2);
             datei.write(QByteArray(4096, '\0'));
             datei.close();
             return dateiInhalt();
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QDir(AppDataOrdner()).removeRecursively();
        qputenv("MERIX_PREFS_KEY", kSchluesselB);
        test::ScriptedDialogsInstaller dialoge;
        const QByteArray vorher = fall.anlegen();
        ASSERT_FALSE(vorher.isEmpty());

        EXPECT_EQ(PrefGetString("MyMandantenIndex", "leer", false, false), "leer");
        PrefSetString("Neu", false, false, "gemerkt");
        ASSERT_EQ(dialoge->Messages().size(), 1);
        const QStringList beiseite = QDir(AppDataOrdner()).entryList({"*unlesbar*"}, QDir::Files);
        ASSERT_EQ(beiseite.size(), 1) << beiseite.join(' ').toStdString();
        const QString abgelegt = QDir(AppDataOrdner()).filePath(beiseite.first());
        EXPECT_TRUE(dialoge->Messages().first().contains(QDir::toNativeSeparators(abgelegt)));
        QFile alt(abgelegt);
        ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
        EXPECT_EQ(alt.readAll(), vorher);

        NeuerLauf();
        EXPECT_EQ(PrefGetString("Neu", "", false, false), "gemerkt");
        EXPECT_EQ(dialoge->Messages().size(), 1) << "told once";
        NeuerLauf();
    }
}

// A file left without its table (by a run that died while an earlier
// version made it) gets the table at the next opening and keeps settings.
// An empty file may be that as well, or the user's settings lost: it is
// moved aside and named (below), and the new file keeps settings all the same.
TEST_F(PrefsDateiTest, FileWithoutItsTableGetsItAtTheNextOpening) {
    qputenv("MERIX_PREFS_KEY", kSchluesselB);
    for (const bool leer : {true, false}) {
        SCOPED_TRACE(leer ? "empty file" : "encrypted file without table");
        test::ScriptedDialogsInstaller dialoge;
        QDir(AppDataOrdner()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(AppDataOrdner()));
        if (leer) {
            QFile datei(PrefFileName());
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        } else {
            SQLiteDatabase db(PrefFileName());
            db.SetEncryptionKey(kSchluesselB);
            ASSERT_TRUE(db.CreateDatabaseFile());
        }
        PrefSetString("Kopfbogenpdf0", false, false, "bleibt");
        NeuerLauf();
        EXPECT_EQ(PrefGetString("Kopfbogenpdf0", "verloren", false, false), "bleibt");
        EXPECT_EQ(dialoge->Messages().size(), leer ? 1 : 0);
        NeuerLauf();
    }
}

// An empty file or a folder under the settings' name holds no settings: the
// client's file named in them would be gone without a word. Like an
// unreadable file it moves aside under a dated name, the user is told once,
// and a new file keeps the settings from then on.
TEST_F(PrefsDateiTest, AnEmptyFileOrAFolderInItsPlaceIsMovedAsideAndNamed) {
    qputenv("MERIX_PREFS_KEY", kSchluesselB);
    struct Fall {
        const char* name;
        std::function<void()> anlegen;
        const char* grund;
    };
    const Fall faelle[] = {
        {"an empty file",
         [] {
             QFile datei(PrefFileName());
             ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
         },
         "(sie ist leer)"},
        {"a folder",
         [] {
             ASSERT_TRUE(QDir().mkpath(PrefFileName()));
             QFile drin(QDir(PrefFileName()).filePath("Notiz.txt"));
             ASSERT_TRUE(drin.open(QIODevice::WriteOnly));
             drin.write("Mandant Nord");
         },
         "(an ihrer Stelle liegt ein Ordner)"},
        // A pipe would hold the opening forever, a device read as endless
        // zeros; neither is an empty file.
        {"a pipe",
         [] { ASSERT_EQ(mkfifo(QFile::encodeName(PrefFileName()).constData(), 0600), 0); },
         "(sie ist keine gewöhnliche Datei)"},
        {"a link to a device", [] { ASSERT_TRUE(QFile::link("/dev/zero", PrefFileName())); },
         "(sie ist keine gewöhnliche Datei)"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        NeuerLauf();
        QDir(AppDataOrdner()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(AppDataOrdner()));
        fall.anlegen();
        test::ScriptedDialogsInstaller dialoge;

        EXPECT_EQ(PrefGetString("MerixDatenbankDatei", "leer", false, false), "leer");
        PrefSetString("Neu", false, false, "gemerkt");
        ASSERT_EQ(dialoge->Messages().size(), 1);
        const QStringList beiseite =
            QDir(AppDataOrdner())
                .entryList({"*unlesbar*"}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        ASSERT_EQ(beiseite.size(), 1) << beiseite.join(' ').toStdString();
        const QString abgelegt = QDir(AppDataOrdner()).filePath(beiseite.first());
        EXPECT_TRUE(dialoge->Messages().first().contains(QDir::toNativeSeparators(abgelegt)));
        EXPECT_TRUE(dialoge->Messages().first().contains(fall.grund))
            << dialoge->Messages().first().toStdString();
        EXPECT_TRUE(QFileInfo(abgelegt).isDir() || QFileInfo(abgelegt).size() == 0);
        if (QFileInfo(abgelegt).isDir()) {
            QFile drin(QDir(abgelegt).filePath("Notiz.txt"));
            ASSERT_TRUE(drin.open(QIODevice::ReadOnly));
            EXPECT_EQ(drin.readAll(), "Mandant Nord") << "moved unchanged";
        }

        NeuerLauf();
        EXPECT_EQ(PrefGetString("Neu", "", false, false), "gemerkt");
        EXPECT_EQ(dialoge->Messages().size(), 1) << "told once";
    }
    NeuerLauf();
}

// The first making of the file, ended by the death of the process at each of
// its steps: what is left is either no file (the next run makes it) or a
// whole one, and settings written afterwards survive the next run.
TEST_F(PrefsDateiTest, DyingWhileTheFileIsFirstMadeNeverLeavesOneThatLosesSettings) {
    qputenv("MERIX_PREFS_KEY", kSchluesselB);
    for (const Anlageschritt schritt :
         {Anlageschritt::DateiAngelegt, Anlageschritt::TabelleFestgeschrieben,
          Anlageschritt::DateiGeschlossen, Anlageschritt::Umbenannt}) {
        SCOPED_TRACE(int(schritt));
        NeuerLauf();
        QDir(AppDataOrdner()).removeRecursively();
        ASSERT_NO_FATAL_FAILURE(OeffnenUndSterbenBei(schritt));

        if (QFileInfo::exists(PrefFileName())) {
            auto db = Verbindung(kSchluesselB);
            ASSERT_NE(db, nullptr) << "a file under the real name opens";
            EXPECT_TRUE(db->TableNames().contains("tblPreferences"));
        }
        PrefSetString("Angebotsnummernvorlage", false, false, "AG-####");
        NeuerLauf();
        EXPECT_EQ(PrefGetString("Angebotsnummernvorlage", "verloren", false, false), "AG-####");
        EXPECT_TRUE(QDir(AppDataOrdner()).entryList({"*unlesbar*"}, QDir::Files).isEmpty());
    }
}

// A file of earlier builds, keyed through SQLCipher's passphrase stretching,
// keeps its settings: it is copied once into a directly keyed file. A run
// that dies at any step of the copy leaves the old file or the whole new one;
// a copy that cannot be written leaves the old file in use for that run.
TEST_F(PrefsDateiTest, FileOfEarlierBuildsKeepsItsSettingsAndIsKeyedDirectlyOnce) {
    qputenv("MERIX_PREFS_KEY", kSchluesselB);
    const auto gestreckt = [](SQLiteDatabase& db) {
        db.SetEncryptionKey(kSchluesselB, SQLiteDatabase::Schluesselform::Gestreckt);
        return db.Connect();
    };
    struct Fall {
        const char* name;
        std::optional<Anlageschritt> sterbenBei;
        bool schreibenScheitert;
        // Another connection of the program holds the old file open.
        bool gehalten = false;
    };
    const std::vector<Fall> faelle = {
        {"taken over", std::nullopt, false},
        {"dying once the copy is made", Anlageschritt::DateiAngelegt, false},
        {"dying once the rows are committed", Anlageschritt::TabelleFestgeschrieben, false},
        {"dying once the copy is closed", Anlageschritt::DateiGeschlossen, false},
        {"dying once the copy took the name", Anlageschritt::Umbenannt, false},
        {"copy cannot be written", std::nullopt, true},
        {"old file held open", std::nullopt, false, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        NeuerLauf();
        QDir(AppDataOrdner()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(AppDataOrdner()));
        {
            SQLiteDatabase alt(PrefFileName());
            alt.SetEncryptionKey(kSchluesselB, SQLiteDatabase::Schluesselform::Gestreckt);
            ASSERT_TRUE(alt.CreateDatabaseFile());
            ASSERT_TRUE(
                alt.SQLExecute("Create Table tblPreferences(Schluessel Text,wert Text,"
                               "userid Text,MandantenIndex integer default 0)"));
            ASSERT_TRUE(
                alt.SQLExecute("Insert into tblPreferences values('MyMandantenIndex', "
                               "'0', 'U0', 0), ('Kopfbogenpdf0', 'Briefbogen.pdf', "
                               "'U0', 0), ('Kopfbogenpdf0', 'anderer Mandant', 'U0', 2)"));
            ASSERT_TRUE(alt.Commit());
        }
        const QString vorlaeufig = PrefFileName() + ".neu";
        if (fall.sterbenBei) {
            ASSERT_NO_FATAL_FAILURE(OeffnenUndSterbenBei(*fall.sterbenBei));
        }
        if (fall.schreibenScheitert) {
            ASSERT_TRUE(QDir().mkpath(vorlaeufig));
        }
        std::unique_ptr<SQLiteDatabase> halter;
        if (fall.gehalten) {
            halter = std::make_unique<SQLiteDatabase>(PrefFileName());
            ASSERT_TRUE(gestreckt(*halter));
        }

        test::ScriptedDialogsInstaller dialoge;
        EXPECT_EQ(PrefGetString("Kopfbogenpdf0", "verloren", false, false), "Briefbogen.pdf");
        EXPECT_TRUE(dialoge->Messages().isEmpty());
        EXPECT_TRUE(QDir(AppDataOrdner()).entryList({"*unlesbar*"}, QDir::Files).isEmpty());

        NeuerLauf();
        SQLiteDatabase alt(PrefFileName());
        if (fall.schreibenScheitert || fall.gehalten) {
            EXPECT_TRUE(gestreckt(alt)) << "still the old file";
            alt.Close();
            if (halter) {
                EXPECT_EQ(halter->SelectValue("Select count(*) from tblPreferences").toInt(), 3)
                    << "the holder still reads its file";
                halter.reset();
            }
            if (fall.schreibenScheitert) {
                ASSERT_TRUE(QDir(vorlaeufig).removeRecursively());
            }
            EXPECT_EQ(PrefGetString("Kopfbogenpdf0", "verloren", false, false), "Briefbogen.pdf")
                << "taken over at the next opening";
            NeuerLauf();
        }
        auto direkt = Verbindung(kSchluesselB);
        ASSERT_NE(direkt, nullptr) << "keyed directly now";
        EXPECT_EQ(direkt->SelectValue("Select count(*) from tblPreferences").toInt(), 3);
        EXPECT_EQ(direkt
                      ->SelectValue("Select wert from tblPreferences where MandantenIndex=2 "
                                    "and userid='U0'")
                      .toString(),
                  "anderer Mandant");
        direkt.reset();
        EXPECT_FALSE(gestreckt(alt));
        EXPECT_FALSE(QFileInfo::exists(vorlaeufig));
    }
}

TEST_F(PrefsDateiTest, ProcessDyingBetweenDeleteAndInsertKeepsTheOldValue) {
    PrefSetString("Kopfbogenpdf0", false, false, "alt");
    PrefSetString("Waehrungsformat", true, false, "alt");

    for (bool glob : {false, true}) {
        SetZwischenLoeschenUndEinfuegen([] { _exit(0); });
        const pid_t kind = fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            PrefSetString(glob ? "Waehrungsformat" : "Kopfbogenpdf0", glob, false, "neu");
            _exit(3);  // the hook did not run
        }
        int status = 0;
        ASSERT_EQ(waitpid(kind, &status, 0), kind);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        SetZwischenLoeschenUndEinfuegen({});
    }

    NeuerLauf();
    Merixmodul::DatenbankSchliessen();
    MandantendatenbankOeffnen();
    EXPECT_EQ(PrefGetString("Kopfbogenpdf0", "fehlt", false, false), "alt");
    EXPECT_EQ(PrefGetString("Waehrungsformat", "fehlt", true, false), "alt");
}

TEST_F(PrefsDateiTest, DeleteAndInsertOfAWriteAreOneTransaction) {
    qputenv("MERIX_PREFS_KEY", kSchluesselA);
    PrefSetString("Kopfbogenpdf1", false, false, "alt");
    PrefSetString("Kopfbogenpdf1", true, false, "alt");

    int aufrufe = 0;
    SetZwischenLoeschenUndEinfuegen([&] {
        ++aufrufe;
        if (aufrufe == 1) {
            EXPECT_TRUE(PrefDatabase()->InTransaction());
            // Another connection still sees the committed row.
            auto zweite = Verbindung(kSchluesselA);
            ASSERT_NE(zweite, nullptr);
            EXPECT_EQ(zweite
                          ->SelectValue("Select wert from tblPreferences where "
                                        "Schluessel='Kopfbogenpdf1'")
                          .toString(),
                      "alt");
        } else {
            EXPECT_TRUE(Merixmodul::Datenbank()->InTransaction());
        }
    });
    PrefSetString("Kopfbogenpdf1", false, false, "neu");
    PrefSetString("Kopfbogenpdf1", true, false, "neu");
    SetZwischenLoeschenUndEinfuegen({});
    EXPECT_EQ(aufrufe, 2);
    EXPECT_FALSE(PrefDatabase()->InTransaction());
    EXPECT_FALSE(Merixmodul::Datenbank()->InTransaction());

    NeuerLauf();
    EXPECT_EQ(PrefGetString("Kopfbogenpdf1", "", false, false), "neu");
    EXPECT_EQ(PrefGetString("Kopfbogenpdf1", "", true, false), "neu");
}

// A settings file this user may not read, or may read but not write, is
// named with its path, never as "the database file", which sends the user to
// the client's file. The unreadable one is left as it is (its settings are
// not lost, only out of reach), and the user learns that this run keeps
// nothing; the write-protected one is told at the write that fails.
TEST_F(PrefsDateiTest, ASettingsFileThisUserMayNotReadOrWriteIsNamedWithItsPath) {
    qputenv("MERIX_PREFS_KEY", kSchluesselB);
    struct Fall {
        const char* name;
        std::function<void(test::FehlerVfs&)> sperren;
        QStringList meldung;
        const char* imLauf;  // what the setting made in the run reads back
    };
    const Fall faelle[] = {
        {"not readable",
         [](test::FehlerVfs& vfs) { vfs.Unlesbar(PrefFileName()); },
         {"lässt sich nicht lesen", "Recht", "geht beim Beenden verloren"},
         "gemerkt"},
        {"write-protected",
         [](test::FehlerVfs& vfs) { vfs.Schreibgeschuetzt(PrefFileName()); },
         {"ist schreibgeschützt", "Schreibschutz", "auch diese nicht"},
         ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        NeuerLauf();
        QDir(AppDataOrdner()).removeRecursively();
        PrefSetString("MerixDatenbankDatei", false, false, "/daten/Firma.mxb");
        NeuerLauf();
        QFile datei(PrefFileName());
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        const QByteArray vorher = datei.readAll();
        datei.close();
        {
            test::FehlerVfs vfs;
            fall.sperren(vfs);
            test::ScriptedDialogsInstaller dialoge;
            PrefGetString("MerixDatenbankDatei", "", false, false);
            PrefSetString("Neu", false, false, "gemerkt");
            EXPECT_EQ(PrefGetString("Neu", "", false, false), fall.imLauf);
            ASSERT_EQ(dialoge->Messages().size(), 1)
                << dialoge->Messages().join('\n').toStdString();
            const QString text = dialoge->Messages().first();
            EXPECT_TRUE(text.contains(QStringLiteral("Die Einstellungsdatei „%1“")
                                          .arg(QDir::toNativeSeparators(PrefFileName()))))
                << text.toStdString();
            for (const QString& teil : fall.meldung)
                EXPECT_TRUE(text.contains(teil))
                    << teil.toStdString() << ": " << text.toStdString();
            EXPECT_FALSE(text.contains("Datenbankdatei")) << text.toStdString();
            NeuerLauf();
        }
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        EXPECT_EQ(datei.readAll(), vorher) << "the file stays as it was";
        datei.close();
        EXPECT_TRUE(QDir(AppDataOrdner()).entryList({"*unlesbar*"}).isEmpty());
        EXPECT_EQ(PrefGetString("MerixDatenbankDatei", "", false, false), "/daten/Firma.mxb");
    }
    NeuerLauf();
}

}  // namespace
}  // namespace merix
