#include "testkit/TestUmgebung.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStandardPaths>

namespace merix::test {

void UmgebungEinrichten() {
    QCoreApplication::setOrganizationName(QStringLiteral("Qem"));
    QCoreApplication::setApplicationName(QStringLiteral("MerixTest"));
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

}  // namespace merix::test
