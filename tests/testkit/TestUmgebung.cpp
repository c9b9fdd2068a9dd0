#include "testkit/TestUmgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "testkit/Systemattrappen.h"

namespace merix::test {

namespace {

// Set once per test program; a child process a test starts inherits it and
// with it the home of its parent.
constexpr char kEigenesHeim[] = "MERIX_TEST_HOME";

// ctest runs many test programs at once. With one home they share one
// settings file and one runtime folder, so a value one program stores is what
// another program's first read sees. Each program therefore gets a home of
// its own; the font cache stays in the real home so that it is not rebuilt
// by every program.
void EigenesHeimEinrichten() {
    if (!qEnvironmentVariableIsEmpty(kEigenesHeim)) return;
    static QTemporaryDir heim(QDir::tempPath() + QStringLiteral("/merix-test-XXXXXX"));
    if (!heim.isValid()) return;
    if (qEnvironmentVariableIsEmpty("XDG_CACHE_HOME"))
        qputenv("XDG_CACHE_HOME", QFile::encodeName(QDir::homePath() + QStringLiteral("/.cache")));
    const QString laufzeit = heim.filePath(QStringLiteral("laufzeit"));
    QDir().mkpath(laufzeit);
    QFile::setPermissions(laufzeit, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(laufzeit));
    qputenv("HOME", QFile::encodeName(heim.path()));
    qputenv(kEigenesHeim, QFile::encodeName(heim.path()));
}

}  // namespace

void UmgebungEinrichten() {
    QCoreApplication::setOrganizationName(QStringLiteral("Qem"));
    QCoreApplication::setApplicationName(QStringLiteral("MerixTest"));
    EigenesHeimEinrichten();
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // No test reaches the network, the user's settings or starts a program
    // unless it installs what it needs.
    SystemattrappenInstallieren();
}

}  // namespace merix::test
