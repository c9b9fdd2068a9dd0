/*
 * Drives the update window from an offered feed entry to the start of the installer, against a
 * local HTTPS server and a starter that records each start. In the fixture, Anbieten hands the
 * engine a feed and keeps the resulting window, and Installieren presses the button and waits for
 * an outcome. The tests then compare the messages shown, the recorded starts, the quit flag and
 * the "LastUpdateVersion" setting. These are shared by the rows of a table test, so a row resets
 * what it reads beforehand and closes its window before the next row begins.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryFile>
#include <QUrl>

#include "platform/gui/Anwendungsobjekt.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fensterregister.h"
#include "platform/gui/Fortschrittsbalken.h"
#include "platform/gui/Zeitgeber.h"
#include "support/Updatetestumgebung.h"
#include "support/gui/UpdateWindow.h"
#include "support/gui/Updateregistrierung.h"
#include "support/gui/Versionshinweise.h"
#include "testkit/Ausgabe.h"

namespace merix {
namespace {

namespace U = UpdaterEngine;
using test::Abwarten;
using test::HttpsTestserver;

using test::kFehlschlag;

// Turns the close event into a flag, which the tests read as the program having been asked to
// quit. Nothing here clears the flag again, so a loop over several cases must do it.
class Testanwendung : public Anwendungsobjekt {
  public:
    bool Beendet = false;

  protected:
    void Event_Close() override { Beendet = true; }
};

// The update window as the engine opens it, on the update server of the test.
class UpdateWindowTest : public test::Updatetestumgebung {
  protected:
    void SetUp() override {
        Updatetestumgebung::SetUp();
        UpdateRegistrieren();
        Starten();
    }
    void TearDown() override {
        // The window goes before the base environment does. A test may have closed it already, and
        // then the QPointer can be null or the window no longer open, hence the question first.
        if (Fenster::IstOffen(mFenster)) mFenster->Schliessen();
        // The register is reached through static calls, so its entries would last into later
        // tests. An empty function takes the place of both services.
        for (const char* dienst :
             {Fensterregister::kUpdaterInitialize, Fensterregister::kUpdateCheckNow})
            Fensterregister::DienstRegistrieren(QString::fromUtf8(dienst), {});
        Updatetestumgebung::TearDown();
    }

    // The engine reads a feed that offers this installer as version 2.0.
    UpdateWindow* Anbieten(const QByteArray& installer, const QByteArray& url = "/install",
                           const QByteArray& pruefsumme = "richtig",
                           const QByteArray& notizen = {}) {
        // "richtig" is a marker, not a digest: it stands for the MD5 of the given bytes. Any other
        // value goes into the feed as it is, an empty one included.
        const QByteArray summe = pruefsumme == "richtig" ? Md5(installer) : pruefsumme;
        // A path is completed to an address on the test server; a full URL passes unchanged, so
        // that a case can point to another server or scheme.
        const QByteArray adresse = url.startsWith('/') ? mServer.Adresse(url).toUtf8() : url;
        // The announced length is that of the installer argument, whatever the server really
        // delivers; the cases with too few or too many bytes rest on this difference. The address
        // is escaped because it stands inside an XML attribute.
        U::HandleAppcast(
            QString::fromUtf8(Feed("<item><enclosure sparkle:version=\"2.0\" urlWin32=\"" +
                                   QString::fromUtf8(adresse).toHtmlEscaped().toUtf8() +
                                   "\" lengthWin32=\"" + QByteArray::number(installer.size()) +
                                   "\" MD5Win32=\"" + summe + "\"/>" + notizen + "</item>")));
        mFenster = UpdateWindow::Holen();
        return mFenster;
    }

    // Presses Install and waits until the download has ended: a message, a
    // start or the quit.
    void Installieren(const test::ScriptedDialogs& dialoge) {
        mFenster->InstallButton()->Push();
        // Each of the three conditions must be false before the button is pressed. A message,
        // start or quit left over from an earlier case would end the wait at once, and the checks
        // would look at the wrong download.
        ASSERT_TRUE(Abwarten([&] {
            return !dialoge.Messages().isEmpty() || !mStarter->Starts.empty() || mAnwendung.Beendet;
        })) << "the download never ended";
        // A recorded start can end the wait before the quit that follows it has arrived, so
        // pending events are delivered before the caller looks.
        test::Abarbeiten();
    }

    Testanwendung mAnwendung;
    QPointer<UpdateWindow> mFenster;
};

TEST_F(UpdateWindowTest, TheOfferShowsItsTextsAndTheReleaseNotesAsTextOnly) {
    mServer.Seite("/notes.html",
                  "<html><body><h1>Neu in 2.0</h1><img src=\"/bild.png\">"
                  "<link rel=\"stylesheet\" href=\"/stil.css\"></body></html>");
    const QByteArray notizen =
        "<releaseNotesLink>" + mServer.Adresse("/notes.html").toUtf8() + "</releaseNotesLink>";
    // A first launch: no automatic check asks the server.
    mEinstellungen->Werte.clear();
    U::Initialize(Feedadresse(), QStringLiteral("Demo"), QStringLiteral("1.10.0.189"));
    UpdateWindow* fenster = Anbieten("Installer", "/install", "richtig", notizen);
    ASSERT_TRUE(fenster);
    EXPECT_TRUE(fenster->Visible());
    EXPECT_EQ(fenster->Title(), "Software Update");
    EXPECT_EQ(fenster->Info1()->Text(), "A new version of Demo is available!");
    EXPECT_EQ(fenster->Info2()->Text(),
              "Demo 2.0 is now available\u2014you have 1.10.0.189. Would you like to download it "
              "now?");
    // The 9 is the length of the word "Installer", known from the feed alone, since no download
    // has begun.
    EXPECT_EQ(fenster->DownloadLength(), 9);
    // The notes arrive over the network after the window is already visible, so their text has to
    // be awaited.
    ASSERT_TRUE(Abwarten([fenster] { return !fenster->web()->toPlainText().isEmpty(); }));
    EXPECT_TRUE(fenster->web()->toPlainText().contains("Neu in 2.0"));
    // Gives requests for the picture or the style sheet a chance to reach the server; without it
    // the list of paths could be compared too early.
    test::Abarbeiten();
    EXPECT_EQ(mServer.Pfade(), QStringList{"/notes.html"}) << "no picture, no style sheet";

    // Notes from another host are not fetched: the page stays empty.
    const std::size_t vorher = mServer.Anfragen().size();
    // The first offer recorded 2.0 here; emptying the entry lets the second offer begin like the
    // first.
    Einstellen(QStringLiteral("LastUpdateVersion"), QString());
    // The same server and port under another host name: a request would therefore be counted by
    // mServer, and an unchanged count shows that none was made.
    Anbieten("Installer", "/install", "richtig",
             "<releaseNotesLink>https://localhost:" + QByteArray::number(mServer.Port()) +
                 "/notes.html</releaseNotesLink>");
    test::Abarbeiten();
    EXPECT_TRUE(fenster->web()->toPlainText().isEmpty());
    EXPECT_EQ(mServer.Anfragen().size(), vorher);
}

TEST_F(UpdateWindowTest, OnlyAnInstallerThatPassedBothChecksIsStartedFromAPrivateFolder) {
    // These are 18 bytes, and the feed announces 18. One byte less gives 17 and one more gives 19,
    // and both end in the same message about the length. Replacing M by N keeps 18 bytes, so that
    // case passes the length check and fails only at the checksum.
    const QByteArray installer = "MZ-installer-bytes";
    HttpsTestserver fremd(HttpsTestserver::Zertifikat::Fremd);
    fremd.Seite("/install", installer);
    const auto antwort = [](const QByteArray& inhalt, HttpsTestserver::Antwort::Art art) {
        HttpsTestserver::Antwort a;
        a.Inhalt = inhalt;
        a.Verhalten = art;
        return a;
    };
    const QString netzfehler = QStringLiteral("Download failed with a network error: ");
    const struct {
        const char* Fall;
        HttpsTestserver::Antwort Antwort;
        QByteArray Url;
        QByteArray Pruefsumme;
        QString Meldung;    // its beginning; empty: the installer starts
        // Compared in the rows that end with a message. The entry keeps "2.0" when the length, the
        // checksum or the address is refused, and is emptied after a time-out or a dropped
        // connection.
        bool Ausgeloescht;  // "LastUpdateVersion" emptied
    } faelle[] = {
        {"exact", antwort(installer, {}), "/install", "richtig", "", true},
        {"upper-case digest", antwort(installer, {}), "/install", Md5(installer).toUpper(), "",
         true},
        {"one byte short", antwort(installer.chopped(1), {}), "/install", "richtig",
         "Failed to download file. We got less bytes than we should.", false},
        {"one byte long", antwort(installer + "X", {}), "/install", "richtig",
         "Failed to download file. We got less bytes than we should.", false},
        {"wrong bytes", antwort(QByteArray(installer).replace('M', 'N'), {}), "/install", "richtig",
         "Failed to download file. The file does not match the checksum.", false},
        {"empty digest", antwort(installer, {}), "/install", "",
         "Failed to download file. The file does not match the checksum.", false},
        {"404", antwort({}, {}), "/fehlt", "richtig",
         "Failed to download file. We got less bytes than we should.", false},
        {"slow past the time-out", antwort(installer, HttpsTestserver::Antwort::Art::Stockt),
         "/install", "richtig",
         netzfehler + "The server did not answer in time.\r\n\r\n102: This code means that you "
                      "lost your connection.",
         true},
        {"dropped", antwort(installer, HttpsTestserver::Antwort::Art::Bricht), "/install",
         "richtig", netzfehler, true},
        // Another port is another server: refused before any connection.
        {"another server", antwort(installer, {}), fremd.Adresse("/install").toUtf8(), "richtig",
         kFehlschlag + "\r\n\r\nThe installer is not offered by the update server.", false},
        {"plain http", antwort(installer, {}),
         "http://127.0.0.1:" + QByteArray::number(mServer.Port()) + "/install", "richtig",
         kFehlschlag + "\r\n\r\nThe installer is not offered by the update server.", false},
    };
    for (const auto& fall : faelle) {
        mServer.Setzen("/install", fall.Antwort);
        // Short only where the server stalls: a loaded machine must not
        // time out a download that goes through.
        HttpKlient::SetZeitlimit(
            fall.Antwort.Verhalten == HttpsTestserver::Antwort::Art::Stockt ? 300 : 30000);
        // Starts and quit flag are cleared and the dialogs are new for each row, because
        // Installieren takes any of them as the end of the download.
        mStarter->Starts.clear();
        mAnwendung.Beendet = false;
        test::ScriptedDialogsInstaller dialoge;
        Anbieten(installer, fall.Url, fall.Pruefsumme);
        // The offer itself must have written the version; otherwise an empty entry after the
        // download would prove nothing.
        ASSERT_EQ(Einstellung("LastUpdateVersion"), "2.0") << fall.Fall;
        Installieren(*dialoge);

        const QStringList meldungen = dialoge->Messages();
        if (fall.Meldung.isEmpty()) {
            EXPECT_TRUE(meldungen.isEmpty())
                << fall.Fall << ": " << meldungen.join("|").toStdString();
        } else {
            ASSERT_EQ(meldungen.size(), 1) << fall.Fall;
            // Only the beginning is compared, because the text after the network error prefix is
            // left open in the "dropped" row.
            EXPECT_TRUE(meldungen[0].startsWith(fall.Meldung))
                << fall.Fall << ": " << meldungen[0].toStdString();
        }
        if (fall.Meldung.isEmpty()) {
            ASSERT_EQ(mStarter->Starts.size(), 1u) << fall.Fall;
            const QFileInfo datei(mStarter->Starts[0].Datei);
            EXPECT_EQ(mStarter->Starts[0].Inhalt, installer) << fall.Fall;
            EXPECT_EQ(datei.fileName(), "install.exe");
            EXPECT_NE(QDir::cleanPath(datei.absolutePath()), QDir::cleanPath(QDir::tempPath()))
                << "not in the shared temporary folder";
            // In Qt's permission flags 0x0070 is the group and 0x0007 is everyone else. A folder
            // with mode 0700 has none of these bits, whereas 0755 would leave 0x0055 and fail.
            EXPECT_EQ(QFileInfo(datei.absolutePath()).permissions() & 0x0077, 0)
                << "a folder of the user's own";
            EXPECT_TRUE(mAnwendung.Beendet) << fall.Fall;
            QDir(datei.absolutePath()).removeRecursively();
        } else {
            EXPECT_TRUE(mStarter->Starts.empty()) << fall.Fall;
            EXPECT_FALSE(mAnwendung.Beendet) << fall.Fall;
            EXPECT_FALSE(mFenster->InstallButton()->Visible()) << "stays downloading";
            EXPECT_TRUE(mFenster->CancelButton()->Visible());
            EXPECT_EQ(Einstellung("LastUpdateVersion"), fall.Ausgeloescht ? "" : "2.0")
                << fall.Fall;
        }
        if (Fenster::IstOffen(mFenster)) mFenster->Schliessen();
        test::Abarbeiten();
    }
}

TEST_F(UpdateWindowTest, AnInstallerThatCannotBeWrittenIsNotStarted) {
    const QByteArray installer = "installer";
    mServer.Seite("/install", installer);
    // A file in place of the temporary folder: no folder can be made in it,
    // whatever the rights of the user running the test.
    QTemporaryFile keinOrdner;
    // The temporary file exists on disk only once it has been opened, and the name used below must
    // belong to a real file.
    ASSERT_TRUE(keinOrdner.open());
    const QByteArray temp = qgetenv("TMPDIR");
    // On Unix, Qt takes the temporary folder from TMPDIR, so the change has to come before the
    // installer is written.
    qputenv("TMPDIR", QFile::encodeName(keinOrdner.fileName()));
    Anbieten(installer);
    Installieren(*mDialoge);
    // Put back before the results are compared. A failed wait inside Installieren returns only
    // from that helper, so this point is reached then too. An unset variable was read as empty and
    // is therefore unset again.
    if (temp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", temp);
    EXPECT_EQ(mDialoge->Messages(),
              QStringList{"Failed to write the updater to disc. No update was installed. "});
    EXPECT_TRUE(mStarter->Starts.empty());
    EXPECT_EQ(Einstellung("LastUpdateVersion"), "");
}

TEST_F(UpdateWindowTest, TheDownloadFollowsFourRedirectsOnTheServerOnly) {
    const QByteArray installer = "installer";
    mServer.Seite("/ziel", installer);
    // Each entry in Orte is one redirect, starting from /install. The first row thus makes four
    // hops, /install to /u1, /u2, /u3 and /ziel, and succeeds; the second makes five and is
    // refused although its target exists.
    const struct {
        const char* Fall;
        std::vector<QByteArray> Orte;
        QString Meldung;
    } faelle[] = {
        {"four", {"/u1", "/u2", "u3", "/ziel"}, ""},
        {"five",
         {"/u1", "/u2", "/u3", "/u4", "/ziel"},
         kFehlschlag + "\r\n\r\nToo many redirects on download."},
        {"no location", {""}, kFehlschlag + "\r\n\r\nNo new location in redirect."},
        {"other host",
         {"https://localhost:" + QByteArray::number(mServer.Port()) + "/ziel"},
         kFehlschlag + "\r\n\r\n" + U::kFremdesZiel()},
    };
    for (const auto& fall : faelle) {
        QString von = QStringLiteral("/install");
        for (const QByteArray& ort : fall.Orte) {
            // An empty place stands for a 302 answer without a new location, and the chain ends
            // there.
            if (ort.isEmpty()) {
                HttpsTestserver::Antwort ohne;
                ohne.Status = 302;
                mServer.Setzen(von, ohne);
                break;
            }
            // All rows use the same server, so a row sets every step of its own chain anew instead
            // of relying on what an earlier one left.
            mServer.Umleitung(von, ort);
            // The next step is registered under the path the client will ask for. From /u2 the
            // relative place "u3" resolves to /u3, which then redirects to /ziel.
            von = QUrl(mServer.Adresse(von)).resolved(QUrl(QString::fromUtf8(ort))).path();
        }
        mStarter->Starts.clear();
        mAnwendung.Beendet = false;
        test::ScriptedDialogsInstaller dialoge;
        Anbieten(installer);
        Installieren(*dialoge);
        EXPECT_EQ(dialoge->Messages(),
                  fall.Meldung.isEmpty() ? QStringList() : QStringList{fall.Meldung})
            << fall.Fall;
        EXPECT_EQ(mStarter->Starts.size(), fall.Meldung.isEmpty() ? 1u : 0u) << fall.Fall;
        for (const auto& start : mStarter->Starts)
            QDir(QFileInfo(start.Datei).absolutePath()).removeRecursively();
        if (Fenster::IstOffen(mFenster)) mFenster->Schliessen();
        test::Abarbeiten();
    }
}

TEST_F(UpdateWindowTest, ProgressCancelDelayAndAFailedLaunch) {
    const QByteArray installer = "installer";
    mServer.Seite("/install", installer);
    UpdateWindow* fenster = Anbieten(installer);
    // Makes the recorded start report failure; the same number has to reappear in the message
    // below.
    mStarter->Code = 2;
    fenster->InstallButton()->Push();
    // No events have run since the push, so the window must have changed its buttons within the
    // click itself.
    EXPECT_FALSE(fenster->InstallButton()->Visible());
    EXPECT_FALSE(fenster->LaterButton()->Visible());
    EXPECT_FALSE(fenster->SkipButton()->Visible());
    EXPECT_TRUE(fenster->bar()->Visible());
    EXPECT_TRUE(fenster->CancelButton()->Visible());
    EXPECT_FALSE(fenster->CancelButton()->Enabled());
    EXPECT_EQ(fenster->EnableCancelButtonTimer()->Mode(), Zeitgeber::Modus::Einmal);
    EXPECT_EQ(fenster->EnableCancelButtonTimer()->Period(), 2000);

    // Feeds the progress straight to the socket object, independent of the real download: 512 of
    // 2048 bytes is 25 percent.
    fenster->sock()->ReceiveProgress(512, 2048);
    EXPECT_EQ(fenster->bar()->Value(), 25);

    ASSERT_TRUE(Abwarten([this] { return !mDialoge->Messages().isEmpty(); }));
    EXPECT_EQ(mDialoge->Messages(), QStringList{"Failed to launch the updater. Error 2"});
    EXPECT_FALSE(mAnwendung.Beendet) << "the program stays open";
    ASSERT_EQ(mStarter->Starts.size(), 1u);
    // The installer had been written before its launch failed, so its folder is still there to be
    // removed.
    QDir(QFileInfo(mStarter->Starts[0].Datei).absolutePath()).removeRecursively();

    // Runs the timer's action directly instead of waiting out the 2000 milliseconds.
    fenster->EnableCancelButtonTimer()->Action();
    EXPECT_TRUE(fenster->CancelButton()->Enabled());
    fenster->CancelButton()->Push();
    // Asked before any events are processed, because delivering them could delete the closed
    // window behind this plain pointer.
    EXPECT_TRUE(fenster->IstGeschlossen());
}

// Only Skip This Version keeps the next automatic check from offering the
// version again; every other way of closing the window does not.
TEST_F(UpdateWindowTest, OnlySkipThisVersionHoldsTheVersionBackFromTheAutomaticCheck) {
    const struct {
        const char* Fall;
        bool Angeboten;  // by the next automatic check
    } faelle[] = {
        {"close box", true},
        {"Remind Me Later", true},
        {"Skip This Version", false},
    };
    for (const auto& fall : faelle) {
        Einstellen(QStringLiteral("LastUpdateVersion"), QString());
        // A QPointer, since the events processed after closing may delete the window; it then
        // reads as null, which the check below accepts as closed.
        QPointer<UpdateWindow> fenster = Anbieten("installer");
        const QString wie = QString::fromUtf8(fall.Fall);
        // The name of the row selects the action as well as labelling failures. A name that
        // matches neither comparison ends up pressing Skip.
        if (wie == "close box")
            fenster->close();
        else if (wie == "Remind Me Later")
            fenster->LaterButton()->Push();
        else
            fenster->SkipButton()->Push();
        test::Abarbeiten();
        ASSERT_TRUE(fenster == nullptr || fenster->IstGeschlossen()) << fall.Fall;
        EXPECT_EQ(Einstellung("LastUpdateVersion"), fall.Angeboten ? "" : "2.0") << fall.Fall;

        // With name resolution off, the automatic check gets no feed of its own; the next line but
        // one supplies the feed by hand, so the result depends only on the recorded version.
        mNetz->Aufloesbar = false;
        U::CheckForUpdates(false);
        U::HandleAppcast(QString::fromUtf8(Feed(Eintrag("2.0"))));
        // The assignment happens inside the condition, and the open check comes before Visible
        // because after a skip there may be no open window to ask.
        EXPECT_EQ(Fenster::IstOffen(mFenster = UpdateWindow::Holen()) && mFenster->Visible(),
                  fall.Angeboten)
            << fall.Fall;
        if (Fenster::IstOffen(mFenster)) mFenster->Schliessen();
        test::Abarbeiten();
        mNetz->Aufloesbar = true;
    }
}

TEST_F(UpdateWindowTest, TheHelpMenuServiceChecksAndTheStartServiceRecordsTheLaunch) {
    // Undoes the start made in SetUp: with empty settings and a reset engine the service below
    // meets a first launch.
    mEinstellungen->Werte.clear();
    U::Zuruecksetzen();
    UpdateRegistrieren();
    ASSERT_TRUE(
        Fensterregister::DienstVorhanden(QString::fromUtf8(Fensterregister::kUpdaterInitialize)));
    ASSERT_TRUE(
        Fensterregister::DienstVorhanden(QString::fromUtf8(Fensterregister::kUpdateCheckNow)));
    Versionsangaben version;
    version.LongVersion = QStringLiteral("Merix Version 1.10 dev 0 build 189");
    // The two texts differ so that the test can tell which one is used: the running version has to
    // equal this short one.
    version.ShortVersion = QStringLiteral("1.10.0.189");
    mAnwendung.SetVersion(version);
    Fensterregister::DienstAusfuehren(QString::fromUtf8(Fensterregister::kUpdaterInitialize));
    EXPECT_EQ(U::FeedURL(), U::StandardFeedURL());
    EXPECT_TRUE(U::FeedURL().startsWith("https://"));
    EXPECT_EQ(U::AppName(), "Merix");
    EXPECT_EQ(U::RunningVersion(), "1.10.0.189");
    EXPECT_EQ(mEinstellungen->Werte.value(U::SettingsKey() + "/SecondLaunchFlag"), "true");
    EXPECT_TRUE(mNetz->Nachgeschlagen.isEmpty()) << "the first launch checks nothing";

    // Now the lookup fails, and a check asked for by the user must say so, with exactly one
    // message.
    mNetz->Aufloesbar = false;
    Fensterregister::DienstAusfuehren(QString::fromUtf8(Fensterregister::kUpdateCheckNow));
    EXPECT_EQ(mDialoge->Messages(), QStringList{"No Internet connection available."});
}

}  // namespace
}  // namespace merix
