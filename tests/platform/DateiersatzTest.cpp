#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>

#include "platform/Binaerstrom.h"
#include "platform/Dateiersatz.h"
#include "testkit/Dateigrenze.h"
#include "testkit/Syncfehler.h"

namespace merix {
namespace {

QByteArray Inhalt(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray("(fehlt)");
}

class DateiersatzTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(mOrdner.isValid());
        ASSERT_FALSE(DateiSchreiben(mPfad, "alter Inhalt"));
    }
    QTemporaryDir mOrdner;
    const QString mPfad = mOrdner.filePath(QStringLiteral("ziel.txt"));
};

TEST_F(DateiersatzTest, StreamedFileReplacesTheOldOneOnlyWhenComplete) {
    {
        Dateiersatz datei(mPfad);
        ASSERT_FALSE(datei.Oeffnen());
        EXPECT_TRUE(datei.Schreiben("neu"));
        EXPECT_EQ(Inhalt(mPfad), "alter Inhalt");
        // Gone without Abschliessen: nothing is replaced.
    }
    EXPECT_EQ(Inhalt(mPfad), "alter Inhalt");

    Dateiersatz datei(mPfad);
    ASSERT_FALSE(datei.Oeffnen());
    EXPECT_TRUE(datei.Schreiben("neuer "));
    EXPECT_TRUE(datei.Schreiben("Inhalt"));
    EXPECT_EQ(datei.Abschliessen(), std::nullopt);
    EXPECT_EQ(Inhalt(mPfad), "neuer Inhalt");
}

TEST_F(DateiersatzTest, AFullDiskIsReportedAndKeepsTheOldFile) {
    const QByteArray gross(64 * 1024, 'x');
    {
        Dateiersatz datei(mPfad);
        ASSERT_FALSE(datei.Oeffnen());
        test::Dateigrenze grenze(1024);
        ASSERT_TRUE(grenze.Gesetzt());
        // The buffered part may be taken at first and fail only at the flush;
        // either way the writes after the failure are skipped.
        bool ok = true;
        for (int i = 0; i < 4; ++i) ok = datei.Schreiben(gross) && ok;
        EXPECT_FALSE(ok);
        const auto grund = datei.Abschliessen();
        grenze.Aufheben();
        ASSERT_TRUE(grund);
        EXPECT_FALSE(grund->isEmpty());
    }
    EXPECT_EQ(Inhalt(mPfad), "alter Inhalt");

    test::Dateigrenze grenze(1024);
    ASSERT_TRUE(grenze.Gesetzt());
    const auto grund = DateiSchreiben(mPfad, gross);
    grenze.Aufheben();
    ASSERT_TRUE(grund);
    EXPECT_FALSE(grund->isEmpty());
    EXPECT_EQ(Inhalt(mPfad), "alter Inhalt");
}

// A disk that took the bytes but fails to keep them (the sync of the file,
// or of its folder after the rename, fails) is a failed save: the old file
// stays under its name, the user reads why, and no other name is left
// behind. Streamed or whole, and also through a symbolic link.
TEST_F(DateiersatzTest, AFailedSyncKeepsTheOldFile) {
    const QString verweis = mOrdner.filePath(QStringLiteral("verweis.txt"));
    ASSERT_TRUE(QFile::link(mPfad, verweis));
    const QString grund = QStringLiteral(
        "Der Datenträger hat die Daten nicht sicher aufgenommen: Er wurde entfernt, seine "
        "Netzverbindung ist unterbrochen, oder er ist defekt.");
    for (const auto art : {test::Syncfehler::Art::Datei, test::Syncfehler::Art::Ordner}) {
        for (const QString& pfad : {mPfad, verweis}) {
            for (const bool gestroemt : {true, false}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                                 .arg(art == test::Syncfehler::Art::Datei ? "file" : "folder", pfad,
                                      gestroemt ? "streamed" : "whole")
                                 .toStdString());
                const test::Syncfehler fehler(art);
                std::optional<QString> ergebnis;
                if (gestroemt) {
                    Dateiersatz datei(pfad);
                    ASSERT_FALSE(datei.Oeffnen());
                    EXPECT_TRUE(datei.Schreiben("neuer Inhalt"));
                    ergebnis = datei.Abschliessen();
                } else {
                    ergebnis = DateiSchreiben(pfad, "neuer Inhalt");
                }
                EXPECT_GT(fehler.Anzahl(), 0);
                EXPECT_EQ(ergebnis.value_or(QString()), grund);
                EXPECT_EQ(Inhalt(mPfad), "alter Inhalt");
                EXPECT_TRUE(QFileInfo(verweis).isSymLink());
                EXPECT_EQ(QDir(mOrdner.path()).entryList(QDir::Files | QDir::Hidden),
                          (QStringList{"verweis.txt", "ziel.txt"}));
            }
        }
    }
    EXPECT_EQ(DateiSchreiben(verweis, "neuer Inhalt"), std::nullopt);
    EXPECT_EQ(Inhalt(mPfad), "neuer Inhalt");
    EXPECT_EQ(QDir(mOrdner.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"verweis.txt", "ziel.txt"}));
}

TEST_F(DateiersatzTest, AnUnwritablePlaceIsReportedAtOpening) {
    // A folder stands where the file should go.
    Dateiersatz datei(mOrdner.path());
    const auto grund = datei.Oeffnen();
    ASSERT_TRUE(grund);
    EXPECT_FALSE(grund->isEmpty());
    EXPECT_EQ(datei.Abschliessen(), grund);
    EXPECT_FALSE(datei.Schreiben("x"));
}

// The user reads in German what went wrong, for the reasons a user meets:
// the name of a folder, a missing folder, a name too long, a place without
// the right to write, a file too large for the disk. A file of that name
// stays as it was.
TEST_F(DateiersatzTest, TheReasonIsTheUsersInGerman) {
    ASSERT_TRUE(QDir(mOrdner.path()).mkdir(QStringLiteral("Ordner")));
    const QString ordner = mOrdner.filePath(QStringLiteral("Ordner"));
    // Folder permissions do not bind the superuser; a place of the system
    // that takes no new file binds everybody.
    const bool superuser = ::geteuid() == 0;
    const QString ohneRecht = superuser ? QStringLiteral("/proc/sys") : ordner;
    if (!superuser) {
        ASSERT_TRUE(QFile::setPermissions(ordner, QFile::ReadOwner | QFile::ExeOwner));
    }
    const QString nativ = QDir::toNativeSeparators(mOrdner.path());
    const QByteArray gross(64 * 1024, 'x');
    const struct {
        const char* Name;
        QString Pfad;
        QString Grund;
        qint64 Grenze = 0;  // a size limit while it is written
    } faelle[] = {
        {"a folder", ordner,
         QStringLiteral("„%1“ ist ein Ordner.").arg(QDir::toNativeSeparators(ordner))},
        {"a missing folder", mOrdner.filePath(QStringLiteral("fehlt/Datei.txt")),
         QStringLiteral("Der Ordner „%1“ besteht nicht.").arg(nativ + QStringLiteral("/fehlt"))},
        {"a name too long", mOrdner.filePath(QString(300, QLatin1Char('a'))),
         QStringLiteral("Der Name der Datei ist zu lang. Bitte wählen Sie einen kürzeren Namen.")},
        {"no right to write", ohneRecht + QStringLiteral("/Datei.txt"),
         QStringLiteral("Im Ordner „%1“ fehlt Ihnen das Recht zu schreiben.")
             .arg(QDir::toNativeSeparators(ohneRecht))},
        {"a file too large", mPfad, QStringLiteral("Die Datei ist zu groß für den Datenträger."),
         1024},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        std::optional<test::Dateigrenze> grenze;
        if (fall.Grenze) {
            ASSERT_TRUE(grenze.emplace(rlim_t(fall.Grenze)).Gesetzt());
        }
        const std::optional<QString> grund = DateiSchreiben(fall.Pfad, gross);
        grenze.reset();
        EXPECT_EQ(grund.value_or(QString()), fall.Grund);
        EXPECT_EQ(Inhalt(mPfad), "alter Inhalt");
    }
    QFile::setPermissions(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A full disk: the stream keeps the system's number of the write the disk
// refused, which the file replacement tells the user.
TEST_F(DateiersatzTest, AFullDiskIsNamed) {
    QFile voll(QStringLiteral("/dev/full"));
    if (!voll.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) GTEST_SKIP() << "no /dev/full";
    Binaerstrom strom(voll);
    strom.BytesSchreiben(QByteArray(1000, 'x').constData(), 1000);
    EXPECT_FALSE(strom.Leeren());
    ASSERT_EQ(strom.Schreibfehler(), ENOSPC);
    EXPECT_EQ(Dateiersatz(mPfad).Grund(*strom.Schreibfehler()),
              QStringLiteral("Der Datenträger ist voll."));
}

}  // namespace
}  // namespace merix
