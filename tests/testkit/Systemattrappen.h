#pragma once

#include <QByteArray>
#include <QHash>
#include <QPointer>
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
// recorded and answered at once; with Stumm on, the name server never
// answers until the test lets it (Antworten).
class Testnetz : public Netzumgebung {
  public:
    Proxyangabe Proxy() override { return Proxywert; }
    void AdresseNachschlagen(const QString& name, QObject* kontext,
                             Adressantwort antwort) override {
        Nachgeschlagen << name;
        mOffen.push_back({name, kontext, std::move(antwort)});
        if (!Stumm) Antworten();
    }
    // Answers every lookup still open whose context is still there.
    void Antworten() {
        std::vector<Anfrage> offen;
        offen.swap(mOffen);
        for (Anfrage& anfrage : offen)
            if (anfrage.Kontext)
                anfrage.Antwort(Aufloesbar && !anfrage.Name.isEmpty() ? QStringLiteral("127.0.0.1")
                                                                      : QString());
    }
    std::size_t Offen() const { return mOffen.size(); }
    Proxyangabe Proxywert;
    bool Aufloesbar = true;
    bool Stumm = false;
    QStringList Nachgeschlagen;

  private:
    struct Anfrage {
        QString Name;
        QPointer<QObject> Kontext;
        Adressantwort Antwort;
    };
    std::vector<Anfrage> mOffen;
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
