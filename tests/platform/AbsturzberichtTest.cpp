#include <gtest/gtest.h>
#include <sys/mman.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <stdexcept>
#include <thread>

#include "platform/Absturzbericht.h"

namespace merix {
namespace {

constexpr char kArtVariable[] = "MERIX_ABSTURZ_ART";
constexpr char kDateiVariable[] = "MERIX_ABSTURZ_DATEI";

// Not a test of its own: the body of the child process that the test below
// starts, which installs the handlers and then faults as it is told.
TEST(AbsturzKind, Faellt) {
    const QByteArray art = qgetenv(kArtVariable);
    if (art.isEmpty()) GTEST_SKIP() << "only run as the child of AbsturzberichtTest";
    Absturzbericht::Einrichten(QString::fromLocal8Bit(qgetenv(kDateiVariable)));
    if (art == "segv") {
        // A real access violation, on a page that may not be touched.
        void* seite = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(seite, MAP_FAILED);
        *static_cast<volatile int*>(seite) = 1;
    } else if (art == "thread") {
        std::thread arbeiter([] { throw std::runtime_error("aus dem Arbeiter"); });
        arbeiter.join();
    } else if (art == "abort") {
        std::abort();
    }
    FAIL() << "the fault did not end the process";
}

TEST(AbsturzberichtTest, NativeFaultWritesReportAndEndsWithOne) {
    struct Fall {
        const char* Art;
        const char* Name;
    };
    const Fall faelle[] = {
        {"segv", "SIGSEGV"}, {"thread", "C++ exception (terminate)"}, {"abort", "SIGABRT"}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Art);
        QTemporaryDir ordner;
        ASSERT_TRUE(ordner.isValid());
        const QString datei = ordner.filePath(QStringLiteral("Absturz.txt"));
        EXPECT_FALSE(Absturzbericht::Vorhanden(datei));

        QProcess kind;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QString::fromLatin1(kArtVariable), QString::fromLatin1(fall.Art));
        umgebung.insert(QString::fromLatin1(kDateiVariable), datei);
        // The program's own handler is under test, not the sanitizer's.
        const QString asan = umgebung.value(QStringLiteral("ASAN_OPTIONS"));
        umgebung.insert(QStringLiteral("ASAN_OPTIONS"),
                        (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) +
                            QStringLiteral("handle_segv=0:handle_abort=0"));
        kind.setProcessEnvironment(umgebung);
        kind.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=AbsturzKind.Faellt")});
        ASSERT_TRUE(kind.waitForFinished(60000));
        EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(kind.exitCode(), 1);

        const std::optional<QString> bericht = Absturzbericht::Vorhanden(datei);
        ASSERT_TRUE(bericht);
        EXPECT_TRUE(bericht->startsWith(QString::fromLatin1(fall.Name))) << bericht->toStdString();
        // A backtrace follows the name.
        EXPECT_GT(bericht->count(QLatin1Char('\n')), 3);
        EXPECT_TRUE(Absturzbericht::Entfernen(datei));
        EXPECT_FALSE(Absturzbericht::Vorhanden(datei));
    }
}

// A report is a few kilobytes; a file far larger (damaged, or someone else's)
// is read from its end, and only as much as a window can show, from the
// first whole line on.
TEST(AbsturzberichtTest, OfALargeFileOnlyTheTailIsRead) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString datei = ordner.filePath(QStringLiteral("Absturz.txt"));
    const qint64 grenze = Absturzbericht::kGroessterBericht;
    const QByteArray zeile("libmerix.so(_ZN5merix3App10Event_OpenEv+0x1c) [0x7f0001]\n");
    // A multi-byte character at both ends: a cut must not split one.
    const QByteArray kopf = QStringLiteral("Ä SIGSEGV (segmentation fault)\n").toUtf8();
    const QByteArray fuss = QStringLiteral("ü Ende\n").toUtf8();
    const qint64 voll = (grenze - kopf.size() - fuss.size()) / zeile.size();
    const struct {
        const char* Fall;
        qint64 Zeilen;
        bool Ganz;
    } faelle[] = {
        {"a report", 66, true},
        {"at the bound", voll, true},
        {"just beyond", voll + 1, false},
        {"32 MB", 32 * 1024 * 1024 / zeile.size(), false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Fall);
        QFile file(datei);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kopf);
        for (qint64 i = 0; i < fall.Zeilen; ++i) file.write(zeile);
        file.write(fuss);
        file.close();

        const std::optional<QString> bericht = Absturzbericht::Vorhanden(datei);
        ASSERT_TRUE(bericht);
        EXPECT_TRUE(bericht->toUtf8().endsWith(zeile + fuss));
        EXPECT_EQ(bericht->toUtf8().startsWith(kopf), fall.Ganz);
        EXPECT_LE(bericht->toUtf8().size(), grenze);
        EXPECT_FALSE(bericht->contains(QChar::ReplacementCharacter));
        if (!fall.Ganz) {
            EXPECT_TRUE(bericht->startsWith(QString::fromLatin1(zeile)));
            EXPECT_GT(bericht->toUtf8().size(), grenze - zeile.size());
        }
    }
}

}  // namespace
}  // namespace merix
