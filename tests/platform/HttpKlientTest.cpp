/*
 * Runs the HTTP client against a local HTTPS server and checks what it sends and reports. A
 * request ends in PageReceived or Error; the fixture stores either one in an optional, and Ende()
 * waits until one is filled. A test that sends several requests must therefore reset these
 * optionals in between. The last test is separate and exercises the persistent user settings in a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <optional>

#include "platform/Benutzereinstellungen.h"
#include "platform/HttpKlient.h"
#include "testkit/Ausgabe.h"
#include "testkit/Ereignisse.h"
#include "testkit/HttpsTestserver.h"
#include "testkit/Systemattrappen.h"

namespace merix {
namespace {

using test::Abwarten;
using test::HttpsTestserver;

// The client against an HTTPS server inside the test, whose authority it
// trusts.
class HttpKlientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Static, so it applies beyond this client; TearDown takes it back.
        HttpKlient::ZertifizierungsstellenSetzen(HttpsTestserver::Zertifizierungsstelle());
        // Both callbacks write into the fixture through this, so none may run once its members are
        // gone.
        mKlient.PageReceived = [this](const HttpAntwort& antwort) { mSeite = antwort; };
        mKlient.Error = [this](int code, const QString& beschreibung) {
            mFehler = code;
            mBeschreibung = beschreibung;
        };
    }
    void TearDown() override {
        // Closing first and then working off pending events makes sure that no callback is left
        // when the fixture is destroyed.
        mKlient.Close();
        test::Abarbeiten();
        HttpKlient::ZertifizierungsstellenSetzen({});
        // One test lowers this static limit to 300, which would otherwise carry over to later
        // tests.
        HttpKlient::SetZeitlimit(30000);
    }

    // Waits for the one event of the request.
    bool Ende() {
        return Abwarten([this] { return mSeite || mFehler; });
    }

    // Declared before the client, so it is destroyed after it.
    HttpsTestserver mServer;
    HttpKlient mKlient;
    std::optional<HttpAntwort> mSeite;
    std::optional<int> mFehler;
    QString mBeschreibung;
};

TEST_F(HttpKlientTest, AFormPostSendsItsFieldsEncodedAndTheReplyAnswersHeadersByName) {
    HttpsTestserver::Antwort antwort;
    antwort.Inhalt = "OK";
    antwort.Kopfzeilen.append(std::pair<QByteArray, QByteArray>("X-Merix", "angenommen"));
    mServer.Setzen("/Sombrel/bugreporter.php", antwort);
    // The text covers UTF-8 (ö becomes %C3%B6), the separators & and =, a space as %20 rather than
    // +, and a line break as %0D%0A. The empty field must still be sent, as "x=".
    mKlient.Post(QUrl(mServer.Adresse("/Sombrel/bugreporter.php")),
                 {{"text", "Größe & Preis = 5 €\r\nZeile"}, {"x", ""}});
    ASSERT_TRUE(Ende());
    ASSERT_TRUE(mSeite) << mBeschreibung.toStdString();
    EXPECT_EQ(mSeite->Status, 200);
    EXPECT_EQ(mSeite->Inhalt, "OK");
    EXPECT_EQ(mSeite->Header("x-merix"), "angenommen");
    EXPECT_EQ(mSeite->Header("Fehlt"), "");
    ASSERT_EQ(mServer.Anfragen().size(), 1u);
    const auto& anfrage = mServer.Anfragen()[0];
    EXPECT_EQ(anfrage.Methode, "POST");
    EXPECT_EQ(anfrage.Kopf("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(anfrage.Inhalt,
              "text=Gr%C3%B6%C3%9Fe%20%26%20Preis%20%3D%205%20%E2%82%AC%0D%0AZeile&x=");
}

TEST_F(HttpKlientTest, ARedirectIsHandedToTheCallerNotFollowed) {
    mServer.Umleitung("/alt", "/neu", 301);
    mServer.Seite("/neu", "neu");
    mKlient.Get(QUrl(mServer.Adresse("/alt")));
    ASSERT_TRUE(Ende());
    ASSERT_TRUE(mSeite);
    EXPECT_EQ(mSeite->Status, 301);
    EXPECT_EQ(mSeite->Header("Location"), "/neu");
    // The recorded paths prove that /neu was never requested, although the server would have
    // answered it.
    EXPECT_EQ(mServer.Pfade(), QStringList{"/alt"});
}

TEST_F(HttpKlientTest, ABodyBeyondTheBoundIsCutOneByteAfterIt) {
    const QByteArray gross(1 << 20, 'x');
    mServer.Seite("/gross", gross);
    mKlient.SetHoechstlaenge(1000);
    mKlient.Get(QUrl(mServer.Adresse("/gross")));
    ASSERT_TRUE(Ende());
    ASSERT_TRUE(mSeite) << mBeschreibung.toStdString();
    EXPECT_TRUE(mSeite->Abgeschnitten);
    // With a bound of 1000, 1001 of the 1048576 bytes are kept; the extra byte shows that the body
    // went past the bound.
    EXPECT_EQ(mSeite->Inhalt.size(), 1001);

    // Without this, Ende() would return at once with the previous page.
    mSeite.reset();
    // A body exactly as long as the bound is complete and must not be marked as cut.
    mKlient.SetHoechstlaenge(gross.size());
    mKlient.Get(QUrl(mServer.Adresse("/gross")));
    ASSERT_TRUE(Ende());
    ASSERT_TRUE(mSeite);
    EXPECT_FALSE(mSeite->Abgeschnitten);
    EXPECT_EQ(mSeite->Inhalt, gross);
}

TEST_F(HttpKlientTest, AnUntrustedCertificateAndASilentServerEndInAnError) {
    // Lets the stalled reply run into the time limit soon.
    HttpKlient::SetZeitlimit(300);
    // Its certificate does not come from the authority set in SetUp, so the connection has to
    // fail.
    HttpsTestserver fremd(HttpsTestserver::Zertifikat::Fremd);
    fremd.Seite("/", "geheim");
    HttpsTestserver::Antwort stockt;
    stockt.Inhalt = "halb und halb";
    stockt.Verhalten = HttpsTestserver::Antwort::Art::Stockt;
    mServer.Setzen("/stockt", stockt);
    for (const QString& adresse : {fremd.Adresse("/"), mServer.Adresse("/stockt")}) {
        mSeite.reset();
        mFehler.reset();
        mKlient.Get(QUrl(adresse));
        ASSERT_TRUE(Ende()) << adresse.toStdString();
        EXPECT_FALSE(mSeite) << adresse.toStdString();
        EXPECT_EQ(mFehler.value_or(0), HttpKlient::kVerbindungVerloren);
        EXPECT_FALSE(mBeschreibung.isEmpty());
    }
    // The handshake broke off before the client sent its request, so this server saw none.
    EXPECT_TRUE(fremd.Anfragen().empty());
}

TEST_F(HttpKlientTest, AClosedRequestRaisesNothing) {
    HttpsTestserver::Antwort stockt;
    stockt.Inhalt = "halb und halb";
    stockt.Verhalten = HttpsTestserver::Antwort::Art::Stockt;
    mServer.Setzen("/stockt", stockt);
    mKlient.Get(QUrl(mServer.Adresse("/stockt")));
    // Waits until the request has reached the server, so that Close() interrupts a running
    // exchange and not one still to be started.
    ASSERT_TRUE(Abwarten([this] { return !mServer.Anfragen().empty(); }));
    mKlient.Close();
    EXPECT_FALSE(mKlient.Laeuft());
    // Gives events already queued the chance to arrive; checking right after Close() could miss a
    // late callback.
    test::Abarbeiten();
    EXPECT_FALSE(mSeite);
    EXPECT_FALSE(mFehler);
}

// The system's store keeps each value under its key, and a missing value
// reads empty.
TEST(Benutzereinstellungen, TheSystemStoreKeepsValuesUnderTheirKey) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    // Both formats are redirected before the store is used, so the test neither reads nor changes
    // the settings of the user running it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ordner.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ordner.path());
    // With nullptr installed, Current() yields the system's own store.
    Benutzereinstellungen::Install(nullptr);
    Benutzereinstellungen& system = Benutzereinstellungen::Current();
    const QString schluessel = QStringLiteral("https--a.b-Merix-appcast.xml");
    EXPECT_EQ(system.Lesen(schluessel, "SecondLaunchFlag"), "");
    system.Schreiben(schluessel, "SecondLaunchFlag", "true");
    // Same name under another key: the two values must not overwrite each other.
    system.Schreiben(QStringLiteral("anderer"), "SecondLaunchFlag", "false");
    EXPECT_EQ(system.Lesen(schluessel, "SecondLaunchFlag"), "true");
    EXPECT_EQ(system.Lesen(QStringLiteral("anderer"), "SecondLaunchFlag"), "false");
    // The installed store is shared by the whole process, so the testkit's replacements are put in
    // place for the tests that follow.
    test::SystemattrappenInstallieren();
}

}  // namespace
}  // namespace merix
