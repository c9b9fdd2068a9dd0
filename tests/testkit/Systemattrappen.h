#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/Benutzereinstellungen.h"
#include "platform/Netzumgebung.h"
#include "platform/Programmstarter.h"

namespace merix::test {

// The user's settings store in memory: nothing reaches the real user's
// settings.
class Testeinstellungen : public Benutzereinstellungen {
  public:
    QString Lesen(const QString& schluessel, const QString& name) override {
        return Werte.value(schluessel + QLatin1Char('/') + name);
    }
    void Schreiben(const QString& schluessel, const QString& name, const QString& wert) override {
        Werte.insert(schluessel + QLatin1Char('/') + name, wert);
    }
    // By "key/name".
    QHash<QString, QString> Werte;
};

// The system's network as the test sets it: names resolve to 127.0.0.1
// unless Aufloesbar is off, and the proxy is the one given. Every lookup is
// recorded.
class Testnetz : public Netzumgebung {
  public:
    Proxyangabe Proxy() override { return Proxywert; }
    QString AdresseVonName(const QString& name) override {
        Nachgeschlagen << name;
        return Aufloesbar && !name.isEmpty() ? QStringLiteral("127.0.0.1") : QString();
    }
    Proxyangabe Proxywert;
    bool Aufloesbar = true;
    QStringList Nachgeschlagen;
};

// Starts nothing: records each file with its bytes at the moment of the
// start and answers Code.
class Teststarter : public Programmstarter {
  public:
    struct Start {
        QString Datei;
        QByteArray Inhalt;
    };
    int Starten(const QString& datei) override;
    int Code = 0;
    std::vector<Start> Starts;
};

// What every test program runs on: settings in memory, a network in which
// no name resolves, a starter that starts nothing. A test that needs more
// installs its own and brings these back with this call.
void SystemattrappenInstallieren();

}  // namespace merix::test
