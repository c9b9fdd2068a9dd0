/*
 * Tests the update check in three stages: text functions on their own, feeds handed straight to
 * HandleAppcast, and whole checks against an HTTPS server inside the test. The engine's state is
 * shared by the entire program, so the fixture resets it before and after a test. Results leave
 * the engine in two ways: an offer goes to the callback that fills mAngebote, a message goes to
 * the scripted dialogs. Network replies come later, so those tests wait for a message, an offer or
 * the end of the socket before they compare.
 */
#include <gtest/gtest.h>

#include "support/UpdateHTTPSocket.h"
#include "support/Updatetestumgebung.h"

namespace merix {
namespace {

namespace U = UpdaterEngine;
using test::Abwarten;
using test::HttpsTestserver;

const QString kFehlschlag =
    QStringLiteral("An error occurred in retrieving update information. Please try again later.");

TEST(UpdaterEngineTexte, SettingsKeyAndHostFromTheFeedAddress) {
    const struct {
        const char* Adresse;
        const char* Schluessel;
        const char* Host;
    } faelle[] = {
        {"http://server/Merix/appcast.xml", "http--server-Merix-appcast.xml", "server"},
        {"http://a.b:81/x/y.xml", "http--a.b81-x-y.xml", "a.b:81"},
        {"http://server", "http--server", "server"},
        {"http://server:8080/x", "http--server8080-x", "server:8080"},
        {"server/x", "server-x", ""},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(U::SettingsKeyFromURL(QString::fromUtf8(fall.Adresse)), fall.Schluessel)
            << fall.Adresse;
        EXPECT_EQ(U::HostFromURL(QString::fromUtf8(fall.Adresse)), fall.Host) << fall.Adresse;
    }
}

// True means that the first version is strictly older; equal versions give false. Digits compare
// by value, so 1.9 is older than 1.10 although "9" sorts after "1" as text. If one version ends
// first, it is the older one, as with "1.10" and "1.10.0". A number of twenty digits must still
// not rank below 1.
TEST(UpdaterEngineTexte, CompareVersionsReadsRunsOfDigitsAsNumbers) {
    const struct {
        const char* A;
        const char* B;
        bool Aelter;
    } faelle[] = {
        {"1.10.0.189", "1.10.1", true},
        {"1.10.0.189", "1.9.9.999", false},
        {"1.10.0.189", "1.10.0.189", false},
        {"1.10", "1.10.0", true},
        {"1.10.0", "1.10", false},
        {"2.0", "2.0b3", true},
        {"2.0b3", "2.0.1", false},
        {"1.10.0.189", "", false},
        {"", "1", true},
        {"1-2", "1.2", false},
        {"1.9", "1.10", true},
        {"99999999999999999999", "1", false},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(U::CompareVersions(QString::fromUtf8(fall.A), QString::fromUtf8(fall.B)),
                  fall.Aelter)
            << fall.A << " / " << fall.B;
}

// A plain host sets the address; in a list the "http=" entry counts, in any case, and the last of
// two wins. A list with other schemes only changes nothing. "proxy:0" sets the address but leaves
// the port at 1, the value set beforehand to show what stays untouched.
TEST(UpdaterEngineTexte, TheSystemProxyTextSetsAddressAndPort) {
    auto netz = std::make_shared<test::Testnetz>();
    Netzumgebung::Install(netz);
    const struct {
        bool InGebrauch;
        const char* Text;
        const char* Adresse;
        int Port;
    } faelle[] = {
        {true, "proxy:8080", "proxy", 8080},
        {true, "http=p1:80 https=p2:443", "p1", 80},
        {true, "https=p2:443 ftp=p3:21", "alt", 1},
        {true, "proxy", "proxy", 1},
        {true, "proxy:0", "proxy", 1},
        {true, "HTTP=p:81 x", "p", 81},
        {true, "http=p1:80 http=p2:81", "p2", 81},
        // A single scheme entry names its host, not "http=host".
        {true, "http=host:3128", "host", 3128},
        {true, "", "alt", 1},
        {false, "proxy:8080", "alt", 1},
    };
    for (const auto& fall : faelle) {
        netz->Proxywert = {fall.InGebrauch, QString::fromUtf8(fall.Text)};
        HttpKlient socket;
        socket.SetHTTPProxyAddress(QStringLiteral("alt"));
        socket.SetHTTPProxyPort(1);
        U::ApplyProxy(socket);
        EXPECT_EQ(socket.HTTPProxyAddress(), fall.Adresse) << fall.Text;
        EXPECT_EQ(socket.HTTPProxyPort(), fall.Port) << fall.Text;
    }
    // The installed network is global and a plain TEST has no TearDown, so without this line later
    // tests would still see the proxy set here.
    test::SystemattrappenInstallieren();
}

// The feed as the engine reads it, handed over directly.
class UpdateFeed : public test::Updatetestumgebung {
  protected:
    void SetUp() override {
        Updatetestumgebung::SetUp();
        // Installed after the base SetUp, which resets the engine, and before Starten. The
        // settings are still empty at that point, so Starten counts as a first launch and begins
        // no check.
        U::UpdatefensterInstallieren(
            [this](const U::Updateangebot& angebot) { mAngebote.push_back(angebot); });
        Starten();
    }

    std::vector<U::Updateangebot> mAngebote;
};

TEST_F(UpdateFeed, TheFirstNewerItemInDocumentOrderIsOfferedWithItsValues) {
    // The running version is 1.10.0.189. 1.9 is older and passed over, 1.11 is the first newer
    // item and is offered, and 1.12 behind it is not, although it is higher.
    const QByteArray feed = Feed(
        Eintrag("1.9") + Eintrag("1.11", "/a", "abc", " sparkle:shortVersionString=\"1.11 beta\"") +
        "<ITEM><Enclosure sparkle:version=\"1.12\"/></ITEM>");
    U::HandleAppcast(QString::fromUtf8(feed));
    ASSERT_EQ(mAngebote.size(), 1u);
    EXPECT_EQ(mAngebote[0].Version, "1.11 beta");
    EXPECT_EQ(mAngebote[0].Installer, "/a");
    EXPECT_EQ(mAngebote[0].Laenge, 3);
    EXPECT_EQ(mAngebote[0].Pruefsumme, Md5("abc"));
    EXPECT_EQ(mAngebote[0].AppName, "Merix");
    EXPECT_TRUE(U::UpdateOffered());
    EXPECT_TRUE(U::NotNewerFound());
    EXPECT_EQ(Einstellung("LastUpdateVersion"), "1.11 beta");
    EXPECT_TRUE(mDialoge->Messages().isEmpty());

    // Names in another case are found, an attribute in another case is not.
    mAngebote.clear();
    U::HandleAppcast(
        QStringLiteral("<RSS><Channel><Item><ENCLOSURE sparkle:version=\"2.0\" "
                       "lengthWin32=\"512 bytes\"/></Item></Channel></RSS>"));
    ASSERT_EQ(mAngebote.size(), 1u);
    // Only the leading digits of the length count, so "512 bytes" gives 512.
    EXPECT_EQ(mAngebote[0].Laenge, 512);
    mAngebote.clear();
    U::HandleAppcast(QStringLiteral(
        "<rss><channel><item><enclosure Sparkle:Version=\"2.0\"/></item></channel></rss>"));
    // With the attribute in other capitals the item has no version the engine can read; it then
    // counts as not newer, not as an error.
    EXPECT_TRUE(mAngebote.empty());
    EXPECT_TRUE(U::NotNewerFound());
}

// Links match by their local name, whatever the prefix. In the first row both carry a language, so
// the first one, de, is taken; in the second the untagged link wins although it comes later.
TEST_F(UpdateFeed, ReleaseNotesLinkPrefersTheUntaggedThenTheFirstTagged) {
    const struct {
        const char* Links;
        const char* Gewaehlt;
    } faelle[] = {
        {"<sparkle:releaseNotesLink xml:lang=\"de\">de</sparkle:releaseNotesLink>"
         "<releaseNotesLink xml:lang=\"en\">en</releaseNotesLink>",
         "de"},
        {"<releaseNotesLink xml:lang=\"de\">de</releaseNotesLink>"
         "<x:releaseNotesLink>alle</x:releaseNotesLink>",
         "alle"},
        {"", ""},
    };
    for (const auto& fall : faelle) {
        const XmlDocument item(QStringLiteral("<item xmlns:x=\"x\">") +
                               QString::fromUtf8(fall.Links) + QStringLiteral("</item>"));
        EXPECT_EQ(U::ReleaseNotesLink(item.DocumentElement()), fall.Gewaehlt) << fall.Links;
    }
}

// Items that are not newer, or a feed with nothing to offer, are told only to a user who asked. A
// feed that cannot be parsed is told in an automatic check too.
TEST_F(UpdateFeed, WhatTheUserHearsDependsOnTheFeedAndWhoStartedTheCheck) {
    const struct {
        const char* Fall;
        QByteArray Inhalt;
        QString Benutzer;     // the message of a check the user started
        QString Automatisch;  // the message of an automatic check
    } faelle[] = {
        {"equal", Feed(Eintrag("1.10.0.189")), "You have the current version of Merix.", ""},
        {"older", Feed(Eintrag("1.10.0") + Eintrag("1.9")),
         "You have the current version of Merix.", ""},
        {"no item", Feed(""), kFehlschlag, ""},
        {"no enclosure", Feed("<item><title>2.0</title></item>"), kFehlschlag, ""},
        {"not XML", "<html><body>Error<br></body>", kFehlschlag, kFehlschlag},
        {"empty", "", kFehlschlag, kFehlschlag},
    };
    for (const auto& fall : faelle) {
        for (const bool benutzer : {true, false}) {
            test::ScriptedDialogsInstaller dialoge;
            // Only the flag of the check matters here: no host resolves.
            mNetz->Aufloesbar = false;
            U::CheckForUpdates(benutzer);
            // With no host to reach, a check by the user has already shown a message of its own;
            // mid() cuts it off, so only what HandleAppcast adds is compared.
            const QStringList vorher = dialoge->Messages();
            U::HandleAppcast(QString::fromUtf8(fall.Inhalt));
            QStringList gezeigt = dialoge->Messages().mid(vorher.size());
            const QString erwartet = benutzer ? fall.Benutzer : fall.Automatisch;
            EXPECT_EQ(gezeigt, erwartet.isEmpty() ? QStringList() : QStringList{erwartet})
                << fall.Fall << (benutzer ? " (user)" : " (automatic)");
            EXPECT_TRUE(mAngebote.empty()) << fall.Fall;
        }
    }
}

TEST_F(UpdateFeed, AnAutomaticCheckPassesOverTheSkippedVersionAUserCheckOffersIt) {
    const QString feed = QString::fromUtf8(Feed(Eintrag("1.11") + Eintrag("1.10.5")));
    Einstellen(QStringLiteral("LastUpdateVersion"), QStringLiteral("1.11"));
    mNetz->Aufloesbar = false;
    U::CheckForUpdates(false);
    U::HandleAppcast(feed);
    ASSERT_EQ(mAngebote.size(), 1u);
    EXPECT_EQ(mAngebote[0].Version, "1.10.5");

    mAngebote.clear();
    // Set again because the offer just made has stored its own version under this name.
    Einstellen(QStringLiteral("LastUpdateVersion"), QStringLiteral("1.11"));
    // CheckNow is a check by the user: it forgets the remembered version first, so the feed below
    // offers 1.11 even though the lookup failed.
    U::CheckNow();
    EXPECT_EQ(mDialoge->Messages(), QStringList{"No Internet connection available."});
    EXPECT_EQ(Einstellung("LastUpdateVersion"), "") << "cleared before the host was looked up";
    U::HandleAppcast(feed);
    ASSERT_EQ(mAngebote.size(), 1u);
    EXPECT_EQ(mAngebote[0].Version, "1.11");
}

TEST_F(UpdateFeed, ShowUpdateErrorPutsTheReasonAfterAnEmptyLine) {
    U::ShowUpdateError(QStringLiteral("Too many redirects."));
    EXPECT_EQ(mDialoge->Messages(), QStringList{kFehlschlag + "\r\n\r\nToo many redirects."});
}

// The start of the program: the first launch never checks.
TEST_F(UpdateFeed, LaunchesDecideTheAutomaticCheckAndRecordTheLaunch) {
    // Only "true", in any case, counts as an earlier launch; "yes" does not. The automatic check
    // is then on unless "false" is stored, in any case, so "0", "no" and a missing value leave it
    // on.
    const struct {
        const char* Zweitstart;   // stored "SecondLaunchFlag", nullptr: none
        const char* Automatisch;  // stored "automaticallyChecksForUpdates"
        bool Prueft;
    } faelle[] = {
        {nullptr, nullptr, false}, {"true", nullptr, true},  {"TRUE", "", true},
        {"yes", nullptr, false},   {"true", "FALSE", false}, {"true", "0", true},
        {"true", "no", true},
    };
    U::Zuruecksetzen();
    mNetz->Aufloesbar = false;
    for (const auto& fall : faelle) {
        mEinstellungen->Werte.clear();
        mNetz->Nachgeschlagen.clear();
        const QString schluessel = U::SettingsKeyFromURL(Feedadresse()) + QLatin1Char('/');
        if (fall.Zweitstart)
            mEinstellungen->Werte.insert(schluessel + "SecondLaunchFlag", fall.Zweitstart);
        if (fall.Automatisch)
            mEinstellungen->Werte.insert(schluessel + "automaticallyChecksForUpdates",
                                         fall.Automatisch);
        Starten();
        EXPECT_EQ(mNetz->Nachgeschlagen.size(), fall.Prueft ? 1 : 0)
            << (fall.Zweitstart ? fall.Zweitstart : "-") << "/"
            << (fall.Automatisch ? fall.Automatisch : "-");
        EXPECT_EQ(Einstellung("SecondLaunchFlag"), "true");
        // Rows without a check have no entry 0; the second argument is the default that lets them
        // pass.
        EXPECT_EQ(mNetz->Nachgeschlagen.value(0, "127.0.0.1"), "127.0.0.1")
            << "the name without its port is looked up";
    }
    EXPECT_TRUE(mDialoge->Messages().isEmpty()) << "automatic checks stay silent";
    EXPECT_TRUE(mAngebote.empty());
}

// Whole checks against the update server.
class Updatepruefung : public UpdateFeed {
  protected:
    // Runs one check to its end (a message or an offer) and gives the
    // messages shown.
    QStringList Pruefen(bool benutzer) {
        // Not for a check that ends in silence: the wait is for a message or an offer, and without
        // either it runs out and the test fails. The local dialogs take over from mDialoge
        // meanwhile, so the result holds the messages of this check only.
        mAngebote.clear();
        test::ScriptedDialogsInstaller dialoge;
        U::CheckForUpdates(benutzer);
        const bool beendet =
            Abwarten([&] { return !dialoge->Messages().isEmpty() || !mAngebote.empty(); });
        EXPECT_TRUE(beendet) << "the check never ended";
        // A second message already on its way still arrives here and spoils the caller's
        // comparison instead of going unnoticed.
        test::Abarbeiten();
        return dialoge->Messages();
    }
    static QStringList Meldungen(const QString& meldung) {
        return meldung.isEmpty() ? QStringList() : QStringList{meldung};
    }
    QString Pfad(const QString& pfad) const { return mServer.Adresse(pfad); }
};

TEST_F(Updatepruefung, TheFeedOfTheServerIsReadAndAnsweredAsTheUserExpects) {
    const struct {
        const char* Fall;
        QByteArray Feed;
        int Status;
        QString Meldung;
        const char* Angebot;
    } faelle[] = {
        {"newer", Feed(Eintrag("1.9") + Eintrag("1.11") + Eintrag("1.12")), 200, "", "1.11"},
        {"equal", Feed(Eintrag("1.10.0.189")), 200, "You have the current version of Merix.", ""},
        {"older", Feed(Eintrag("1.9")), 200, "You have the current version of Merix.", ""},
        {"malformed", "<rss><channel><item></channel>", 200, kFehlschlag, ""},
        {"404", "<html><body>Not Found<hr></body></html>", 404, kFehlschlag, ""},
    };
    for (const auto& fall : faelle) {
        mServer.Seite("/Merix/appcast.xml", fall.Feed, fall.Status);
        EXPECT_EQ(Pruefen(true), Meldungen(fall.Meldung)) << fall.Fall;
        EXPECT_EQ(mAngebote.empty() ? QString() : mAngebote[0].Version, fall.Angebot) << fall.Fall;
    }
}

// The limit counts redirects, not requests. With four, the engine asks for the feed, /r1, /r2, /r3
// and /Merix/neu.xml, which makes five requests. With five it also makes five, but the reply of
// /r4 is the fifth redirect and is refused.
TEST_F(Updatepruefung, RedirectsAreFollowedOnlyToTheUpdateServerAndOnlyFourTimes) {
    const QString feed = QString::fromUtf8(Feed(Eintrag("2.0")));
    const QByteArray andererHost =
        QStringLiteral("https://localhost:%1/Merix/appcast.xml").arg(mServer.Port()).toUtf8();
    const QByteArray klartext =
        QStringLiteral("http://127.0.0.1:%1/Merix/appcast.xml").arg(mServer.Port()).toUtf8();
    const struct {
        const char* Fall;
        std::vector<QByteArray> Orte;  // the Location of each redirect in turn
        QString Meldung;
        int Anfragen;
    } faelle[] = {
        // Relative and absolute targets on the server.
        {"four", {"/r1", Pfad("/r2").toUtf8(), "r3", "/Merix/neu.xml"}, "", 5},
        {"five",
         {"/r1", "/r2", "/r3", "/r4", "/Merix/neu.xml"},
         kFehlschlag + "\r\n\r\nToo many redirects.",
         5},
        {"other host", {andererHost}, kFehlschlag + "\r\n\r\n" + U::kFremdesZiel(), 1},
        {"plain http", {klartext}, kFehlschlag + "\r\n\r\n" + U::kFremdesZiel(), 1},
    };
    for (const auto& fall : faelle) {
        QUrl aktuell(Pfad("/Merix/appcast.xml"));
        // Each redirect is placed at the path the one before leads to, resolved as a client would:
        // "r3" seen from /r2 becomes /r3. 302 and 301 alternate, so both are covered.
        for (std::size_t i = 0; i < fall.Orte.size(); ++i) {
            mServer.Umleitung(aktuell.path(), fall.Orte[i], i % 2 ? 301 : 302);
            aktuell = aktuell.resolved(QUrl(QString::fromUtf8(fall.Orte[i])));
        }
        if (aktuell.host() == "127.0.0.1" && aktuell.scheme() == "https")
            mServer.Seite(aktuell.path(), feed.toUtf8());
        // An automatic check passes over a version offered before, so a remembered 2.0 must not
        // carry over into the next row.
        mEinstellungen->Werte.clear();
        const std::size_t vorher = mServer.Anfragen().size();
        // A refused redirect is told even in an automatic check, which is why Pruefen has a
        // message to wait for here.
        EXPECT_EQ(Pruefen(false), Meldungen(fall.Meldung)) << fall.Fall;
        EXPECT_EQ(mAngebote.size(), fall.Meldung.isEmpty() ? 1u : 0u) << fall.Fall;
        EXPECT_EQ(mServer.Anfragen().size() - vorher, std::size_t(fall.Anfragen)) << fall.Fall;
    }
}

TEST_F(Updatepruefung, ANetworkFailureIsToldToTheUserAndNeverToAnAutomaticCheck) {
    HttpKlient::SetZeitlimit(300);
    // Its certificate does not come from the authority the fixture trusts, so the connection must
    // fail before a request is sent.
    HttpsTestserver fremd(HttpsTestserver::Zertifikat::Fremd);
    HttpsTestserver::Antwort stockt;
    stockt.Inhalt = Feed(Eintrag("2.0"));
    stockt.Verhalten = HttpsTestserver::Antwort::Art::Stockt;
    const struct {
        const char* Fall;
        QString Adresse;
    } faelle[] = {
        {"untrusted certificate", fremd.Adresse("/Merix/appcast.xml")},
        {"time-out", Pfad("/stockt.xml")},
    };
    mServer.Setzen("/stockt.xml", stockt);
    for (const auto& fall : faelle) {
        U::Zuruecksetzen();
        U::UpdatefensterInstallieren(
            [this](const U::Updateangebot& angebot) { mAngebote.push_back(angebot); });
        // With the settings cleared, Initialize sees a first launch and starts no check that could
        // mix with the two below.
        mEinstellungen->Werte.clear();
        U::Initialize(fall.Adresse, QStringLiteral("Merix"), QStringLiteral("1.10.0.189"));

        test::ScriptedDialogsInstaller automatisch;
        U::CheckForUpdates(false);
        UpdateHTTPSocket* socket = U::FeedSocket();
        ASSERT_TRUE(Abwarten([socket] { return !socket->Laeuft(); })) << fall.Fall;
        test::Abarbeiten();
        EXPECT_TRUE(automatisch->Messages().isEmpty()) << fall.Fall;

        test::ScriptedDialogsInstaller benutzer;
        U::CheckForUpdates(true);
        ASSERT_TRUE(Abwarten([&] { return !benutzer->Messages().isEmpty(); })) << fall.Fall;
        test::Abarbeiten();
        ASSERT_EQ(benutzer->Messages().size(), 1) << fall.Fall;
        EXPECT_TRUE(benutzer->Messages()[0].startsWith(kFehlschlag + "\r\n\r\n")) << fall.Fall;
        EXPECT_GT(benutzer->Messages()[0].size(), kFehlschlag.size() + 4) << "a reason is given";
        EXPECT_TRUE(mAngebote.empty()) << fall.Fall;
    }
    EXPECT_TRUE(fremd.Anfragen().empty()) << "no request went to the untrusted server";
}

TEST_F(Updatepruefung, OnlyTheLatestCheckAnswers) {
    mServer.Seite("/Merix/appcast.xml", Feed(Eintrag("1.10.0.189")));
    U::CheckForUpdates(true);
    U::CheckForUpdates(true);
    ASSERT_TRUE(Abwarten([this] { return !mDialoge->Messages().isEmpty(); }));
    // The server has answered both requests it saw before the test looks.
    ASSERT_TRUE(Abwarten([this] { return !U::FeedSocket()->Laeuft(); }));
    // Gives the first check's message time to appear; the exact list below would then show two
    // entries.
    test::Abarbeiten();
    EXPECT_EQ(mDialoge->Messages(), QStringList{"You have the current version of Merix."});
}

// A name server that does not answer: the check returns at once and the
// program goes on; when answers come, only the latest check's counts, and one
// that comes after the engine was reset (the end of the program) does nothing.
TEST_F(Updatepruefung, AHostLookupThatDoesNotAnswerHoldsNothingUp) {
    mServer.Seite("/Merix/appcast.xml", Feed(Eintrag("1.10.0.189")));
    mNetz->Stumm = true;
    U::CheckNow();
    U::CheckNow();
    EXPECT_EQ(mNetz->Offen(), 2u);
    test::Abarbeiten();
    EXPECT_EQ(U::FeedSocket(), nullptr);
    EXPECT_TRUE(mDialoge->Messages().isEmpty());

    // Answers both lookups. The first check must find itself superseded, which the single request
    // counted below shows.
    mNetz->Antworten();
    ASSERT_TRUE(Abwarten([this] { return !mDialoge->Messages().isEmpty(); }));
    ASSERT_TRUE(Abwarten([this] { return !U::FeedSocket()->Laeuft(); }));
    test::Abarbeiten();
    EXPECT_EQ(mDialoge->Messages(), QStringList{"You have the current version of Merix."});
    EXPECT_EQ(mServer.Anfragen().size(), 1u) << "the superseded check fetched the feed";

    test::ScriptedDialogsInstaller spaeter;
    // A failed lookup would tell the user that there is no connection, so silence after the reset
    // shows that the late answer was dropped.
    mNetz->Aufloesbar = false;
    U::CheckNow();
    U::Zuruecksetzen();
    mNetz->Antworten();
    test::Abarbeiten();
    EXPECT_TRUE(spaeter->Messages().isEmpty());
    EXPECT_EQ(U::FeedSocket(), nullptr);
}

}  // namespace
}  // namespace merix
