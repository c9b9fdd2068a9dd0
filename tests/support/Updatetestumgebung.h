#pragma once

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <memory>
#include <vector>

#include "platform/HttpKlient.h"
#include "support/UpdaterEngine.h"
#include "testkit/Ereignisse.h"
#include "testkit/HttpsTestserver.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Systemattrappen.h"

namespace merix::test {

// The update check's general failure text, the first line of its messages.
inline const QString kFehlschlag =
    QStringLiteral("An error occurred in retrieving update information. Please try again later.");

// The scene of an update check: the user's settings in memory, a network in
// which names resolve to the loopback, a starter that records, the scripted
// user, the test certificate authority trusted, and the update server as an
// HTTPS server inside the test.
class Updatetestumgebung : public ::testing::Test {
  protected:
    void SetUp() override {
        UpdaterEngine::Zuruecksetzen();
        Benutzereinstellungen::Install(mEinstellungen);
        Netzumgebung::Install(mNetz);
        Programmstarter::Install(mStarter);
        HttpKlient::ZertifizierungsstellenSetzen(HttpsTestserver::Zertifizierungsstelle());
    }
    void TearDown() override {
        UpdaterEngine::Zuruecksetzen();
        Abarbeiten();
        HttpKlient::ZertifizierungsstellenSetzen({});
        HttpKlient::SetZeitlimit(30000);
        SystemattrappenInstallieren();
    }

    // The engine started for the feed on the test server; the first launch
    // checks nothing.
    void Starten(const QString& version = QStringLiteral("1.10.0.189")) {
        UpdaterEngine::Initialize(Feedadresse(), QStringLiteral("Merix"), version);
    }
    QString Feedadresse() const { return mServer.Adresse(QStringLiteral("/Merix/appcast.xml")); }
    QString Einstellung(const QString& name) const {
        return mEinstellungen->Werte.value(UpdaterEngine::SettingsKey() + QLatin1Char('/') + name);
    }
    void Einstellen(const QString& name, const QString& wert) {
        mEinstellungen->Werte.insert(UpdaterEngine::SettingsKey() + QLatin1Char('/') + name, wert);
    }

    // One feed item as the update server lists it.
    static QByteArray Eintrag(const QByteArray& version, const QByteArray& url = "/install",
                              const QByteArray& inhalt = "Installer",
                              const QByteArray& extra = {}) {
        return "<item><title>" + version + "</title><enclosure sparkle:version=\"" + version +
               "\" urlWin32=\"" + url + "\" lengthWin32=\"" + QByteArray::number(inhalt.size()) +
               "\" MD5Win32=\"" + Md5(inhalt) + "\"" + extra + "/></item>";
    }
    static QByteArray Feed(const QByteArray& eintraege) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
               "<rss version=\"2.0\" xmlns:sparkle=\"https://updates.merix.example/feed\">"
               "<channel><title>Merix</title>" +
               eintraege + "</channel></rss>";
    }
    static QByteArray Md5(const QByteArray& inhalt) {
        return QCryptographicHash::hash(inhalt, QCryptographicHash::Md5).toHex();
    }

    ScriptedDialogsInstaller mDialoge;
    HttpsTestserver mServer;
    std::shared_ptr<Testeinstellungen> mEinstellungen = std::make_shared<Testeinstellungen>();
    std::shared_ptr<Testnetz> mNetz = std::make_shared<Testnetz>();
    std::shared_ptr<Teststarter> mStarter = std::make_shared<Teststarter>();
};

}  // namespace merix::test
