#include "testkit/TestUmgebung.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStandardPaths>

#include "testkit/Systemattrappen.h"

namespace merix::test {

void UmgebungEinrichten() {
    QCoreApplication::setOrganizationName(QStringLiteral("Qem"));
    QCoreApplication::setApplicationName(QStringLiteral("MerixTest"));
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // No test reaches the network, the user's settings or starts a program
    // unless it installs what it needs.
    SystemattrappenInstallieren();
}

}  // namespace merix::test
