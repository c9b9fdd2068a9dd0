/*
 * Plays the user on the bug report window and checks what reaches the server, the disk, the
 * dialogs and the log. The fixture replaces the modal display with a callback: a show function
 * brings up the window, the callback runs mSpiel on it and closes it if it is still open, and then
 * the show call returns. Steps on the window therefore go into mSpiel, set before the call, and
 * results are copied out to locals because the window is closed afterwards. Reports go to the test
 * server, since SetUp points the report host at it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QUrlQuery>

#include "platform/Absturzbericht.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Modalanzeige.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Textbereich.h"
#include "platform/gui/Textfeld.h"
#include "support/Berichtstexte.h"
#include "support/Fehlerbericht.h"
#include "support/LetzteAktion.h"
#include "support/Updatetestumgebung.h"
#include "support/gui/BugReporter.h"
#include "testkit/Mitschrift.h"

namespace merix {
namespace {

namespace F = Fehlerbericht;
using test::Abwarten;
using test::HttpsTestserver;
using test::Mitschrift;
using test::ScriptedDialogs;

constexpr char kPfad[] = "/Sombrel/bugreporter.php";

// The report window on a report server inside the test; each test plays the
// user on the window while it is shown.
class BugReporterTest : public test::Updatetestumgebung {
  protected:
    void SetUp() override {
        Updatetestumgebung::SetUp();
        mHost = F::Berichtshost();
        F::SetBerichtshost(QStringLiteral("127.0.0.1:") + QString::number(mServer.Port()));
        Modalanzeige::Installieren([this](Fenster& fenster) {
            auto* bericht = qobject_cast<BugReporter*>(&fenster);
            ASSERT_NE(bericht, nullptr);
            // Watches the window while mSpiel runs, because it may close there; after that bericht
            // must not be touched.
            QPointer<BugReporter> offen = bericht;
            ++mGezeigt;
            if (mSpiel) mSpiel(*bericht);
            if (Fenster::IstOffen(offen)) {
                // The fixture sets this flag but does not clear it, so a test that shows several
                // windows clears it itself.
                mBliebOffen = true;
                offen->Schliessen();
            }
        });
    }
    void TearDown() override {
        Modalanzeige::Installieren(nullptr);
        F::SetBerichtshost(mHost);
        LetzteAktionSetzen({});
        Updatetestumgebung::TearDown();
    }

    // Presses Send and waits until the upload has ended.
    static void Senden(BugReporter& fenster) {
        // An accepted report closes the window, so the wait must end when the window is gone as
        // well as when the upload ends.
        QPointer<BugReporter> offen = &fenster;
        fenster.SendButton()->Push();
        ASSERT_TRUE(Abwarten([&] { return !offen || !offen->Sendet(); }));
    }

    // The report as the server received it.
    static QString Empfangen(const HttpsTestserver& server) {
        // Another number of requests comes back as a text such as "<2 requests>", so the caller's
        // comparison fails and names the count.
        if (server.Anfragen().size() != 1)
            return QStringLiteral("<%1 requests>").arg(server.Anfragen().size());
        const QByteArray inhalt = server.Anfragen().front().Inhalt;
        // In form data "+" is a space, which QUrlQuery leaves as it is, so it is replaced before
        // decoding; a plus the user typed arrives as %2B and survives. "J%C3%B6rg+M" becomes "Jörg
        // M".
        QUrlQuery form(QString::fromLatin1(inhalt).replace(QLatin1Char('+'), QLatin1Char(' ')));
        EXPECT_EQ(form.queryItems().size(), 1);
        return form.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded);
    }

    QString mHost;
    std::function<void(BugReporter&)> mSpiel;
    int mGezeigt = 0;
    bool mBliebOffen = false;
};

TEST_F(BugReporterTest, SendsOnlyOnSendAndThanksOnlyForAnAcceptedReply) {
    struct Fall {
        const char* Name;
        HttpsTestserver::Antwort Antwort;
        bool Angenommen;
    };
    using Art = HttpsTestserver::Antwort::Art;
    // A report counts as accepted if the whole reply arrived and begins with OK, in any case. The
    // status does not matter, so 500 passes; a blank in front does not pass, nor does an OK whose
    // reply stalls or breaks off.
    const Fall faelle[] = {
        {"OK", {200, {}, "OK", Art::Ganz}, true},
        {"ok more", {200, {}, "ok more", Art::Ganz}, true},
        {"500 with OK", {500, {}, "OK", Art::Ganz}, true},
        {"blank before OK", {200, {}, " OK", Art::Ganz}, false},
        {"empty", {200, {}, "", Art::Ganz}, false},
        {"stalls past the time-out", {200, {}, "OK and more to come", Art::Stockt}, false},
        {"connection reset", {200, {}, "OK and more to come", Art::Bricht}, false},
    };
    HttpKlient::SetZeitlimit(1000);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        test::ScriptedDialogsInstaller dialoge;
        // A server of its own for each case, since Empfangen expects exactly one request.
        HttpsTestserver server;
        F::SetBerichtshost(QStringLiteral("127.0.0.1:") + QString::number(server.Port()));
        server.Setzen(QString::fromLatin1(kPfad), fall.Antwort);
        // The user declines the save that a failed upload offers.
        if (!fall.Angenommen) dialoge->QueueSaveFile({});
        mBliebOffen = false;
        std::vector<HttpsTestserver::Anfrage> vorher;
        mSpiel = [&](BugReporter& fenster) {
            // Lets a request sent on opening arrive, so that the empty list checked after the
            // window has closed means something.
            test::Abarbeiten();
            vorher = server.Anfragen();
            EXPECT_EQ(fenster.SendButton()->Caption(), F::kSend());
            fenster.iName()->SetText(QStringLiteral("Jörg Müller"));
            // The line feed typed here must arrive as "\r\n".
            fenster.iDescription()->SetText(QStringLiteral("Zeile eins\nZeile zwei: äöü"));
            Senden(fenster);
        };
        BugReporter::showBugReport({});

        EXPECT_TRUE(vorher.empty()) << "a request went out before Send";
        const QString text = Empfangen(server);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Name: Jörg Müller\r\nCompany: ")))
            << text.left(80).toStdString();
        EXPECT_TRUE(text.contains(
            QStringLiteral("\r\nDescription:\r\nZeile eins\r\nZeile zwei: äöü\r\n\r\nSteps:\r\n")));
        if (fall.Angenommen) {
            EXPECT_EQ(dialoge->Messages(), QStringList{F::kThankYou()});
            EXPECT_FALSE(mBliebOffen);
        } else {
            EXPECT_EQ(dialoge->Messages(), QStringList{F::kInternetTrouble()});
            EXPECT_EQ(dialoge->CallsOf(ScriptedDialogs::CallKind::SaveFile).size(), 1u);
            EXPECT_TRUE(mBliebOffen) << "the window closed over a report that went nowhere";
        }
    }
}

TEST_F(BugReporterTest, SavesWhenOfflineAndKeepsTheWindowWhenTheSaveFails) {
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("Report.txt"));
    mNetz->Aufloesbar = false;
    // The three pushes of the button use these answers in turn: no file, a path in a folder that
    // does not exist, and one that can be written. Only the last closes the window.
    mDialoge->QueueSaveFile({});  // cancelled
    mDialoge->QueueSaveFile(ordner.filePath(QStringLiteral("fehlt/Report.txt")));
    mDialoge->QueueSaveFile(datei);
    mSpiel = [&](BugReporter& fenster) {
        EXPECT_FALSE(fenster.HaveInternet());
        EXPECT_EQ(fenster.SendButton()->Caption(), F::kSave());
        fenster.iName()->SetText(QStringLiteral("Ä"));
        QPointer<BugReporter> offen = &fenster;
        fenster.SendButton()->Push();
        EXPECT_TRUE(Fenster::IstOffen(offen)) << "closed after a cancelled save dialog";
        fenster.SendButton()->Push();
        EXPECT_TRUE(Fenster::IstOffen(offen)) << "closed after a failed save";
        fenster.SendButton()->Push();
        EXPECT_FALSE(Fenster::IstOffen(offen));
    };
    BugReporter::showFeatureRequest({});

    EXPECT_TRUE(mServer.Anfragen().empty());
    // One lookup serves all three pushes, and it asks for the host without its port.
    EXPECT_EQ(mNetz->Nachgeschlagen, QStringList{QStringLiteral("127.0.0.1")});
    // The cancelled save shows no message, so the list starts with the failed one.
    EXPECT_EQ(mDialoge->Messages(),
              (QStringList{F::kFailedToCreateTextFile(), F::GespeichertMeldung(), F::kThankYou()}));
    const auto speichern = mDialoge->CallsOf(ScriptedDialogs::CallKind::SaveFile);
    ASSERT_EQ(speichern.size(), 3u);
    EXPECT_EQ(speichern.front().SuggestedName, QStringLiteral("Report.txt"));
    QFile gespeichert(datei);
    ASSERT_TRUE(gespeichert.open(QIODevice::ReadOnly));
    const QByteArray inhalt = gespeichert.readAll();
    // The file is UTF-8 without a byte order mark: Ä is the bytes C3 84, and the text begins at
    // once with Name.
    EXPECT_TRUE(inhalt.startsWith("Name: \xc3\x84\r\nCompany: ")) << inhalt.left(40).toStdString();
    EXPECT_TRUE(inhalt.contains("\r\nSteps:\r\nn/a\r\n"));
    EXPECT_TRUE(inhalt.endsWith("\r\n\r\n"));
}

TEST_F(BugReporterTest, AFaultShowsTheReportThenTheQuestion) {
    LetzteAktionSetzen(QStringLiteral("Fenster AngebotslistenfensterVorgaben aktiviert"));
    struct Fall {
        QuestionAnswer Antwort;
        bool Weiter;
    };
    // The first button quits and makes UnhandledException return false; the second continues and
    // makes it return true.
    for (const Fall& fall :
         {Fall{QuestionAnswer::Action, false}, Fall{QuestionAnswer::Alternate, true}}) {
        test::ScriptedDialogsInstaller dialoge;
        dialoge->QueueAnswer(fall.Antwort);
        mGezeigt = 0;
        QString reason;
        QString details;
        mSpiel = [&](BugReporter& fenster) {
            // A fault while the report is open: noted in it, no second window.
            EXPECT_TRUE(BugReporter::UnhandledException(QStringLiteral("std::logic_error"),
                                                        QStringLiteral("zweiter")));
            EXPECT_TRUE(dialoge->Calls().empty()) << "the question came before the report closed";
            // Read after the second fault, so that the details already hold the note about it.
            reason = fenster.Reason()->Text();
            details = fenster.iDetails()->Text();
            EXPECT_EQ(fenster.iClassification()->ListCount(), 11);
        };
        EXPECT_EQ(BugReporter::UnhandledException(QStringLiteral("std::out_of_range"),
                                                  QStringLiteral("M")),
                  fall.Weiter);
        EXPECT_EQ(mGezeigt, 1);
        EXPECT_EQ(reason, F::kReasonException() + QStringLiteral(" std::out_of_range"));
        EXPECT_TRUE(
            details.contains(QStringLiteral("\nException Type: std::out_of_range\nMessage: M\n")));
        EXPECT_TRUE(
            details.contains(QStringLiteral("Fenster AngebotslistenfensterVorgaben aktiviert\n")));
        EXPECT_TRUE(details.contains(
            QStringLiteral("Further error while reporting (1): std::logic_error: zweiter")));
        const auto fragen = dialoge->CallsOf(ScriptedDialogs::CallKind::Ask);
        ASSERT_EQ(fragen.size(), 1u);
        EXPECT_EQ(fragen.front().Message, F::kContinueQuestion());
        EXPECT_EQ(fragen.front().Buttons.value(0), F::kquitLabel());
        EXPECT_EQ(fragen.front().Buttons.value(1), F::kContinueLabel());
    }
}

// A crash report is offered at the next start only, whatever the user does
// with it: one declined is not offered again at every later start.
TEST_F(BugReporterTest, ACrashReportIsOfferedOnce) {
    QTemporaryDir ordner;
    const QString absturz = ordner.filePath(QStringLiteral("Absturzbericht.txt"));
    BugReporter::CheckForCrashes(absturz);
    EXPECT_EQ(mGezeigt, 0);

    mServer.Seite(QString::fromLatin1(kPfad), "OK");
    const struct {
        const char* Name;
        bool Senden;
    } faelle[] = {{"cancelled", false}, {"sent", true}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        QFile datei(absturz);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        // The first line names the signal and turns up after "Context: " in the details; the
        // frames follow after an empty line.
        datei.write("SIGSEGV (segmentation fault)\n\n./merix(+0x1234)\n");
        datei.close();
        mGezeigt = 0;
        mSpiel = [&fall](BugReporter& fenster) {
            EXPECT_EQ(fenster.Reason()->Text(), F::kReasonCrash());
            EXPECT_TRUE(fenster.iDetails()->Text().contains(
                QStringLiteral("Context: SIGSEGV (segmentation fault)\n")));
            if (fall.Senden)
                Senden(fenster);
            else
                fenster.CancelButton()->Push();
        };
        BugReporter::CheckForCrashes(absturz);
        EXPECT_EQ(mGezeigt, 1);
        EXPECT_FALSE(QFile::exists(absturz));

        // The next start, after a clean run.
        BugReporter::CheckForCrashes(absturz);
        EXPECT_EQ(mGezeigt, 1);
    }
    // Empfangen accepts one request only, so this also shows that the cancelled report sent
    // nothing.
    EXPECT_TRUE(Empfangen(mServer).contains(QStringLiteral("SIGSEGV (segmentation fault)")));
}

// The details name the user, the computer and its addresses: the user sees
// them and decides to send them; the log, which anyone may read along, gets
// nothing of them.
TEST_F(BugReporterTest, OpeningTheReportLogsNothingOfTheDetails) {
    QString details;
    mSpiel = [&](BugReporter& fenster) { details = fenster.iDetails()->Text(); };
    // Recording must begin before the windows open, as anything logged on opening would be missed
    // otherwise.
    Mitschrift mitschrift;
    BugReporter::showBugReport({});
    BugReporter::showFeatureRequest({});

    // Guards the loop below, which would pass without comparing anything if the details were
    // empty.
    ASSERT_TRUE(details.contains(QStringLiteral("Computer name: ")));
    // Each line is searched for on its own, so a single one in the log is found. Empty lines are
    // left out because every text contains the empty string.
    for (const QString& zeile : details.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        for (const QString& text : Mitschrift::Texte())
            EXPECT_FALSE(text.contains(zeile)) << zeile.toStdString();
}

// The comment box starts with the version in its first line, where the user
// reads it and types on, not adrift in the middle of the box.
TEST_F(BugReporterTest, TheVersionStandsInTheCommentBoxsFirstLine) {
    // Stays at -1 if no dark pixel is found, which fails the test as "no text drawn".
    int obersteZeile = -1;
    int hoehe = 0;
    mSpiel = [&](BugReporter& fenster) {
        auto* kommentar = fenster.findChild<Textfeld*>(QStringLiteral("iComment"));
        ASSERT_TRUE(kommentar);
        // The test has no application object to give the version.
        kommentar->SetText(QStringLiteral("Merix Version 1.10 dev 0 build 189"));
        const QImage bild = kommentar->grab().toImage();
        hoehe = bild.height();
        // The text is the darkest ink in the box; its frame is lighter.
        for (int y = 4; y < bild.height() - 4 && obersteZeile < 0; ++y)
            for (int x = 8; x < bild.width() - 8; ++x)
                if (qGray(bild.pixel(x, y)) < 100) {
                    // Setting this ends the outer loop as well, since its condition asks for a
                    // value below 0, so the topmost row is the one kept.
                    obersteZeile = y;
                    break;
                }
    };
    BugReporter::showBugReport({});
    // In a box more than 150 high, centred text would begin far below row 30, so the limit tells
    // the two positions apart.
    ASSERT_GT(hoehe, 150);
    ASSERT_GE(obersteZeile, 0) << "no text drawn";
    EXPECT_LT(obersteZeile, 30);
}

// A crash file far beyond any report the handlers write (damaged, or written
// by someone else) is offered with its tail only, and logged once: the start
// neither reads it whole nor spends seconds logging it.
TEST_F(BugReporterTest, AHugeCrashFileIsOfferedWithItsTailOnly) {
    QTemporaryDir ordner;
    const QString absturz = ordner.filePath(QStringLiteral("Absturzbericht.txt"));
    QFile datei(absturz);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("SIGSEGV (segmentation fault)\n\n");
    // One frame is 26 bytes, so 4096 of them are 106496, and 64 such blocks make about 6.8 million
    // bytes.
    const QByteArray rahmen = QByteArray("./merix(+0x1234) [0x5555]\n").repeated(4096);
    for (int i = 0; i < 64; ++i) datei.write(rahmen);
    datei.write("libc.so.6(__libc_start_main+0x85) [0x7f00]\n");
    datei.close();
    // With a smaller file the whole text might fit within the limits below, and they would prove
    // nothing about the tail.
    ASSERT_GT(datei.size(), 4 * Absturzbericht::kGroessterBericht);

    QString details;
    mSpiel = [&](BugReporter& fenster) { details = fenster.iDetails()->Text(); };
    Mitschrift mitschrift;
    BugReporter::CheckForCrashes(absturz);

    EXPECT_EQ(mGezeigt, 1);
    // The line feed in front shows that a frame within the tail stands complete on a line of its
    // own.
    EXPECT_TRUE(details.contains(QStringLiteral("\n./merix(+0x1234) [0x5555]\n")));
    EXPECT_TRUE(details.contains(QStringLiteral("__libc_start_main+0x85) [0x7f00]\n")));
    // Twice the limit leaves room for the other details beside the tail.
    EXPECT_LT(details.size(), 2 * Absturzbericht::kGroessterBericht);
    qsizetype geloggt = 0;
    // The last frame occurs once in the file, so counting it in the log tells how often the tail
    // was logged.
    int nennungen = 0;
    for (const QString& text : Mitschrift::Texte()) {
        geloggt += text.size();
        nennungen += int(text.count(QStringLiteral("__libc_start_main")));
    }
    EXPECT_EQ(nennungen, 1);
    EXPECT_LT(geloggt, 2 * Absturzbericht::kGroessterBericht);
}

// A name server that never answers: the window opens at once and stays
// usable, Send saves meanwhile, a late answer turns it into Send, and one
// that comes after the window has closed changes nothing.
TEST_F(BugReporterTest, TheWindowIsUsableWhileTheNameServerDoesNotAnswer) {
    // Keeps the lookup made on opening unanswered until Antworten is called.
    mNetz->Stumm = true;
    bool geantwortet = false;
    mSpiel = [&](BugReporter& fenster) {
        EXPECT_EQ(mNetz->Offen(), 1u);
        EXPECT_FALSE(fenster.HaveInternet());
        EXPECT_EQ(fenster.SendButton()->Caption(), F::kSave());
        // The window's events go on; nothing stands in for the answer.
        test::Abarbeiten();
        EXPECT_EQ(mNetz->Offen(), 1u);
        // The answer takes effect within this call, so HaveInternet and the caption can be read
        // straight after it.
        mNetz->Antworten();
        geantwortet = fenster.HaveInternet();
        EXPECT_EQ(fenster.SendButton()->Caption(), F::kSend());
    };
    BugReporter::showBugReport({});
    // Also fails if the window was never shown, since the expectations inside mSpiel would then
    // not have run.
    EXPECT_TRUE(geantwortet);

    // The first window was left open for the fixture to close, which set the flag.
    mBliebOffen = false;
    mSpiel = [&](BugReporter& fenster) {
        EXPECT_EQ(mNetz->Offen(), 1u);
        fenster.CancelButton()->Push();
    };
    BugReporter::showFeatureRequest({});
    test::Abarbeiten();
    EXPECT_FALSE(mBliebOffen);
    // The lookup outlives its window; answering it now must neither touch the closed window nor
    // show a message.
    mNetz->Antworten();
    EXPECT_EQ(mNetz->Offen(), 0u);
    EXPECT_TRUE(mDialoge->Messages().isEmpty());
}

}  // namespace
}  // namespace merix
