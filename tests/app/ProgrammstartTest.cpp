#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTest>
#include <functional>

#include "Programmstart.h"
#include "Shopdaten.h"
#include "Starttestumgebung.h"
#include "app/Einstellungseditor.h"
#include "app/Maintenance.h"
#include "app/Startscreen.h"
#include "controls/Schriftenmenue.h"
#include "documents/PDFfontModul.h"
#include "exchange/Datensicherung.h"
#include "exchange/gui/BackupRestoreDialog.h"
#include "platform/Einzelinstanz.h"
#include "platform/UrlOeffner.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fensterregister.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Modalanzeige.h"
#include "testkit/Ausgabe.h"

namespace merix {
namespace {

using test::Abarbeiten;
using test::ScriptedDialogs;

// Whole runs of the program through its real windows and the setup that the
// program's main uses; only the user is scripted.
class Programmstart : public test::Starttestumgebung {
  protected:
    void SetUp() override {
        Starttestumgebung::SetUp();
        merix::Programmstart::Einrichten();
        // The setup installs the dialogs of the real user; the script answers.
        Dialogs::Install(std::shared_ptr<Dialogs>(&Dialoge(), [](Dialogs*) {}));
    }
    void TearDown() override {
        UrlOeffner::Install(nullptr);
        Starttestumgebung::TearDown();
    }

    // A copy of the shop data set (the start-up maintenance writes to the
    // file) as the client's database; empty, with the reason, when there is
    // none.
    QString Shopmandant(QString& fehlt) {
        const QString shop = test::Shopdatei(&fehlt);
        if (shop.isEmpty()) return {};
        const QString datei = Datei("Shop.mxb");
        if (!QFile::copy(shop, datei)) {
            fehlt = QStringLiteral("the shop file could not be copied");
            ADD_FAILURE() << fehlt.toStdString();
            return {};
        }
        DateiSpeichern(datei);
        Prefs::PrefSetClient(-1);
        return datei;
    }

    static int Schemaversion() {
        return int(Merixmodul::Datenbank()
                       ->SelectValue(QStringLiteral(
                           "Select VorInhalt from Vorgabe where VorKennung='Datenbankversion'"))
                       .toInt());
    }
};

TEST_F(Programmstart, ANewUserCreatesAClientDatabaseAndTheNextStartOpensItWithoutAsking) {
    const QString firma = Datei("Firma");
    Dialoge().QueueOpenFile(QString());
    Dialoge().QueueSaveFile(firma);
    Starten();

    const auto gefragt = Dialoge().Calls();
    ASSERT_EQ(gefragt.size(), 2u);
    EXPECT_EQ(gefragt[0].Kind, ScriptedDialogs::CallKind::OpenFile);
    EXPECT_EQ(gefragt[0].Title, "Datenbank öffnen");
    ASSERT_EQ(gefragt[0].Types.size(), 1u);
    EXPECT_EQ(gefragt[0].Types[0].Name, "Merix-Datenbank");
    EXPECT_EQ(gefragt[1].Kind, ScriptedDialogs::CallKind::SaveFile);
    EXPECT_EQ(gefragt[1].Title, "Datenbank anlegen");

    // The main window with its menus, and the new database behind it.
    EXPECT_TRUE(mRahmen->isVisible());
    EXPECT_TRUE(mRahmen->isMaximized());
    EXPECT_FALSE(Fensterliste::Erstes<Startscreen>()) << "the start screen has closed";
    EXPECT_FALSE(MenuBar1::Instanz().Finden("EinstellungenFensterliste")->Visible());
    MenuBar1::Instanz().Vorbereiten();
    EXPECT_TRUE(MenuBar1::Instanz().Finden("Variablenformate")->Enabled());
    EXPECT_TRUE(MenuBar1::Instanz().Finden("DateiDatensicherung")->Enabled());
    // The text fields' work menus show the palette through the register.
    EXPECT_TRUE(Fensterregister::Vorhanden(QString::fromUtf8(Fensterregister::kVariablenPalette)));
    // The settings open modally on the number templates.
    Menueeintrag* einstellungen = MenuBar1::Instanz().Finden("DateiEinstellungen");
    ASSERT_TRUE(einstellungen);
    EXPECT_TRUE(einstellungen->Enabled());
    QString seite;
    Modalanzeige::Installieren([&](Fenster& fenster) {
        fenster.Oeffnen();
        if (auto* editor = qobject_cast<Einstellungseditor*>(&fenster))
            seite = editor->lbMainSelection->Cell(editor->lbMainSelection->ListIndex(), 0);
        fenster.Schliessen();
    });
    MenuBar1::Instanz().Ausfuehren(einstellungen);
    Abarbeiten();
    Modalanzeige::Installieren(nullptr);
    EXPECT_EQ(seite, "Nummernkreise");
    ASSERT_EQ(OffeneDatei(), firma + ".mxb");
    EXPECT_FALSE(QFileInfo::exists(firma)) << "only the file with the extension exists";
    EXPECT_EQ(Merixmodul::Datenbank()->TableNames().size(), 28);
    EXPECT_EQ(Schemaversion(), 16);
    EXPECT_EQ(mApp->Vollsteuersatz(), 19);
    EXPECT_EQ(mApp->ReduzierterSteuersatz(), 7);

    ASSERT_TRUE(mApp->Beenden());
    EXPECT_FALSE(Merixmodul::Datenbank());
    QLockFile frei(QDir(Einzelinstanz::Sperrordner()).filePath(App::kMutexName));
    EXPECT_TRUE(frei.tryLock(0)) << "the quit released the single-instance lock";
    frei.unlock();

    NeuerLauf();
    Starten();
    EXPECT_EQ(Dialoge().Calls().size(), 2u) << "the second start asked nothing";
    EXPECT_EQ(OffeneDatei(), firma + ".mxb");
    EXPECT_TRUE(mRahmen->isVisible());
    EXPECT_FALSE(MenuBar1::Instanz().Finden("EinstellungenFensterliste")->Visible());
}

// Enumerating the installed fonts costs as much as the rest of the start: the
// start only marks them, the font menu reads them.
TEST_F(Programmstart, TheHostFontsAreReadByTheFontMenuNotByTheStart) {
    Dialoge().QueueOpenFile(QString());
    Dialoge().QueueSaveFile(Datei("Firma"));
    Starten();
    ASSERT_TRUE(Merixmodul::Datenbank());
    // The start's own step runs once per process; run it here again.
    PDFfontModul::SchriftenmenueSetzen(nullptr);
    Fensterregister::DienstAusfuehren(QString::fromUtf8(Fensterregister::kSchriftenlisteEinlesen));
    EXPECT_TRUE(PDFfontModul::Vorgemerkt());
    const Menueeintrag* menue = PDFfontModul::Schriftenmenue();
    EXPECT_FALSE(PDFfontModul::Vorgemerkt());
    ASSERT_NE(menue, nullptr);
    EXPECT_GT(menue->Count(), 0);
    EXPECT_EQ(PDFfontModul::PSNameZuFamilie().Lookup("DejaVuSans-Bold"),
              QStringLiteral("DejaVu Sans"));
}

TEST_F(Programmstart, ASecondCopyEndsBeforeAnyWindowShowsAndLeavesTheFirstAlone) {
    // The first copy: it holds the lock and its client database is open.
    const QString datei = NeueDatenbank("Erste.mxb");
    DateiSpeichern(datei);
    Einzelinstanz erste(App::kMutexName);
    erste.Create();
    ASSERT_EQ(erste.Lasterror(), 0);

    Starten();
    EXPECT_TRUE(Dialoge().Calls().empty()) << "no message, no question";
    EXPECT_TRUE(mApp->Beendet());
    EXPECT_FALSE(mRahmen->isVisible());
    EXPECT_EQ(Fensterliste::Anzahl(), 0);
    EXPECT_FALSE(Merixmodul::Datenbank()) << "it opened no client database";

    QLockFile dritte(erste.Datei());
    EXPECT_FALSE(dritte.tryLock(0)) << "the first copy still holds its lock";
}

// A lock file that no running copy holds (empty, or with text that names no
// process) never stops the start; a lock that cannot be written at all ends
// the start with a message that names it.
TEST_F(Programmstart, ALeftBehindLockFileIsTakenOverAndAnUnwritableOneIsNamed) {
    const QString datei = NeueDatenbank("Firma.mxb");
    DateiSpeichern(datei);
    const QString sperre = QDir(Einzelinstanz::Sperrordner()).filePath(App::kMutexName);
    struct Fall {
        const char* name;
        std::function<void()> anlegen;
        bool startet;
    };
    const auto mitInhalt = [sperre](const QByteArray& inhalt) {
        return [sperre, inhalt] {
            QFile f(sperre);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(inhalt);
        };
    };
    const Fall faelle[] = {
        {"empty", mitInhalt({}), true},
        {"no process", mitInhalt("kein Prozess\n\n"), true},
        {"a folder in the way", [sperre] { ASSERT_TRUE(QDir().mkpath(sperre)); }, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fall.anlegen();
        Dialoge() = ScriptedDialogs();
        Starten();
        if (fall.startet) {
            EXPECT_TRUE(Dialoge().Calls().empty());
            EXPECT_EQ(OffeneDatei(), datei);
            EXPECT_TRUE(mRahmen->isVisible());
            ASSERT_TRUE(mApp->Beenden());
            EXPECT_FALSE(QFileInfo::exists(sperre)) << "the quit released the lock";
        } else {
            EXPECT_TRUE(mApp->Beendet());
            EXPECT_FALSE(Merixmodul::Datenbank());
            ASSERT_EQ(Dialoge().Messages().size(), 1);
            EXPECT_EQ(Dialoge().Messages().first(),
                      App::kSperreNichtSchreibbar.arg(QDir::toNativeSeparators(sperre)));
            QDir(sperre).removeRecursively();
        }
        NeuerLauf();
    }
}

// The built program itself, started while this test holds the lock: it must
// end by itself, at once and successfully.
TEST_F(Programmstart, TheProgramStartedWhileAnotherCopyRunsEndsAtOnce) {
    const QString programm =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../src/merix"));
    if (!QFileInfo::exists(programm)) GTEST_SKIP() << "the program is not built beside the tests";
    Einzelinstanz erste(App::kMutexName);
    erste.Create();
    ASSERT_EQ(erste.Lasterror(), 0);

    QProcess zweite;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    umgebung.insert(QStringLiteral("HOME"), mHome.path());
    umgebung.insert(QStringLiteral("XDG_RUNTIME_DIR"), mLaufzeit.path());
    zweite.setProcessEnvironment(umgebung);
    zweite.start(programm, {});
    ASSERT_TRUE(zweite.waitForFinished(20000)) << "the second copy kept running";
    EXPECT_EQ(zweite.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(zweite.exitCode(), 0);
    QLockFile dritte(erste.Datei());
    EXPECT_FALSE(dritte.tryLock(0));
}

// The "Listen" menu on the shop's twenty years: each list window opens from
// its item, and the windows open at the quit open again at the next start.
TEST_F(Programmstart, TheListWindowsOpenFromTheMenuAndReopenAtTheNextStart) {
    QString fehlt;
    const QString datei = Shopmandant(fehlt);
    if (datei.isEmpty()) GTEST_SKIP() << fehlt.toStdString();
    const struct {
        const char* Item;
        QPointer<Fenster> App::*Eigenschaft;
        const char* Titel;
    } listen[] = {
        {"ListenAngebote", &App::Angebotsliste, "Angebotsliste"},
        {"ListenAuftraege", &App::AktAuftragsliste, "Auftragsliste"},
        {"ListenRechnungen", &App::Rechnungsliste, "Rechnungsliste"},
        {"ListenAdressen", &App::Kundenliste, "Kundenliste"},
    };

    Starten();
    ASSERT_EQ(OffeneDatei(), datei);
    MenuBar1& leiste = MenuBar1::Instanz();
    leiste.Vorbereiten();
    for (const auto& liste : listen) {
        SCOPED_TRACE(liste.Item);
        Menueeintrag* eintrag = leiste.Finden(QString::fromUtf8(liste.Item));
        ASSERT_TRUE(eintrag);
        EXPECT_TRUE(eintrag->Enabled());
        leiste.Ausfuehren(eintrag);
        Abarbeiten();
        Fenster* fenster = (*mApp).*liste.Eigenschaft;
        ASSERT_TRUE(Fenster::IstOffen(fenster));
        EXPECT_EQ(fenster->Title(), QString::fromUtf8(liste.Titel));
        // A second choice brings the same window to the front.
        leiste.Ausfuehren(eintrag);
        Abarbeiten();
        EXPECT_EQ((*mApp).*liste.Eigenschaft, fenster);
    }
    while (!qApp->findChildren<Maintenance*>().isEmpty()) Abarbeiten();
    ASSERT_TRUE(mApp->Beenden());

    NeuerLauf();
    Starten();
    for (const auto& liste : listen) {
        SCOPED_TRACE(liste.Item);
        const Fenster* fenster = (*mApp).*liste.Eigenschaft;
        ASSERT_TRUE(Fenster::IstOffen(fenster));
        EXPECT_EQ(fenster->Title(), QString::fromUtf8(liste.Titel));
    }
    while (!qApp->findChildren<Maintenance*>().isEmpty()) Abarbeiten();
    ASSERT_TRUE(mApp->Beenden());
}

// A restore opens the client anew as a client switch does: the windows of
// before are gone, and an older backup's schema is raised on the way.
TEST_F(Programmstart, ARestoredOlderBackupOpensAnewAtTheCurrentVersion) {
    const QString firma = NeueDatenbank("Firma.mxb");
    DateiSpeichern(firma);
    Starten();
    ASSERT_EQ(OffeneDatei(), firma);
    SQLiteDatabase& db = *Merixmodul::Datenbank();
    // The client as a version-15 program kept it: no customer groups yet.
    for (const char* sql :
         {"Insert into Kunden (KnNummer, KnFirma) values ('1001', 'Alt')",
          "Drop Table KundengruppenKunde", "Drop Table Kundengruppe",
          "Update Vorgabe set VorInhalt='15' where VorKennung='Datenbankversion'"})
        ASSERT_TRUE(db.SQLExecute(sql)) << sql;
    ASSERT_TRUE(db.Commit());
    ASSERT_TRUE(Datensicherung::DateiSchreiben(Datei("v15")));
    ASSERT_TRUE(db.SQLExecute("Update Kunden set KnFirma='Neu'"));
    ASSERT_TRUE(db.Commit());

    MenuBar1& leiste = MenuBar1::Instanz();
    leiste.Vorbereiten();
    leiste.Ausfuehren(leiste.Finden(QStringLiteral("DateiDatensicherung")));
    Abarbeiten();
    QPointer<BackupRestoreDialog> dialog = Fensterliste::Erstes<BackupRestoreDialog>();
    ASSERT_TRUE(dialog);
    Dialoge().QueueOpenFile(Datei("v15"));
    Dialoge().QueueAnswer(QuestionAnswer::Action);
    dialog->pbRestore->Push();
    // The restore runs on a thread of its own; the client's reopening closes
    // the dialog.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Fenster::IstOffen(dialog); }, 60000))
        << "the client's windows closed with it";
    Abarbeiten();
    ASSERT_EQ(OffeneDatei(), firma);
    SQLiteDatabase& neu = *Merixmodul::Datenbank();
    EXPECT_EQ(neu.SelectValue("Select KnFirma from Kunden").toString(), "Alt");
    EXPECT_EQ(neu.SelectValue("Select VorInhalt from Vorgabe where VorKennung='Datenbankversion'")
                  .toString(),
              "16");
    EXPECT_TRUE(neu.TableNames().contains("KundengruppenKunde"));
    ASSERT_FALSE(Dialoge().Messages().isEmpty());
    EXPECT_TRUE(Dialoge().Messages().constLast().contains("wurde wiederhergestellt"));
    while (!qApp->findChildren<Maintenance*>().isEmpty()) Abarbeiten();
    ASSERT_TRUE(mApp->Beenden());
}

}  // namespace
}  // namespace merix
