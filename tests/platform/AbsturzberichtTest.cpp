#include <gtest/gtest.h>
#include <sys/mman.h>

#include <QCoreApplication>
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

}  // namespace
}  // namespace merix
