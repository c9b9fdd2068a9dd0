/*
 * Records program starts and swaps in fresh fakes for settings, network and starter, so nothing
 * set on earlier ones carries over.
 */
#include "testkit/Systemattrappen.h"

#include <QFile>

namespace merix::test {

int Teststarter::Starten(const QString& datei) {
    QFile file(datei);
    // A file that cannot be opened is still recorded, with empty bytes.
    Starts.push_back({datei, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray()});
    return Code;
}

void SystemattrappenInstallieren() {
    Benutzereinstellungen::Install(std::make_shared<Testeinstellungen>());
    auto netz = std::make_shared<Testnetz>();
    netz->Aufloesbar = false;
    Netzumgebung::Install(netz);
    auto starter = std::make_shared<Teststarter>();
    starter->Code = 1;
    Programmstarter::Install(starter);
}

}  // namespace merix::test
