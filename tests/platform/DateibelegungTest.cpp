#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "platform/Dateibelegung.h"
#include "platform/Dateiersatz.h"
#include "platform/Dateisperre.h"
#include "platform/SQLiteDatabase.h"

namespace merix {
namespace {

bool Verknuepfen(const QString& datei, const QString& zweitname) {
    return ::link(QFile::encodeName(datei).constData(), QFile::encodeName(zweitname).constData()) ==
           0;
}

// An open connection holds its file and the names of its journals, a held
// lock its lock file; every name that reaches one of them is refused, and
// only as long as they are held.
TEST(Dateibelegung, EveryNameOfAnOpenDatabaseOrLockIsRefused) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    QDir dir(ordner.path());
    ASSERT_TRUE(dir.mkdir("unter"));
    ASSERT_TRUE(QFile::link(ordner.path(), ordner.filePath("Ordnerverweis")));
    const QString datei = ordner.filePath("Firma.mxb");
    SQLiteDatabase db(datei);
    ASSERT_TRUE(db.CreateDatabaseFile());
    Dateisperre sperre(datei);
    ASSERT_EQ(sperre.Nehmen(), Dateisperre::Ergebnis::Genommen);
    ASSERT_TRUE(QFile::link(datei, ordner.filePath("Verweis")));
    ASSERT_TRUE(QFile::link(datei + "-wal", ordner.filePath("Journalverweis")));
    ASSERT_TRUE(Verknuepfen(datei, ordner.filePath("Zweitname")));
    ASSERT_TRUE(Verknuepfen(sperre.Sperrdatei(), ordner.filePath("Sperrname")));
    ASSERT_TRUE(QFile::copy(datei, ordner.filePath("Kopie.mxb")));

    const struct {
        const char* Name;
        QString Pfad;
        const char* Grund;  // nothing: free
    } faelle[] = {
        {"the file", datei, "Diese Datei ist eine geöffnete Datenbank."},
        {"another spelling", ordner.filePath("unter/../Firma.mxb"),
         "Diese Datei ist eine geöffnete Datenbank."},
        {"its folder through a link", ordner.filePath("Ordnerverweis/Firma.mxb"),
         "Diese Datei ist eine geöffnete Datenbank."},
        {"a symbolic link", ordner.filePath("Verweis"),
         "Diese Datei ist eine geöffnete Datenbank."},
        {"a second hard link", ordner.filePath("Zweitname"),
         "Diese Datei ist eine geöffnete Datenbank."},
        {"its journal, not there", datei + "-journal",
         "Diese Datei gehört als Journal zu einer geöffneten Datenbank."},
        {"its shared memory, not there", datei + "-shm",
         "Diese Datei gehört als Journal zu einer geöffneten Datenbank."},
        {"a link to its write-ahead log, not there", ordner.filePath("Journalverweis"),
         "Diese Datei gehört als Journal zu einer geöffneten Datenbank."},
        {"its lock", datei + ".lock", "Diese Datei ist die Sperrdatei einer geöffneten Datenbank."},
        {"a hard link to its lock", ordner.filePath("Sperrname"),
         "Diese Datei ist die Sperrdatei einer geöffneten Datenbank."},
        {"a copy", ordner.filePath("Kopie.mxb"), nullptr},
        {"a name alike", datei + "-journal2", nullptr},
        {"the same name elsewhere", ordner.filePath("unter/Firma.mxb"), nullptr},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        const std::optional<QString> grund = Dateibelegung::Hindernis(fall.Pfad);
        if (!fall.Grund) {
            EXPECT_EQ(grund, std::nullopt);
            continue;
        }
        ASSERT_TRUE(grund);
        EXPECT_EQ(*grund, QString::fromUtf8(fall.Grund) +
                              QStringLiteral(" Bitte wählen Sie eine andere Datei."));
        // The file replacement refuses it, before it writes and at the end.
        Dateiersatz ersatz(fall.Pfad);
        EXPECT_EQ(ersatz.Oeffnen(), grund);
    }

    // A second connection to the file holds it as well.
    {
        SQLiteDatabase zweite(datei);
        ASSERT_TRUE(zweite.Connect());
        db.Close();
        EXPECT_TRUE(Dateibelegung::Hindernis(datei));
    }
    EXPECT_EQ(Dateibelegung::Hindernis(datei), std::nullopt) << "closed, the file is free";
    EXPECT_TRUE(Dateibelegung::Hindernis(datei + ".lock"));
    sperre.Freigeben();
    EXPECT_EQ(Dateibelegung::Hindernis(datei + ".lock"), std::nullopt);
}

// A file opened under the name while the new one is written is not replaced
// at the end either.
TEST(Dateibelegung, AFileOpenedMeanwhileIsNotReplacedAtTheCommit) {
    QTemporaryDir ordner;
    const QString datei = ordner.filePath("Firma.mxb");
    Dateiersatz ersatz(datei);
    ASSERT_EQ(ersatz.Oeffnen(), std::nullopt);
    ASSERT_TRUE(ersatz.Schreiben("kein SQLite"));
    SQLiteDatabase db(datei + "-neu");
    ASSERT_TRUE(db.CreateDatabaseFile());
    ASSERT_TRUE(QFile::rename(datei + "-neu", datei));
    const Dateibelegung belegt(datei, Dateibelegung::Art::Datenbank);
    EXPECT_TRUE(ersatz.Abschliessen());
    QFile inhalt(datei);
    ASSERT_TRUE(inhalt.open(QIODevice::ReadOnly));
    EXPECT_TRUE(inhalt.readAll().startsWith("SQLite format 3"));
}

// Opened through a symbolic link, a database keeps its journals beside the
// file the link leads to, and its lock lies there too: those names are held,
// not names beside the link.
TEST(Dateibelegung, TheNamesBesideTheFileALinkLeadsToAreHeld) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    QDir dir(ordner.path());
    ASSERT_TRUE(dir.mkdir("echt"));
    const QString datei = ordner.filePath("echt/Mandant.mxb");
    const QString verweis = ordner.filePath("Verweis.mxb");
    {
        SQLiteDatabase neu(datei);
        ASSERT_TRUE(neu.CreateDatabaseFile());
    }
    ASSERT_TRUE(QFile::link(datei, verweis));
    SQLiteDatabase db(verweis);
    ASSERT_TRUE(db.Connect());
    Dateisperre sperre(verweis);
    ASSERT_EQ(sperre.Nehmen(), Dateisperre::Ergebnis::Genommen);
    // Where SQLite itself puts the journal of a write under way.
    ASSERT_TRUE(db.SQLExecute("CREATE TABLE t (x)"));
    EXPECT_TRUE(QFile::exists(datei + "-journal"));
    EXPECT_FALSE(QFile::exists(verweis + "-journal"));

    const QString journal =
        QStringLiteral("Diese Datei gehört als Journal zu einer geöffneten Datenbank.");
    const struct {
        QString Pfad;
        QString Grund;
    } faelle[] = {
        {datei + "-journal", journal},
        {datei + "-wal", journal},
        {datei + ".lock",
         QStringLiteral("Diese Datei ist die Sperrdatei einer geöffneten Datenbank.")},
        {datei, QStringLiteral("Diese Datei ist eine geöffnete Datenbank.")},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Pfad.toStdString());
        EXPECT_EQ(Dateibelegung::Hindernis(fall.Pfad),
                  fall.Grund + QStringLiteral(" Bitte wählen Sie eine andere Datei."));
    }
    ASSERT_TRUE(db.Commit());
}

// A chain of symbolic links to a journal's name: the file replacement
// follows more links than the system does, so a chain the system refuses is
// refused here too, and nothing is written at its end.
TEST(Dateibelegung, ALinkChainIsRefusedAsFarAsTheWriterFollowsIt) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString datei = ordner.filePath("Firma.mxb");
    SQLiteDatabase db(datei);
    ASSERT_TRUE(db.CreateDatabaseFile());
    const QString journal = datei + "-journal";
    const QString bitte = QStringLiteral(" Bitte wählen Sie eine andere Datei.");
    const QString alsJournal =
        QStringLiteral("Diese Datei gehört als Journal zu einer geöffneten Datenbank.") + bitte;
    const QString zuViele =
        QStringLiteral("Der Name dieser Datei führt über zu viele Verknüpfungen.") + bitte;
    // A chain of `laenge` links ending at `ende`; its first name.
    const auto kette = [&](const QString& name, int laenge, const QString& ende) {
        QString ziel = ende;
        for (int i = laenge; i >= 1; --i) {
            const QString glied = ordner.filePath(name + QString::number(i));
            EXPECT_TRUE(QFile::link(ziel, glied));
            ziel = glied;
        }
        return ziel;
    };
    ASSERT_TRUE(QFile::link(ordner.filePath("Schleife2"), ordner.filePath("Schleife1")));
    ASSERT_TRUE(QFile::link(ordner.filePath("Schleife1"), ordner.filePath("Schleife2")));

    const struct {
        const char* Name;
        QString Pfad;
        QString Grund;
    } faelle[] = {
        {"a short chain", kette("kurz", 10, journal), alsJournal},
        {"longer than the system follows", kette("lang", 60, journal), zuViele},
        {"longer than the writer follows", kette("sehrlang", 130, journal), zuViele},
        {"a loop", ordner.filePath("Schleife1"), zuViele},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        EXPECT_EQ(Dateibelegung::Hindernis(fall.Pfad), fall.Grund);
        EXPECT_EQ(DateiSchreiben(fall.Pfad, "kein Journal"), fall.Grund);
        EXPECT_FALSE(QFile::exists(journal));
    }
}

// The file the child process below opens; set only in its environment.
constexpr char kKindDatei[] = "MERIX_BELEGUNGSTEST_DATEI";

// A program that leaves main with a connection still open, held in a static
// as the preferences' connection is: the statics go in the reverse order of
// their making, and the connection, made before the table of open files, is
// closed after it.
TEST(Dateibelegung, Programmende) {
    const QString datei = qEnvironmentVariable(kKindDatei);
    if (datei.isEmpty()) GTEST_SKIP() << "runs only as the child of LeavingMainWithAFileHeld";
    static std::unique_ptr<SQLiteDatabase> offen;
    offen = std::make_unique<SQLiteDatabase>(datei);
    ASSERT_TRUE(offen->CreateDatabaseFile());
}

TEST(Dateibelegung, LeavingMainWithAFileHeldEndsCleanly) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    QProcess kind;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QLatin1String(kKindDatei), ordner.filePath("Firma.mxb"));
    kind.setProcessEnvironment(umgebung);
    kind.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=Dateibelegung.Programmende")});
    ASSERT_TRUE(kind.waitForStarted(60000)) << kind.errorString().toStdString();
    ASSERT_TRUE(kind.waitForFinished(-1));
    const QByteArray ausgabe = kind.readAllStandardOutput() + kind.readAllStandardError();
    EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit) << ausgabe.toStdString();
    EXPECT_EQ(kind.exitCode(), 0) << ausgabe.toStdString();
    EXPECT_FALSE(ausgabe.contains("Sanitizer")) << ausgabe.toStdString();
    EXPECT_TRUE(ausgabe.contains("[  PASSED  ] 1 test")) << ausgabe.toStdString();
}

}  // namespace
}  // namespace merix
