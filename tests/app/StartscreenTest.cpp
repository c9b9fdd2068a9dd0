#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <functional>
#include <stdexcept>

#include "Starttestumgebung.h"
#include "app/Hintergrundpruefung.h"
#include "app/Maintenance.h"
#include "app/Merixanwendung.h"
#include "app/Startbildschirm.h"
#include "app/Startscreen.h"
#include "app/StartscreencloserTimer.h"
#include "controls/Mandantenmenuepunkt.h"
#include "database/Anwendungswerte.h"
#include "database/Mandantendateipruefung.h"
#include "platform/Dateisperre.h"
#include "platform/gui/Fensterregister.h"
#include "platform/gui/Modalanzeige.h"
#include "platform/gui/WidgetDialogs.h"
#include "records/Formatverzeichnis.h"
#include "support/gui/BugReporter.h"
#include "testkit/Ausgabe.h"
#include "testkit/Dateigrenze.h"
#include "testkit/FehlerVfs.h"
#include "testkit/ModaleSchritte.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using test::Abarbeiten;
using test::ScriptedDialogs;
using Art = ScriptedDialogs::CallKind;

// Stands in for the windows of other parts: titled with its class.
class Stellvertreter : public Fenster {
    Q_OBJECT

  public:
    explicit Stellvertreter(const QString& klasse) : Fenster(Rahmenart::Dokument, klasse) {}
};

std::vector<Art> Arten(const ScriptedDialogs& dialoge) {
    std::vector<Art> arten;
    for (const auto& aufruf : dialoge.Calls()) arten.push_back(aufruf.Kind);
    return arten;
}

class StartscreenTest : public test::Starttestumgebung {
  protected:
    void TearDown() override {
        Merixmodul::EinheitenlisteInstallieren(nullptr);
        App::FehlerbehandlungInstallieren(nullptr);
        for (const char* dienst :
             {Fensterregister::kUpdaterInitialize, Fensterregister::kBugReporterInit,
              Fensterregister::kSchriftenlisteEinlesen})
            Fensterregister::DienstRegistrieren(QString::fromUtf8(dienst), {});
        for (const QString& klasse : mRegistriert) Fensterregister::Registrieren(klasse, {});
        Starttestumgebung::TearDown();
    }

    // Every list window that the start may reopen, as a stand-in; the made
    // ones are listed by class.
    void ListenfensterRegistrieren() {
        for (const char* klasse :
             {Fensterregister::kArtikelListenfenster, Fensterregister::kAngebotslistenfenster,
              Fensterregister::kAktAuftragslistenfenster, Fensterregister::kKundenlistenfenster,
              Fensterregister::kRechnungslistenfenster}) {
            const QString name = QString::fromUtf8(klasse);
            mRegistriert << name;
            Fensterregister::Registrieren(name, [this, name](const QString& argument) {
                mErzeugt << name + QLatin1Char('/') + argument;
                return new Stellvertreter(name);
            });
        }
    }

    QStringList mRegistriert;
    QStringList mErzeugt;
};

TEST_F(StartscreenTest, TheWindowHasItsDesignSizeAndControls) {
    auto* fenster = new Startscreen;
    EXPECT_EQ(fenster->Title(), "Merix");
    EXPECT_TRUE(fenster->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(fenster->Art(), Fenster::Rahmenart::Startbildschirm);
    EXPECT_EQ(fenster->size(), QSize(440, 280));
    EXPECT_EQ(fenster->minimumSize(), QSize(440, 280));

    ASSERT_TRUE(fenster->caLogo(1));
    EXPECT_FALSE(fenster->caLogo(0));
    EXPECT_EQ(fenster->caLogo(1)->geometry(), QRect(20, 14, 400, 118));
    EXPECT_EQ(fenster->caLogo(1)->focusPolicy(), Qt::NoFocus);
    const auto* logo = qobject_cast<QLabel*>(fenster->caLogo(1));
    ASSERT_TRUE(logo);
    EXPECT_FALSE(logo->pixmap().isNull()) << "the logo picture is found";
    EXPECT_EQ(fenster->stAktion()->geometry(), QRect(20, 226, 400, 20));
    EXPECT_EQ(fenster->stAktion()->text(), "");
    EXPECT_TRUE(fenster->stAktion()->font().bold());
    EXPECT_EQ(fenster->stAktion()->alignment(), Qt::AlignCenter);
    EXPECT_EQ(fenster->pbStatus()->geometry(), QRect(20, 250, 400, 20));
    EXPECT_EQ(fenster->pbStatus()->value(), 0);
    EXPECT_EQ(fenster->pbStatus()->maximum(), 100);
    EXPECT_EQ(fenster->StaticText3()->geometry(), QRect(20, 144, 400, 70));
    EXPECT_TRUE(fenster->StaticText3()->text().startsWith("Einzelplatzversion\r\n\r\n"));
    EXPECT_FALSE(fenster->StaticText3()->font().bold());

    // From top to bottom: logo, edition text, status line, progress bar; the
    // controls in their order of creation.
    const QList<QWidget*> kinder = fenster->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(kinder.size(), 4);
    EXPECT_EQ(kinder[0], fenster->caLogo(1));
    EXPECT_EQ(kinder[1], fenster->stAktion());
    EXPECT_EQ(kinder[2], fenster->pbStatus());
    EXPECT_EQ(kinder[3], fenster->StaticText3());
    fenster->Schliessen();
}

TEST_F(StartscreenTest, TheCloserClosesEveryFinishedStartScreenAndThenStops) {
    auto& timer = Merixmodul::StartscreenSchliessen();
    EXPECT_EQ(&Merixmodul::StartscreenSchliessen(), &timer) << "one timer for the whole run";
    timer.Initialisierung();
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 1000);
    EXPECT_FALSE(timer.isSingleShot());

    auto* anderes = Fenster::Neu<Stellvertreter>(QStringLiteral("Angebote"));
    timer.Event_Action();
    EXPECT_TRUE(timer.isActive()) << "nothing to close: it looks again later";
    EXPECT_TRUE(Fenster::IstOffen(anderes));

    auto* erster = new Startscreen;
    auto* zweiter = new Startscreen;
    anderes->Show();  // the start screens need not be in front
    timer.Event_Action();
    EXPECT_TRUE(erster->IstGeschlossen());
    EXPECT_TRUE(zweiter->IstGeschlossen());
    EXPECT_TRUE(Fenster::IstOffen(anderes));
    EXPECT_FALSE(timer.isActive());

    timer.Initialisierung();
    EXPECT_TRUE(timer.isActive()) << "arming switches it on again";
    timer.stop();
}

TEST_F(StartscreenTest, AStartScreenWhoseOpeningStillRunsIsNotClosedUnderIt) {
    const QString datei = NeueDatenbank("Firma.mxb");
    DateiSpeichern(datei);
    bool offenGeblieben = false;
    // A tick in the middle of the opening, as one of its pauses may bring.
    Merixmodul::EinheitenlisteInstallieren([&] {
        Merixmodul::StartscreenSchliessen().Event_Action();
        offenGeblieben = Fenster::IstOffen(Fensterliste::Erstes<Startscreen>());
        return nullptr;
    });
    Starten();
    EXPECT_TRUE(offenGeblieben);
    EXPECT_EQ(OffeneDatei(), datei) << "the opening ran to its end";
    Merixmodul::StartscreenSchliessen().stop();
}

TEST_F(StartscreenTest, TheOpeningReportsItsStepsInTheModalStartScreen) {
    const QString datei = NeueDatenbank("Firma.mxb");
    DateiSpeichern(datei);
    QStringList schritte;
    bool modal = true;
    bool menuepunktNochSichtbar = true;
    Modalanzeige::Installieren([&](Fenster& fenster) {
        auto* start = qobject_cast<Startscreen*>(&fenster);
        ASSERT_TRUE(start);
        QObject::connect(start->pbStatus(), &QProgressBar::valueChanged, [&, start](int wert) {
            schritte << QStringLiteral("%1 %2").arg(wert).arg(start->stAktion()->text());
            modal = modal && start->isVisible() && start->isModal();
            menuepunktNochSichtbar =
                menuepunktNochSichtbar &&
                MenuBar1::Instanz().Finden("EinstellungenFensterliste")->Visible();
        });
        fenster.Show();
    });
    Starten();
    // A file that this program never closed is checked before anything is
    // written to it.
    EXPECT_EQ(schritte, (QStringList{
                            "10 Datenbank öffnen...",
                            "15 Datenbank prüfen...",
                            "16 Datenbank für die Listen vorbereiten...",
                            "17 Datenbank für die Listen vorbereiten...",
                            "18 Datenbank für die Listen vorbereiten...",
                            "19 Datenbank für die Listen vorbereiten...",
                            "20 Einheiten initialisieren...",
                            "30 Schriftenliste einlesen...",
                            "40 Formate initialisieren...",
                            "50 Maschinenliste initialisieren...",
                            "60 Statistikgruppen initialisieren...",
                            "70 Steuersätze initialisieren...",
                            "80 Letzte Fensterkonstellation wieder herstellen...",
                            "90 Letzte Fensterkonstellation wieder herstellen...",
                        }));
    EXPECT_TRUE(modal) << "the steps show in the visible, modal start screen";
    EXPECT_TRUE(menuepunktNochSichtbar) << "the window list item is hidden after the start screen";
    EXPECT_FALSE(MenuBar1::Instanz().Finden("EinstellungenFensterliste")->Visible());
    EXPECT_FALSE(Fensterliste::Erstes<Startscreen>());
    EXPECT_FALSE(mApp->Event_CancelClose()) << "the application never refuses to quit";
}

// Which file the client's database comes from: the stored one, one chosen in
// the open dialog, or a new one made where the save dialog says.
TEST_F(StartscreenTest, TheClientDatabaseIsTheStoredFileOrOneTheUserChoosesOrANewOne) {
    struct Fall {
        const char* Name;
        const char* Gespeichert;             // file name stored for the client; "" for none
        std::vector<const char*> Oeffnen;    // answers of the open dialog; "" cancels
        std::vector<const char*> Speichern;  // answers of the save dialog
        const char* Geoeffnet;               // the file in use afterwards; "" when the program quit
        std::vector<Art> Gefragt;
    };
    const Fall faelle[] = {
        {"stored and usable", "Firma.mxb", {}, {}, "Firma.mxb", {}},
        {"stored file gone", "Weg.mxb", {"Firma.mxb"}, {}, "Firma.mxb", {Art::OpenFile}},
        {"stored file of another type",
         "Firma.db",
         {""},
         {"Neu.mxb"},
         "Neu.mxb",
         {Art::OpenFile, Art::SaveFile}},
        // A chosen file that cannot be opened is named, and the user chooses
        // again.
        {"chosen file missing",
         "",
         {"Fehlt.mxb", ""},
         {"Firma2.MXB"},
         "Firma2.MXB",
         {Art::OpenFile, Art::MsgBox, Art::OpenFile, Art::SaveFile}},
        {"chosen folder",
         "",
         {"Ordner.mxb", "Firma.mxb"},
         {},
         "Firma.mxb",
         {Art::OpenFile, Art::MsgBox, Art::OpenFile}},
        {"chosen file of another type",
         "",
         {"Firma.db", "Firma.mxb"},
         {},
         "Firma.mxb",
         {Art::OpenFile, Art::MsgBox, Art::OpenFile}},
        {"new name without extension",
         "",
         {""},
         {"Neu"},
         "Neu.mxb",
         {Art::OpenFile, Art::SaveFile}},
        {"new name with another extension",
         "",
         {""},
         {"Neu.db"},
         "Neu.db.mxb",
         {Art::OpenFile, Art::SaveFile}},
        // Completing the name must not replace a client database that nobody
        // agreed to replace.
        {"new name whose completed form is taken",
         "",
         {""},
         {"Voll"},
         "Voll",
         {Art::OpenFile, Art::SaveFile}},
        {"new name of an existing client database",
         "",
         {""},
         {"Voll.mxb"},
         "Voll.mxb",
         {Art::OpenFile, Art::SaveFile}},
        {"both dialogs cancelled", "", {""}, {""}, "", {Art::OpenFile, Art::SaveFile}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        NeueDatenbank("Firma.mxb");
        QFile::copy(Datei("Firma.mxb"), Datei("Firma.db"));
        QDir().mkpath(Datei("Ordner.mxb"));
        // A full database that the save dialog's choice replaces.
        ImMandanten(NeueDatenbank("Voll.mxb"), [] {
            Merixmodul::Datenbank()->SQLExecute("Insert into Angebote(AngID) values(1)");
        });
        if (*fall.Gespeichert) DateiSpeichern(Datei(QString::fromUtf8(fall.Gespeichert)));
        for (const char* datei : fall.Oeffnen)
            Dialoge().QueueOpenFile(*datei ? Datei(QString::fromUtf8(datei)) : QString());
        for (const char* datei : fall.Speichern)
            Dialoge().QueueSaveFile(*datei ? Datei(QString::fromUtf8(datei)) : QString());

        Starten();
        EXPECT_EQ(Arten(Dialoge()), fall.Gefragt);
        for (const QString& meldung : Dialoge().Messages())
            EXPECT_TRUE(meldung.contains("ist keine MERIX Datenbank")) << meldung.toStdString();
        EXPECT_FALSE(Fensterliste::Erstes<Startscreen>());
        if (*fall.Geoeffnet) {
            const QString erwartet = Datei(QString::fromUtf8(fall.Geoeffnet));
            EXPECT_EQ(OffeneDatei(), erwartet);
            EXPECT_EQ(Prefs::PrefGetFolderItem("MerixDatenbankDatei", "", false, false), erwartet)
                << "the next start opens it";
            EXPECT_EQ(Merixmodul::Datenbank()->SelectValue("Select count(*) from Angebote").toInt(),
                      0);
            EXPECT_FALSE(mApp->Beendet());
        } else {
            EXPECT_FALSE(Merixmodul::Datenbank());
            EXPECT_TRUE(mApp->Beendet()) << "without a database the program quits";
            EXPECT_TRUE(MenuBar1::Instanz().Finden("EinstellungenFensterliste")->Visible())
                << "nothing further of the start ran";
        }

        NeuerBenutzer();
    }
}

// The first start finds no database: the open dialog the user sees says what
// to choose and names its buttons, and so does the save dialog after it.
TEST_F(StartscreenTest, TheFirstStartsDialogsSayWhatToChoose) {
    const auto gezeigt = [](const QString& titel, const QString& hinweis, const QString& aktion) {
        return [=](QWidget* modal) {
            const DialogCaptions texte = test::GezeigteTexte(modal);
            EXPECT_EQ(texte.Title, titel);
            EXPECT_EQ(texte.Prompt, hinweis);
            EXPECT_EQ(texte.ActionButton, aktion);
            EXPECT_EQ(texte.CancelButton, "Abbrechen");
            static_cast<QDialog*>(modal)->reject();
        };
    };
    mDialoge.reset();
    Dialogs::Install(std::make_shared<WidgetDialogs>());
    {
        test::ModaleSchritte schritte(
            {gezeigt("Datenbank öffnen", "Bitte wählen Sie eine MERIX Datenbankdatei aus",
                     "Auswählen"),
             gezeigt("Datenbank anlegen", "Wählen Sie den Speicherort für die Datenbank-Datei.",
                     "Anlegen")},
            [](QWidget* modal) { return qobject_cast<QFileDialog*>(modal) != nullptr; });
        Starten();
    }
    mDialoge = std::make_unique<test::ScriptedDialogsInstaller>();
    EXPECT_TRUE(mApp->Beendet()) << "both dialogs cancelled";
}

TEST_F(StartscreenTest, AFolderNamedMerixDatenBesideTheProgramIsNoDatabase) {
    const QString vorher = QDir::currentPath();
    ASSERT_TRUE(QDir(mHome.path()).mkdir("MerixDaten"));
    QDir::setCurrent(mHome.path());
    Dialoge().QueueOpenFile(QString());
    Dialoge().QueueSaveFile(Datei("Firma.mxb"));
    Starten();
    QDir::setCurrent(vorher);
    EXPECT_EQ(Arten(Dialoge()), (std::vector<Art>{Art::OpenFile, Art::SaveFile}));
    EXPECT_EQ(OffeneDatei(), Datei("Firma.mxb"));
}

// A file with the client database's extension that holds no client database
// is named to the user, who may choose another; the file stays as it was.
TEST_F(StartscreenTest, AFileThatIsNoClientDatabaseIsNamedAndAnotherCanBeChosen) {
    struct Fall {
        const char* Name;
        std::function<void(const QString&)> Anlegen;
    };
    const Fall faelle[] = {
        {"a text file",
         [](const QString& datei) {
             QFile f(datei);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("Kunde;Ort\nMüller;Bonn\n");
         }},
        {"another program's database",
         [](const QString& datei) {
             SQLiteDatabase fremd(datei);
             ASSERT_TRUE(fremd.CreateDatabaseFile());
             fremd.SQLExecute("Create Table Notizen(Text Text)");
             fremd.Commit();
         }},
    };
    for (const Fall& fall : faelle) {
        for (const bool gespeichert : {true, false}) {
            SCOPED_TRACE(std::string(fall.Name) + (gespeichert ? ", stored" : ", chosen"));
            const QString falsch = Datei("Falsch.mxb");
            QFile::remove(falsch);
            fall.Anlegen(falsch);
            const QByteArray inhalt = [&] {
                QFile f(falsch);
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            }();
            const QString richtig = NeueDatenbank("Richtig.mxb");
            if (gespeichert)
                DateiSpeichern(falsch);
            else
                Dialoge().QueueOpenFile(falsch);
            Dialoge().QueueOpenFile(richtig);

            Starten();
            const QStringList meldungen = Dialoge().Messages();
            ASSERT_EQ(meldungen.size(), 1);
            EXPECT_TRUE(meldungen[0].contains("Falsch.mxb")) << meldungen[0].toStdString();
            EXPECT_TRUE(meldungen[0].contains("keine MERIX Datenbank"));
            EXPECT_EQ(OffeneDatei(), richtig);
            EXPECT_EQ(Prefs::PrefGetFolderItem("MerixDatenbankDatei", "", false, false), richtig);
            QFile f(falsch);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), inhalt) << "the file that is no database was not changed";

            NeuerBenutzer();
        }
    }
}

TEST_F(StartscreenTest, TheBaseDataOfTheClientAreLoaded) {
    const QString datei = NeueDatenbank("Firma.mxb");
    ImMandanten(datei, [] {
        Prefs::PrefSetDouble("ReduzierterSteuersatz", true, false, 7.7);
        Prefs::PrefSetString("Waehrungsformat", true, false, "###0.00 EUR");
        Prefs::PrefSetBoolean("Kundenlistewargeoeffnet", true, true, true);
        Prefs::PrefSetBoolean("Artikellistewargeoeffnet", true, true, true);
        Prefs::PrefSetBoolean("Rechnungslistewargeoeffnet", true, true, true);
        Merixmodul::Datenbank()->SQLExecute(
            "Insert into Formate(ForID,ForName,ForBreite,ForHoehe) values(1,'DIN A4',210,297)");
        Merixmodul::Datenbank()->Commit();
    });
    DateiSpeichern(datei);
    ListenfensterRegistrieren();
    int einheitenlisten = 0;
    Merixmodul::EinheitenlisteInstallieren([&] {
        ++einheitenlisten;
        return nullptr;
    });
    int schriften = 0;
    Fensterregister::DienstRegistrieren(Fensterregister::kSchriftenlisteEinlesen,
                                        [&] { ++schriften; });

    Starten();
    EXPECT_EQ(mApp->Vollsteuersatz(), 19);
    EXPECT_EQ(mApp->ReduzierterSteuersatz(), 7.7);
    EXPECT_EQ(Merixmodul::Waehrungsformat(), "###0.00 EUR");
    EXPECT_EQ(Merixmodul::Bruchwaehrung(), "-###,###,###,##0.00##\\ \\€");
    EXPECT_TRUE(Merixmodul::Formatverzeichnis().HasKey("din a4"));
    EXPECT_EQ(einheitenlisten, 1);
    EXPECT_LE(schriften, 1);
    // In the order article, offer, order, customer, invoice list.
    EXPECT_EQ(mErzeugt, (QStringList{"ArtikelListenfenster/",
                                     "Kundenlistenfenster/KundenlistenfensterVorgaben",
                                     "Rechnungslistenfenster/RechnungslistenfensterVorgaben"}));
    EXPECT_TRUE(Fenster::IstOffen(mApp->Artikelliste));
    EXPECT_TRUE(Fenster::IstOffen(mApp->Kundenliste));
    EXPECT_TRUE(Fenster::IstOffen(mApp->Rechnungsliste));
    EXPECT_FALSE(mApp->Angebotsliste);

    // The next opening makes a fresh unit list, but reads the fonts no more.
    const int schriftenVorher = schriften;
    ASSERT_TRUE(mApp->Beenden());
    NeuerLauf();
    Starten();
    EXPECT_EQ(einheitenlisten, 2);
    EXPECT_EQ(schriften, schriftenVorher);
}

TEST_F(StartscreenTest, AClientSwitchOpensTheOtherClientAndItsWindowsButStartsNothingTwice) {
    const QString erste = NeueDatenbank("Erste.mxb");
    const QString zweite = NeueDatenbank("Zweite.mxb");
    DateiSpeichern(erste, 0);
    DateiSpeichern(zweite, 1);
    ListenfensterRegistrieren();
    int aktualisierungen = 0;
    Fensterregister::DienstRegistrieren(Fensterregister::kUpdaterInitialize,
                                        [&] { ++aktualisierungen; });
    Starten();
    ASSERT_EQ(OffeneDatei(), erste);
    Einzelinstanz* sperre = mApp->MyMutex.get();
    mApp->ListenAngebote_Action();
    ASSERT_TRUE(Fenster::IstOffen(mApp->Angebotsliste));

    MandantWaehlen(1);
    EXPECT_EQ(OffeneDatei(), zweite);
    EXPECT_EQ(Prefs::AktuellerMandantenIndex(), 1);
    EXPECT_FALSE(Fenster::IstOffen(mApp->Angebotsliste)) << "the first client's windows closed";
    EXPECT_FALSE(Fensterliste::Erstes<Startscreen>());
    EXPECT_EQ(aktualisierungen, 1) << "the update check does not start again";
    EXPECT_EQ(mApp->MyMutex.get(), sperre) << "nor is the lock made again";

    MandantWaehlen(0);
    EXPECT_EQ(OffeneDatei(), erste);
    EXPECT_TRUE(Fenster::IstOffen(mApp->Angebotsliste)) << "the first client's offer list is back";
    EXPECT_TRUE(Dialoge().Calls().empty());

    // A window that refuses to close (an editor whose user keeps editing)
    // stops the switch: the current client stays open.
    class Zaeh : public Stellvertreter {
      public:
        using Stellvertreter::Stellvertreter;

      protected:
        bool Event_CancelClose(bool) override { return true; }
    };
    auto* zaeh = Fenster::Neu<Zaeh>(QStringLiteral("Editor"));
    MandantWaehlen(1);
    EXPECT_EQ(OffeneDatei(), erste);
    EXPECT_EQ(Prefs::AktuellerMandantenIndex(), 0);
    EXPECT_FALSE(Fensterliste::Erstes<Startscreen>());
    EXPECT_TRUE(Fenster::IstOffen(zaeh));
    zaeh->deleteLater();
}

// A fault that no code caught while an event was handled: the event is cut
// off, the user is asked, and the loop goes on.
TEST_F(StartscreenTest, AnUncaughtFaultIsHandedOnAndTheProgramGoesOn) {
    Dialoge().QueueAnswer(QuestionAnswer::Cancel);
    EXPECT_FALSE(Merixanwendung::Zustellen([]() -> bool { throw std::runtime_error("kaputt"); }));
    ASSERT_EQ(Dialoge().CallsOf(Art::Ask).size(), 1u);
    const auto frage = Dialoge().CallsOf(Art::Ask)[0];
    EXPECT_EQ(frage.Message,
              "The application had an error. Do you want to quit or do you want to continue?");
    EXPECT_EQ(frage.Buttons, (QStringList{"Quit", "", "Continue"}));
    EXPECT_TRUE(frage.Explanation.contains("kaputt"));

    QStringList gemeldet;
    App::FehlerbehandlungInstallieren([&](const QString& name, const QString& meldung) {
        gemeldet << name + ": " + meldung;
        return true;
    });
    EXPECT_FALSE(Merixanwendung::Zustellen([]() -> bool { throw std::out_of_range("Index 7"); }));
    EXPECT_FALSE(Merixanwendung::Zustellen([]() -> bool { throw 42; }));
    EXPECT_TRUE(Merixanwendung::Zustellen([] { return true; }));
    EXPECT_EQ(gemeldet, (QStringList{"std::out_of_range: Index 7", "unbekannte Ausnahme: "}));
    EXPECT_EQ(Dialoge().CallsOf(Art::Ask).size(), 1u) << "the bug reporter asked, not the fallback";
}

// "Continue" after a fault in the middle of a unit of work: the half that
// ran before the fault never reaches the file, not even with the next commit.
TEST_F(StartscreenTest, ContinueAfterAFaultKeepsNoHalfOfTheUnitOfWork) {
    test::Testdatenbank db;
    Dialoge().QueueAnswer(QuestionAnswer::Cancel);
    EXPECT_FALSE(Merixanwendung::Zustellen([&]() -> bool {
        EXPECT_TRUE(db.Db().SQLExecute("Insert into Formate(ForID,ForName) values(1,'halb')"));
        throw std::runtime_error("mitten drin");
    }));
    EXPECT_FALSE(db.Db().InTransaction());
    ASSERT_TRUE(db.Db().SQLExecute("Insert into Formate(ForID,ForName) values(2,'danach')"));
    ASSERT_TRUE(db.Db().Commit());

    SQLiteDatabase datei(db.Datei());
    ASSERT_TRUE(datei.Connect());
    EXPECT_EQ(datei.SelectValue("Select group_concat(ForName) from Formate").toString(), "danach");
}

// A fault in the middle of the opening: the start screen goes, so that the
// user is not left with a modal window that nothing closes.
TEST_F(StartscreenTest, AFaultDuringTheOpeningClosesTheStartScreen) {
    DateiSpeichern(NeueDatenbank("Firma.mxb"));
    Merixmodul::EinheitenlisteInstallieren([]() -> std::shared_ptr<EinheitenListenKlasse> {
        throw std::runtime_error("Einheiten unlesbar");
    });
    QStringList gemeldet;
    App::FehlerbehandlungInstallieren([&](const QString& name, const QString& meldung) {
        gemeldet << name + ": " + meldung;
        return true;
    });
    Merixanwendung::Zustellen([&] {
        mApp->Event_Open();
        return true;
    });
    Abarbeiten();
    EXPECT_EQ(gemeldet, QStringList{"std::runtime_error: Einheiten unlesbar"});
    EXPECT_FALSE(Fensterliste::Erstes<Startscreen>());
    EXPECT_TRUE(mRahmen->isVisible());
    EXPECT_FALSE(mApp->Beendet());
}

TEST_F(StartscreenTest, QuitAfterAnUncaughtFaultEndsTheProcessWithExitCode1) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Dialoge().QueueAnswer(QuestionAnswer::Action);
    EXPECT_EXIT(Merixanwendung::Zustellen([]() -> bool { throw std::runtime_error("kaputt"); }),
                ::testing::ExitedWithCode(1), "");
    Dialoge() = ScriptedDialogs();
}

// With the bug reporter's handling: the report first, then the question;
// Quit ends the process at once with exit code 1.
TEST_F(StartscreenTest, AFaultShowsTheBugReportThenTheQuestion) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    App::FehlerbehandlungInstallieren([](const QString& name, const QString& meldung) {
        return BugReporter::UnhandledException(name, meldung);
    });
    QStringList gezeigt;
    Modalanzeige::Installieren([&](Fenster& fenster) {
        gezeigt << fenster.Title();
        EXPECT_TRUE(Dialoge().CallsOf(Art::Ask).empty()) << "asked before the report closed";
        fenster.Schliessen();
    });
    Dialoge().QueueAnswer(QuestionAnswer::Alternate);
    EXPECT_FALSE(Merixanwendung::Zustellen([]() -> bool { throw std::runtime_error("kaputt"); }));
    EXPECT_EQ(gezeigt, QStringList{"BugReporter"});
    ASSERT_EQ(Dialoge().CallsOf(Art::Ask).size(), 1u);
    EXPECT_EQ(Dialoge().CallsOf(Art::Ask)[0].Buttons, (QStringList{"Quit", "Continue", ""}));

    Dialoge().QueueAnswer(QuestionAnswer::Action);
    EXPECT_EXIT(Merixanwendung::Zustellen([]() -> bool { throw std::runtime_error("kaputt"); }),
                ::testing::ExitedWithCode(1), "");
    Modalanzeige::Installieren(nullptr);
    Dialoge() = ScriptedDialogs();
}

QByteArray Inhalt(const QString& datei) {
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A client file whose rows of one table are damaged on disk: the file opens
// and reads as a client database, only a read of the whole file shows it.
// Beside the damage lies a position group of no document, which the
// start-up maintenance would delete.
void Beschaedigen(const QString& datei) {
    {
        SQLiteDatabase db(datei);
        ASSERT_TRUE(db.Connect());
        ASSERT_TRUE(
            db.SQLExecute("Insert into PosGruppen(GrpID, AngID, AufNummer) values(77, 0, '')"));
        for (int i = 0; i < 300; ++i)
            ASSERT_TRUE(db.SQLExecute("Insert into Positionen(GrpID, PosBezeichnung) values(?, ?)",
                                      {1000 + i, QString(400, QLatin1Char('x'))}));
        ASSERT_TRUE(db.Commit());
    }
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The page before the last: rows of Positionen, written last.
    const qint64 seite = 4096;
    f.seek((f.size() / seite - 2) * seite + 8);
    f.write(QByteArray(seite - 16, '\xa5'));
}

// A client file with a shop's rows, cut short at `rest` of its bytes, as a
// full disk, a broken copy or a transfer ended half-way leaves it.
std::function<void(const QString&)> Abschneiden(std::function<qint64(qint64)> rest) {
    return [rest](const QString& datei) {
        {
            SQLiteDatabase db(datei);
            ASSERT_TRUE(db.Connect());
            for (int i = 0; i < 300; ++i)
                ASSERT_TRUE(
                    db.SQLExecute("Insert into Positionen(GrpID, PosBezeichnung) values(?, ?)",
                                  {1000 + i, QString(400, QLatin1Char('x'))}));
            ASSERT_TRUE(db.Commit());
        }
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(rest(f.size())));
    };
}

void Schreiben(const QString& datei, const QByteArray& inhalt) {
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(inhalt), inhalt.size());
}

// Leaves the client file as a program that died in a write leaves it: in
// part changed, beside the hot journal that undoes the change. The journal's
// bytes go to `journal`.
void Unterbrechen(const QString& datei, QByteArray* journal = nullptr) {
    QByteArray mitten;
    QByteArray rueckweg;
    {
        SQLiteDatabase db(datei);
        ASSERT_TRUE(db.Connect());
        // A cache too small for the write sends changed pages to the file
        // before the commit.
        ASSERT_TRUE(db.SQLExecute("PRAGMA cache_size=2"));
        for (int i = 0; i < 300; ++i)
            ASSERT_TRUE(db.SQLExecute("Insert into Positionen(GrpID, PosBezeichnung) values(?, ?)",
                                      {5000 + i, QString(400, QLatin1Char('u'))}));
        mitten = Inhalt(datei);
        rueckweg = Inhalt(datei + "-journal");
        db.Rollback();
        db.Close();
    }
    ASSERT_FALSE(rueckweg.isEmpty());
    Schreiben(datei, mitten);
    Schreiben(datei + "-journal", rueckweg);
    if (journal) *journal = rueckweg;
}

// A client file is checked before the start writes anything to it: one of a
// newer program version, one found damaged or cut short, or one that cannot
// be written, is refused with a message and stays as it was; the user may
// choose another file.
TEST_F(StartscreenTest, AClientFileOfANewerVersionOrDamagedIsRefusedUnchanged) {
    std::unique_ptr<Dateisperre> andere;
    struct Fall {
        const char* Name;
        std::function<void(const QString&)> Vorbereiten;
        std::function<QString(const QString&)> Meldung;
        // Opens for reading only: the file with "", its journal with "-journal".
        const char* Schreibschutz = nullptr;
    };
    const auto nichts = [](const QString&) {};
    const Fall faelle[] = {
        {"cut to half", Abschneiden([](qint64 groesse) { return groesse / 2; }),
         Merixmodul::BeschaedigtMeldung},
        {"cut to one page", Abschneiden([](qint64) { return 4096; }),
         Merixmodul::BeschaedigtMeldung},
        {"cut to 1000 bytes", Abschneiden([](qint64) { return 1000; }),
         Merixmodul::BeschaedigtMeldung},
        {"missing its last 1000 bytes", Abschneiden([](qint64 groesse) { return groesse - 1000; }),
         Merixmodul::BeschaedigtMeldung},
        {"cut to 1 byte", Abschneiden([](qint64) { return 1; }), Merixmodul::BeschaedigtMeldung},
        {"cut to nothing", Abschneiden([](qint64) { return 0; }), Merixmodul::BeschaedigtMeldung},
        {"write-protected", nichts, Merixmodul::SchreibgeschuetztMeldung, ""},
        // Another account's program died in a write: its journal cannot be
        // rolled back by this one.
        {"a journal this account cannot roll back",
         [](const QString& datei) { Unterbrechen(datei); },
         [](const QString& datei) {
             return Startscreen::kJournalNichtRueckgaengig.arg(
                 QDir::toNativeSeparators(datei), QDir::toNativeSeparators(datei + "-journal"),
                 QDir::toNativeSeparators(QFileInfo(datei).absolutePath()));
         },
         "-journal"},
        {"a folder in place of its journal",
         [](const QString& datei) { ASSERT_TRUE(QDir().mkdir(datei + "-journal")); },
         [](const QString& datei) {
             return Startscreen::kJournalOrdner.arg(QDir::toNativeSeparators(datei),
                                                    QDir::toNativeSeparators(datei + "-journal"));
         }},
        {"version 99",
         [](const QString& datei) {
             SQLiteDatabase db(datei);
             ASSERT_TRUE(db.Connect());
             ASSERT_TRUE(db.SQLExecute(
                 "Update Vorgabe set VorInhalt='99' where VorKennung='Datenbankversion'"));
             ASSERT_TRUE(db.Commit());
         },
         [](const QString& datei) {
             return Startscreen::kNeuereVersion.arg(QDir::toNativeSeparators(datei))
                 .arg(99)
                 .arg(16);
         }},
        // Read as its backup's check reads it: not the first row, nor the
        // last, but no single version.
        {"two version rows",
         [](const QString& datei) {
             SQLiteDatabase db(datei);
             ASSERT_TRUE(db.Connect());
             ASSERT_TRUE(
                 db.SQLExecute("Insert into Vorgabe (rowid, VorKennung, VorInhalt, "
                               "VorUser) values (0, 'Datenbankversion', '99', 0)"));
             ASSERT_TRUE(db.Commit());
         },
         [](const QString& datei) {
             return Startscreen::kUnklareVersion.arg(
                 QDir::toNativeSeparators(datei),
                 "Die Datenbankversion steht 2-mal in den Einstellungen (99, 16).");
         }},
        {"damaged", Beschaedigen, Merixmodul::BeschaedigtMeldung},
        // Another program has the file open: its lock, as that one holds it.
        {"in use",
         [&andere](const QString& datei) {
             andere = std::make_unique<Dateisperre>(datei);
             ASSERT_EQ(andere->Nehmen(), Dateisperre::Ergebnis::Genommen);
         },
         [](const QString& datei) {
             Dateisperre zweite(datei);
             EXPECT_EQ(zweite.Nehmen(), Dateisperre::Ergebnis::Belegt);
             const Dateisperre::Inhaber& halter = zweite.Halter();
             return QStringLiteral(
                        "Die Datenbank „%1“ wird bereits von %2 (Prozess %3) auf %4 "
                        "benutzt.")
                 .arg(QDir::toNativeSeparators(datei), halter.Benutzer)
                 .arg(QCoreApplication::applicationPid())
                 .arg(halter.Rechner);
         }},
    };
    for (const Fall& fall : faelle) {
        for (const bool gespeichert : {true, false}) {
            SCOPED_TRACE(std::string(fall.Name) + (gespeichert ? ", stored" : ", chosen"));
            const QString datei = NeueDatenbank("Firma.mxb");
            fall.Vorbereiten(datei);
            const QByteArray vorher = Inhalt(datei);
            if (gespeichert)
                DateiSpeichern(datei);
            else
                Dialoge().QueueOpenFile(datei);
            Dialoge().QueueOpenFile(QString());
            Dialoge().QueueSaveFile(QString());

            {
                // Root writes a file whatever its rights, so the file opens
                // for reading only as it does for a shop's user.
                test::FehlerVfs vfs;
                if (fall.Schreibschutz) vfs.Schreibgeschuetzt(datei + fall.Schreibschutz);
                Starten();
                // Nothing opened under this file system outlives it.
                Prefs::PrefSetClient(-1);
            }
            EXPECT_TRUE(mApp->Beendet());
            EXPECT_FALSE(Merixmodul::Datenbank());
            EXPECT_EQ(Dialoge().Messages(), QStringList{fall.Meldung(datei)});
            EXPECT_EQ(Inhalt(datei), vorher) << "nothing was written to the file";
            EXPECT_EQ(QDir(QFileInfo(datei).absolutePath()).entryList({"* unlesbar *"}),
                      QStringList())
                << "nothing rolled back, nothing kept aside";
            andere.reset();
            NeuerBenutzer();
        }
    }
}

// A file that this program closed cleanly and that has not changed since
// opens without the check; the check follows in the background, and damage
// found there stops the maintenance and is named. The next start checks the
// file before it opens it.
TEST_F(StartscreenTest, ACleanlyClosedFileIsCheckedInTheBackground) {
    const QString datei = NeueDatenbank("Firma.mxb");
    DateiSpeichern(datei);
    Beschaedigen(datei);
    // The damage came after the last clean close, as a fault of the disk
    // would.
    ImMandanten(datei, [] { Merixmodul::DatenbankSauberSchliessen(); });

    Starten();
    ASSERT_EQ(OffeneDatei(), datei) << "opened without waiting for the check";
    EXPECT_TRUE(mRahmen->isVisible());
    QElapsedTimer uhr;
    uhr.start();
    while ((!qApp->findChildren<Hintergrundpruefung*>().isEmpty() ||
            !qApp->findChildren<Maintenance*>().isEmpty()) &&
           uhr.elapsed() < 20000)
        Abarbeiten();
    EXPECT_EQ(Dialoge().Messages(), QStringList{Merixmodul::BeschaedigtMeldung(datei)});
    EXPECT_EQ(Merixmodul::Datenbank()
                  ->SelectValue("Select count(*) from PosGruppen where GrpID=77")
                  .toInt(),
              1)
        << "the maintenance wrote nothing";

    ASSERT_TRUE(mApp->Beenden());
    NeuerLauf();
    Dialoge() = ScriptedDialogs();
    Dialoge().QueueOpenFile(QString());
    Dialoge().QueueSaveFile(QString());
    Starten();
    EXPECT_FALSE(Merixmodul::Datenbank());
    EXPECT_EQ(Dialoge().Messages(), QStringList{Merixmodul::BeschaedigtMeldung(datei)});
}

// A sound file closed cleanly opens the next time without the check, and
// one changed since its last clean close (a copy, a restore, a crash) is
// checked again.
TEST_F(StartscreenTest, OnlyAFileChangedSinceItsLastCleanCloseIsCheckedAtTheStart) {
    const QString datei = NeueDatenbank("Firma.mxb");
    DateiSpeichern(datei);
    QStringList schritte;
    Modalanzeige::Installieren([&](Fenster& fenster) {
        auto* start = qobject_cast<Startscreen*>(&fenster);
        QObject::connect(start->pbStatus(), &QProgressBar::valueChanged,
                         [&, start](int) { schritte << start->stAktion()->text(); });
        fenster.Show();
    });
    const auto geprueft = [&] {
        const bool ja = schritte.contains(Startscreen::kDatenbankPruefen);
        schritte.clear();
        return ja;
    };
    Starten();
    EXPECT_TRUE(geprueft()) << "never closed by this program";
    ASSERT_TRUE(mApp->Beenden());
    NeuerLauf();
    Starten();
    EXPECT_FALSE(geprueft()) << "closed cleanly, unchanged";
    while (!qApp->findChildren<Hintergrundpruefung*>().isEmpty()) Abarbeiten();
    ASSERT_TRUE(mApp->Beenden());

    // Written by someone else after the clean close.
    {
        SQLiteDatabase db(datei);
        ASSERT_TRUE(db.Connect());
        ASSERT_TRUE(db.SQLExecute("Insert into Angebote(AngID) values(5)"));
    }
    NeuerLauf();
    Starten();
    EXPECT_TRUE(geprueft()) << "changed since";
    EXPECT_EQ(OffeneDatei(), datei);
    EXPECT_TRUE(Dialoge().Messages().isEmpty());
}

// A program that died in a write leaves a hot journal, which SQLite rolls
// back into whatever file lies beside it at the first read: the file put back
// by hand, another version, loses what the journal overwrites. Before the
// first read the file and its journal are copied aside, byte for byte; the
// user learns that the write was undone and where the copies lie.
TEST_F(StartscreenTest, AnInterruptedWriteIsUndoneWithTheFileKeptAside) {
    for (const bool ersetzt : {false, true}) {
        SCOPED_TRACE(ersetzt ? "beside a file put back by hand" : "as the program left it");
        const QString datei = NeueDatenbank("Firma.mxb");
        const QByteArray aelter = Inhalt(datei);
        {
            SQLiteDatabase db(datei);
            ASSERT_TRUE(db.Connect());
            for (int i = 1; i <= 60; ++i)
                ASSERT_TRUE(db.SQLExecute("Insert into Angebote(AngID) values(?)", {i}));
            ASSERT_TRUE(db.Commit());
        }
        QByteArray journal;
        Unterbrechen(datei, &journal);
        if (ersetzt) Schreiben(datei, aelter);
        const QByteArray lag = Inhalt(datei);
        DateiSpeichern(datei);

        Starten();
        const QDir ordner(QFileInfo(datei).absolutePath());
        const QStringList kopien = ordner.entryList({"Firma unlesbar *"});
        ASSERT_EQ(kopien.size(), 2) << kopien.join(", ").toStdString();
        const QString kopie = ordner.filePath(kopien[0]);
        EXPECT_EQ(ordner.filePath(kopien[1]), kopie + "-journal");
        EXPECT_EQ(Inhalt(kopie), lag) << "the file as it lay there, byte for byte";
        EXPECT_EQ(Inhalt(kopie + "-journal"), journal);
        EXPECT_TRUE(Dialoge().Messages().contains(Startscreen::kUnterbrochenRueckgaengig.arg(
            QDir::toNativeSeparators(datei), QDir::toNativeSeparators(kopie),
            QDir::toNativeSeparators(kopie + "-journal"))))
            << Dialoge().Messages().join("\n---\n").toStdString();
        EXPECT_EQ(Dialoge().Messages().size(), 1);
        ASSERT_EQ(OffeneDatei(), datei);
        if (!ersetzt) {
            EXPECT_EQ(Merixmodul::Datenbank()->SelectValue("Select count(*) from Angebote").toInt(),
                      60)
                << "the interrupted write is undone";
        }
        NeuerBenutzer();
    }
}

// Where the copies cannot be made (the disk takes no more), the journal is
// not rolled back: the file is not opened, and file and journal stay as
// they were, with nothing half-copied beside them.
TEST_F(StartscreenTest, AnInterruptedWriteThatCannotBeKeptAsideIsNotUndone) {
    const QString datei = NeueDatenbank("Firma.mxb");
    Unterbrechen(datei);
    const QByteArray vorher = Inhalt(datei);
    const QByteArray journal = Inhalt(datei + "-journal");
    ASSERT_GT(vorher.size(), 100 * 1024);
    DateiSpeichern(datei);
    Dialoge().QueueOpenFile(QString());
    Dialoge().QueueSaveFile(QString());
    {
        test::Dateigrenze grenze(100 * 1024);
        ASSERT_TRUE(grenze.Gesetzt());
        Starten();
    }
    EXPECT_FALSE(Merixmodul::Datenbank());
    EXPECT_EQ(Dialoge().Messages(),
              QStringList{Startscreen::kKeineKopie.arg(
                  QDir::toNativeSeparators(datei), QDir::toNativeSeparators(datei + "-journal"),
                  "Die Datei ist zu groß für den Datenträger.")});
    EXPECT_EQ(Inhalt(datei), vorher);
    EXPECT_EQ(Inhalt(datei + "-journal"), journal);
    EXPECT_EQ(QDir(QFileInfo(datei).absolutePath()).entryList({"Firma unlesbar *"}), QStringList());
}

}  // namespace
}  // namespace merix

#include "StartscreenTest.moc"
