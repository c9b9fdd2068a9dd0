#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <memory>
#include <ostream>

#include "app/App.h"
#include "app/MenuBar1.h"
#include "controls/Kalkulationsmenuepunkt.h"
#include "platform/UrlOeffner.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Fensterregister.h"
#include "platform/gui/Modalanzeige.h"
#include "platform/gui/Rahmenfenster.h"
#include "preferences/Mandantenmenue.h"
#include "testkit/Ausgabe.h"
#include "testkit/Ereignisse.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/UrlAufzeichner.h"

namespace merix {
namespace {

using test::Abarbeiten;

// Stands in for the windows of other parts: titled with its class, it keeps
// the argument it was made with.
class Stellvertreter : public Fenster {
    Q_OBJECT

  public:
    // The class name goes to the base as the title, so a test can tell from Title() which factory
    // was asked for.
    Stellvertreter(const QString& klasse, const QString& argument, Rahmenart art)
        : Fenster(art, klasse), Argument(argument) {}
    QString Argument;
    // Negative means that the window belongs to no machine; the costing test turns that into
    // nullopt and sets 3 on the one window that is to count.
    qint64 MaschinenID = -1;
};

// Gives the tests the settings window the application keeps.
class TestApp : public App {
  public:
    using App::Event_Open;
    using App::Vorgabenfenster;
};

// Registrieren walks this table both to install the factories and to take them out again, so a
// class added for a test belongs here and not in the test itself.
const char* const kKlassen[] = {
    Fensterregister::kKundenlistenfenster,
    Fensterregister::kAngebotslistenfenster,
    Fensterregister::kAktAuftragslistenfenster,
    Fensterregister::kRechnungslistenfenster,
    Fensterregister::kArtikelListenfenster,
    Fensterregister::kMaschinenlistenfenster,
    Fensterregister::kEinheiteneditor,
    Fensterregister::kFormatEditor,
    Fensterregister::kPapierEditor,
    Fensterregister::kWarengruppeneditor,
    Fensterregister::kAuswahleneditor,
    Fensterregister::kIndigoFarbenliste,
    Fensterregister::kOffsetFarbenliste,
    Fensterregister::kVariablenFormatEditor,
    Fensterregister::kEinstellungseditor,
    Fensterregister::kAuswertungsController,
    Fensterregister::kBackupRestoreDialog,
    Fensterregister::kKundenImportFenster,
};
const char* const kDienste[] = {Fensterregister::kUpdateCheckNow, Fensterregister::kShowBugReport,
                                Fensterregister::kShowFeatureRequest};

class AppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mRahmen = std::make_unique<Rahmenfenster>();
        mRahmen->resize(1000, 700);
        mRahmen->show();
        mRahmen->activateWindow();
        mApp = std::make_unique<TestApp>();
        // The bar is one object for the whole process, while the frame is made anew for this test,
        // so it has to be attached again.
        MenuBar1::Instanz().Anbringen(mRahmen->menuBar());
        mUrls = std::make_shared<test::UrlAufzeichner>();
        UrlOeffner::Install(mUrls);
        Abarbeiten();
    }
    void TearDown() override {
        // The bar outlives the test: the window list goes back to its state
        // as built.
        Menueeintrag* fensterliste = MenuBar1::Instanz().Finden("FensterFensterliste");
        while (fensterliste->Count() > 0) fensterliste->Remove(0);
        // The factories and services capture this fixture. Replacing them with empty functions
        // keeps the register from calling into a fixture that has been destroyed.
        Registrieren(false);
        Modalanzeige::Installieren(nullptr);
        UrlOeffner::Install(nullptr);
        // Torn down in the reverse of the order in SetUp: the application first, then the frame it
        // was made in.
        mApp.reset();
        mRahmen.reset();
        Abarbeiten();
    }

    // Every class of the commands made as a stand-in; the settings and
    // variable-format windows are modal ones.
    void Registrieren(bool an = true) {
        for (const char* klasse : kKlassen) {
            const QString name = QString::fromUtf8(klasse);
            const bool modal = name == Fensterregister::kEinstellungseditor ||
                               name == Fensterregister::kVariablenFormatEditor;
            // Stays empty when "an" is false; registering the empty function then overwrites the
            // one that captures this fixture.
            Fensterregister::Fabrik fabrik;
            if (an)
                fabrik = [this, name, modal](const QString& argument) -> Fenster* {
                    auto* neu = new Stellvertreter(
                        name, argument,
                        modal ? Fenster::Rahmenart::Modal : Fenster::Rahmenart::Dokument);
                    mErzeugt.push_back(neu);
                    return neu;
                };
            Fensterregister::Registrieren(name, fabrik);
        }
        for (const char* dienst : kDienste) {
            const QString name = QString::fromUtf8(dienst);
            // With "an" false the service gets an empty function, for the same reason as the
            // factories above.
            Fensterregister::DienstRegistrieren(
                name, an ? std::function<void()>([this, name] { mDienste << name; })
                         : std::function<void()>());
        }
    }

    void Waehlen(const char* item) {
        Menueeintrag* eintrag = MenuBar1::Instanz().Finden(QString::fromUtf8(item));
        // ASSERT_TRUE returns from this helper, not from the test that called it: a misspelt item
        // is reported by name, and the test then goes on without the command having run.
        ASSERT_TRUE(eintrag) << item;
        MenuBar1::Instanz().Ausfuehren(eintrag);
        Abarbeiten();
    }

    // Makes a document window directly, past the register, so it does not count in mErzeugt. It
    // becomes the frontmost window, which several tests use to push another one back.
    Stellvertreter* Dokument(const QString& titel) {
        auto* f = Fenster::Neu<Stellvertreter>(titel, QString(), Fenster::Rahmenart::Dokument);
        Abarbeiten();
        return f;
    }

    std::unique_ptr<Rahmenfenster> mRahmen;
    std::unique_ptr<TestApp> mApp;
    std::shared_ptr<test::UrlAufzeichner> mUrls;
    // Filled by the factories in the order of creation. The entries are QPointers, so one whose
    // window has been destroyed reads as null instead of dangling.
    std::vector<QPointer<Stellvertreter>> mErzeugt;
    QStringList mDienste;
};

TEST_F(AppTest, CarriesTheVersionRecordTheBarAndEmptyStateUntilAClientIsLoaded) {
    EXPECT_EQ(AppInstance(), mApp.get());
    const Versionsangaben& v = mApp->Version();
    EXPECT_EQ(v.MajorVersion, 1);
    EXPECT_EQ(v.MinorVersion, 10);
    EXPECT_EQ(v.BugVersion, 0);
    EXPECT_EQ(v.NonReleaseVersion, 189);
    EXPECT_EQ(v.StageCode, 2);
    EXPECT_EQ(v.LongVersion, "Merix Version 1.10 dev 0 build 189");
    EXPECT_EQ(v.ShortVersion, "1.10.0.189");
    EXPECT_EQ(v.PackageInfo, "Qem Merix");
    EXPECT_EQ(mApp->MenuBar(), &MenuBar1::Instanz());
    // The bar and the application each hold these captions; the test keeps the two from drifting
    // apart.
    EXPECT_EQ(App::kEditClear, MenuBar1::Instanz().Finden("EditClear")->Text());
    EXPECT_EQ(App::kFileQuit, MenuBar1::Instanz().Finden("FileQuit")->Text());

    EXPECT_EQ(mApp->Vollsteuersatz(), 19);
    EXPECT_EQ(mApp->ReduzierterSteuersatz(), 7);
    EXPECT_FALSE(mApp->Einheitenliste());
    EXPECT_FALSE(mApp->AktiverBenutzer);
    EXPECT_FALSE(mApp->Telefonliste);
    EXPECT_FALSE(mApp->IsClient);
    EXPECT_TRUE(Mandantenmenue::Current()) << "the client list builds its menu on the bar";
}

// Runs the item three times in each case. The first choice makes the window and keeps it in a
// property of the application, the second finds it behind another window and raises it, and the
// third comes after it was closed and has to make a new one.
TEST_F(AppTest, WindowsKeptOnceAreBroughtToTheFrontAndOpenedAnewAfterClosing) {
    Registrieren();
    struct Fall {
        const char* Item;
        // A pointer to a member of App, so that one loop can read the property that belongs to the
        // item, through the test's application object.
        QPointer<Fenster> App::*Eigenschaft;
        const char* Klasse;
        const char* Argument;
    };
    const Fall faelle[] = {
        {"ListenAdressen", &App::Kundenliste, Fensterregister::kKundenlistenfenster,
         "KundenlistenfensterVorgaben"},
        {"ListenAngebote", &App::Angebotsliste, Fensterregister::kAngebotslistenfenster,
         "AngebotslistenfensterVorgaben"},
        {"ListenAuftraege", &App::AktAuftragsliste, Fensterregister::kAktAuftragslistenfenster,
         "AktAuftragslistenfensterVorgaben"},
        {"ListenRechnungen", &App::Rechnungsliste, Fensterregister::kRechnungslistenfenster,
         "RechnungslistenfensterVorgaben"},
        {"ListenArtikel", &App::Artikelliste, Fensterregister::kArtikelListenfenster, ""},
        {"ListenObjekte", &App::Maschinenliste, Fensterregister::kMaschinenlistenfenster, ""},
        {"BasiswerteEinheiten", &App::EinheitenEditfenster, Fensterregister::kEinheiteneditor, ""},
        {"BasiswerteFormate", &App::Formateditfenster, Fensterregister::kFormatEditor, ""},
        {"BasiswertePapiere", &App::PapierEditfenster, Fensterregister::kPapierEditor, ""},
        {"BasiswerteWarengruppen", &App::Warengruppenfenster, Fensterregister::kWarengruppeneditor,
         ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Item);
        // Emptied so that the counts 1 and 2 below hold for this case alone.
        mErzeugt.clear();
        Waehlen(fall.Item);
        ASSERT_EQ(mErzeugt.size(), 1u);
        Stellvertreter* erstes = mErzeugt[0];
        EXPECT_EQ(mApp.get()->*fall.Eigenschaft, erstes);
        EXPECT_EQ(erstes->Title(), QString::fromUtf8(fall.Klasse));
        EXPECT_EQ(erstes->Argument, QString::fromUtf8(fall.Argument));
        EXPECT_TRUE(erstes->IstGeoeffnet());
        EXPECT_TRUE(erstes->Visible());

        // Without a window in front, the first one would be at index 0 anyway and the raising
        // could not be seen.
        auto* davor = Dokument("Davor");
        EXPECT_EQ(Fensterliste::An(0), davor);
        Waehlen(fall.Item);
        EXPECT_EQ(mErzeugt.size(), 1u) << "the second choice makes no window";
        EXPECT_EQ(Fensterliste::An(0), erstes);

        // The closed window still sits in the property, but counts as none.
        erstes->Schliessen();
        Waehlen(fall.Item);
        ASSERT_EQ(mErzeugt.size(), 2u);
        EXPECT_EQ(mApp.get()->*fall.Eigenschaft, mErzeugt[1]);
        // Closes "Davor" and the second window, so that the next case does not start with windows
        // left over from this one.
        EXPECT_TRUE(Fensterliste::AlleSchliessen(false));
        Abarbeiten();
    }
}

// Two choices of the same item have to leave two windows open side by side. The first two cases
// share one window class and differ just in the argument, so the argument is what selects the list
// to edit.
TEST_F(AppTest, OtherWindowsOpenAnewOnEveryChoice) {
    Registrieren();
    struct Fall {
        const char* Item;
        const char* Klasse;
        const char* Argument;
    };
    const Fall faelle[] = {
        {"BasiswerteNummernarten", Fensterregister::kAuswahleneditor, "Nummernarten"},
        {"BasiswerteVersandarten", Fensterregister::kAuswahleneditor, "Versandarten"},
        {"BasiswerteIndigoFarben", Fensterregister::kIndigoFarbenliste, ""},
        {"BasiswerteOffsetFarben", Fensterregister::kOffsetFarbenliste, ""},
        {"DateiAuswertungen", Fensterregister::kAuswertungsController, ""},
        {"DateiDatensicherung", Fensterregister::kBackupRestoreDialog, ""},
        {"ImportierenKundendaten", Fensterregister::kKundenImportFenster, ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Item);
        mErzeugt.clear();
        Waehlen(fall.Item);
        Waehlen(fall.Item);
        ASSERT_EQ(mErzeugt.size(), 2u);
        for (const auto& fenster : mErzeugt) {
            EXPECT_EQ(fenster->Title(), QString::fromUtf8(fall.Klasse));
            EXPECT_EQ(fenster->Argument, QString::fromUtf8(fall.Argument));
            EXPECT_TRUE(Fenster::IstOffen(fenster));
        }
        EXPECT_TRUE(Fensterliste::AlleSchliessen(false));
        Abarbeiten();
    }
}

TEST_F(AppTest, SettingsAndVariableFormatsAreShownModally) {
    Registrieren();
    QStringList modal;
    // Takes the place of the modal display: it notes the title and closes the window at once, so
    // Waehlen returns instead of waiting for a user.
    Modalanzeige::Installieren([&](Fenster& fenster) {
        modal << fenster.Title();
        fenster.Schliessen();
    });
    Waehlen("DateiEinstellungen");
    ASSERT_EQ(mErzeugt.size(), 1u);
    QPointer<Stellvertreter> erstes = mErzeugt[0];
    Waehlen("DateiEinstellungen");
    ASSERT_EQ(mErzeugt.size(), 2u);
    EXPECT_EQ(mApp->Vorgabenfenster, mErzeugt[1].data())
        << "it holds the settings window last made";
    Waehlen("Variablenformate");
    EXPECT_EQ(modal,
              (QStringList{"Einstellungseditor", "Einstellungseditor", "VariablenFormatEditor"}));
    // The handler closed all three windows, so none may be left in the list.
    EXPECT_EQ(Fensterliste::Anzahl(), 0);
}

TEST_F(AppTest, ACommandReachesTheActiveWindowBeforeTheApplication) {
    Registrieren();
    QStringList befehle;
    auto* a = Dokument("A");
    // Made last, B is the active window, so the first choice goes to its handler.
    auto* b = Dokument("B");
    a->MenuHandler("ListenAdressen", [&] { befehle << "A"; });
    b->MenuHandler("ListenAdressen", [&] { befehle << "B"; });

    Waehlen("ListenAdressen");
    // Showing A again makes it the active window, so the second choice goes to A and the record
    // reads B, A.
    a->Show();
    Waehlen("ListenAdressen");
    EXPECT_EQ(befehle, (QStringList{"B", "A"}));
    EXPECT_TRUE(mErzeugt.empty()) << "the application's command did not run";

    // C is now in front and has no handler for the item. The command passes on to the application,
    // which makes one client list, and not to A or B behind it.
    auto* c = Dokument("C");
    Q_UNUSED(c);
    Waehlen("ListenAdressen");
    EXPECT_EQ(mErzeugt.size(), 1u) << "a window without the command leaves it to the application";
}

TEST_F(AppTest, CommandsWhoseWindowsAreNotThereAreDisabled) {
    MenuBar1& leiste = MenuBar1::Instanz();
    // Registrieren has not been called yet, so the register has neither factories nor services for
    // these items, and preparing the menus has to disable them.
    leiste.Vorbereiten();
    const char* const ohneFenster[] = {
        "ListenAdressen",
        "ListenAngebote",
        "ListenAuftraege",
        "ListenRechnungen",
        "ListenArtikel",
        "ListenObjekte",
        "BasiswerteNummernarten",
        "BasiswerteFormate",
        "BasiswertePapiere",
        "BasiswerteVersandarten",
        "BasiswerteEinheiten",
        "BasiswerteWarengruppen",
        "BasiswerteIndigoFarben",
        "BasiswerteOffsetFarben",
        "Variablenformate",
        "DateiEinstellungen",
        "DateiAuswertungen",
        "DateiDatensicherung",
        "ImportierenKundendaten",
        "HilfeSuchenachAktualisierungen",
        "HilfeFehlerreport",
        "HilfeEntwicklungsVorschlag",
        // Items no part of the program answers.
        "EinstellungenBenutzerkonto",
        "UntitledItem01",
        "BearbeitenSuchen",
        "DateiÖffnen",
    };
    for (const char* name : ohneFenster) EXPECT_FALSE(leiste.Finden(name)->Enabled()) << name;
    // These commands ask the register for nothing, so they have to be enabled before any window
    // class is registered.
    const char* const immer[] = {"FensterAllenachvornebringen", "DateiFensterzurücksetzen",
                                 "HilfeMERIXOnlineHilfe", "FileQuit", "EinstellungenFensterliste"};
    for (const char* name : immer) EXPECT_TRUE(leiste.Finden(name)->Enabled()) << name;

    Registrieren();
    leiste.Vorbereiten();
    for (const char* name : ohneFenster) {
        // Once registered, everything in the list is enabled except four items that nothing
        // answers. string_view makes the comparison one of text; comparing the plain pointers
        // would compare addresses.
        const bool beantwortet = std::string_view(name) != "EinstellungenBenutzerkonto" &&
                                 std::string_view(name) != "UntitledItem01" &&
                                 std::string_view(name) != "BearbeitenSuchen" &&
                                 std::string_view(name) != "DateiÖffnen";
        EXPECT_EQ(leiste.Finden(name)->Enabled(), beantwortet) << name;
    }
}

TEST_F(AppTest, HelpOpensTheManualAndHandsTheOthersToTheirServices) {
    Registrieren();
    Waehlen("HilfeMERIXOnlineHilfe");
    ASSERT_EQ(mUrls->Geoeffnet.size(), 1);
    // Just the scheme and the end of the address are checked, so the host may change without
    // touching this test.
    EXPECT_TRUE(mUrls->Geoeffnet[0].startsWith("https://"));
    EXPECT_TRUE(mUrls->Geoeffnet[0].endsWith("/index.php?page=handbuch"));

    // Without a browser the user learns the address, once.
    test::ScriptedDialogsInstaller dialoge;
    mUrls->Ablehnen = true;
    Waehlen("HilfeMERIXOnlineHilfe");
    ASSERT_EQ(dialoge->Messages().size(), 1);
    EXPECT_TRUE(dialoge->Messages()[0].contains(mUrls->Geoeffnet.value(1)))
        << dialoge->Messages()[0].toStdString();
    EXPECT_TRUE(dialoge->Messages()[0].contains(QStringLiteral("kein Webbrowser")));

    Waehlen("HilfeSuchenachAktualisierungen");
    Waehlen("HilfeFehlerreport");
    Waehlen("HilfeEntwicklungsVorschlag");
    EXPECT_EQ(mDienste, (QStringList{"UpdaterEngine.CheckNow", "BugReporter.showBugReport",
                                     "BugReporter.showFeatureRequest"}));
}

TEST_F(AppTest, TheHiddenWindowListNamesTheOpenWindowsByClassFrontToBack) {
    test::ScriptedDialogsInstaller dialoge;
    mApp->EinstellungenFensterliste_Action();
    Dokument("A");
    auto* palette = Fenster::Neu<Stellvertreter>("P", QString(), Fenster::Rahmenart::Palette);
    Abarbeiten();
    Q_UNUSED(palette);
    mApp->EinstellungenFensterliste_Action();
    // The first call finds no window and shows an empty text. The second finds two, the document
    // and the palette, and writes the C++ class name of each followed by a carriage return, which
    // is why the two lines are alike although the titles differ.
    EXPECT_EQ(dialoge->Messages(),
              (QStringList{"", "merix::Stellvertreter\rmerix::Stellvertreter\r"}));
}

TEST_F(AppTest, ResettingFitsTheFrontmostVisibleDocumentWindowOnly) {
    auto* hinten = Dokument("Hinten");
    auto* vorne = Dokument("Vorne");
    auto* versteckt = Dokument("Versteckt");
    // Hidden and the palette below both come after "Vorne", so resetting has to pass over them to
    // find the frontmost visible document window.
    versteckt->Hide();
    auto* palette = Fenster::Neu<Stellvertreter>("P", QString(), Fenster::Rahmenart::Palette);
    Abarbeiten();
    // Read before the command runs, as the value the palette must still have afterwards.
    const QRect palettenplatz = palette->Grenzen();
    const QSize bereich = Bildschirmausdehnung();
    // Hangs 40 pixels off the left edge, so it would visibly move if resetting touched more than
    // one window. The hidden window gets the same place for the same reason.
    hinten->SetGrenzen(QRect(-40, 5, 200, 100));
    vorne->SetGrenzen(QRect(bereich.width() - 20, 5, 200, 100));
    versteckt->SetGrenzen(QRect(-40, 5, 200, 100));

    Waehlen("DateiFensterzurücksetzen");
    // Only 20 of its 200 pixels were on the screen. Fitting moves it left until all 200 are, to
    // width - 200, and down from 5 to 30; the size stays.
    EXPECT_EQ(vorne->Grenzen(), QRect(bereich.width() - 200, 30, 200, 100));
    EXPECT_EQ(hinten->Grenzen(), QRect(-40, 5, 200, 100));
    EXPECT_EQ(versteckt->Grenzen(), QRect(-40, 5, 200, 100));
    EXPECT_EQ(palette->Grenzen(), palettenplatz);
}

TEST_F(AppTest, PreparingTheMenusMarksOpenTonerCostingsAndListsTheWindows) {
    Kalkulationsmenuepunkt::FensterartRegistrieren("Toner",
                                                   {[](Fenster* f) -> std::optional<qint64> {
                                                        auto* s = qobject_cast<Stellvertreter*>(f);
                                                        if (!s || s->MaschinenID < 0)
                                                            return std::nullopt;
                                                        return s->MaschinenID;
                                                    },
                                                    {}});
    MenuBar1& leiste = MenuBar1::Instanz();
    Menueeintrag* kalkulation = leiste.Finden("ListenKalkulation");
    // The tag holds the kind and the machine ID, parted by a tab. This item is ticked while a
    // "Toner" window with the ID 3 is open.
    kalkulation->Item(0)->SetTag(QStringLiteral("Toner\t3"));
    auto* indigo = new Kalkulationsmenuepunkt;
    // The same ID under another kind. It has to stay unticked, which shows that the ID alone does
    // not decide.
    indigo->SetTag(QStringLiteral("Indigo\t3"));
    kalkulation->Append(indigo);

    Menueeintrag* fensterliste = leiste.Finden("FensterFensterliste");
    leiste.Vorbereiten();
    // With no window open the list still has one entry, "None", disabled, while the submenu itself
    // stays enabled.
    ASSERT_EQ(fensterliste->Count(), 1);
    EXPECT_EQ(fensterliste->Item(0)->Text(), "None");
    EXPECT_FALSE(fensterliste->Item(0)->Enabled());
    EXPECT_TRUE(fensterliste->Enabled());
    EXPECT_FALSE(kalkulation->Item(0)->Checked());

    auto* kalk = Dokument("Kalkulation für Drucker");
    kalk->MaschinenID = 3;
    Dokument("Angebote");
    leiste.Vorbereiten();
    EXPECT_TRUE(kalkulation->Item(0)->Checked());
    EXPECT_FALSE(indigo->Checked());
    ASSERT_EQ(fensterliste->Count(), 2);
    // "Angebote" was made last and is in front, so it comes first and has the tick.
    EXPECT_EQ(fensterliste->Item(0)->Text(), "Angebote");
    EXPECT_TRUE(fensterliste->Item(0)->Checked());
    EXPECT_TRUE(fensterliste->Item(0)->Enabled());
    EXPECT_EQ(fensterliste->Item(1)->Text(), "Kalkulation für Drucker");

    kalk->Schliessen();
    leiste.Vorbereiten();
    EXPECT_FALSE(kalkulation->Item(0)->Checked());

    // The bar and the registered kind outlive the test, so the added item, the tag and the "Toner"
    // callback are taken back here; TearDown resets just the window list.
    kalkulation->Remove(1);
    kalkulation->Item(0)->SetTag(QVariant());
    Kalkulationsmenuepunkt::FensterartRegistrieren("Toner", {});
}

TEST_F(AppTest, TheClientListFillsTheClientSubmenu) {
    Mandantenmenue* menue = Mandantenmenue::Current();
    Menueeintrag* mandanten = MenuBar1::Instanz().Finden("DateiMandanten");
    ASSERT_TRUE(menue);
    EXPECT_EQ(menue->EntryCount(), 1);
    menue->AppendEntry();
    menue->SetEntry(0, "Druckerei Nord", 0, false);
    // The third argument ends up as the item's tag and the fourth as its tick: here 2 and ticked,
    // as read back below.
    menue->SetEntry(1, "Müller & Söhne", 2, true);
    menue->SetVisible(true);
    ASSERT_EQ(mandanten->Count(), 2);
    EXPECT_EQ(mandanten->Item(1)->Text(), "Müller & Söhne");
    EXPECT_EQ(mandanten->Item(1)->Tag().toLongLong(), 2);
    EXPECT_TRUE(mandanten->Item(1)->Checked());
    EXPECT_EQ(mandanten->Item(0)->Name(), "Mandanteneintrag");

    // Brings the shared menu back to one entry, as the test found it.
    menue->RemoveEntry(1);
    menue->SetEntry(0, "dummy", 0, false);
    menue->SetVisible(false);
    EXPECT_EQ(mandanten->Count(), 1);
    EXPECT_FALSE(mandanten->Visible());
    // Undoes the hiding and clears the tag, because later tests use the same bar.
    mandanten->SetVisible(true);
    mandanten->Item(0)->SetTag(QVariant());
}

TEST_F(AppTest, QuittingClosesTheWindowsUnlessOneRefuses) {
    // A window that refuses to close while Verweigern is set, but only for a quit: closed by
    // itself it goes as usual.
    class Zaeh : public Stellvertreter {
      public:
        using Stellvertreter::Stellvertreter;
        bool Verweigern = true;

      protected:
        // Returning true stops the close.
        bool Event_CancelClose(bool appQuitting) override { return appQuitting && Verweigern; }
    };
    Dokument("A");
    auto* zaeh = Fenster::Neu<Zaeh>("Z", QString(), Fenster::Rahmenart::Dokument);
    Abarbeiten();
    Waehlen("FileQuit");
    EXPECT_TRUE(Fenster::IstOffen(zaeh));
    // Two and not one: "A", which does not refuse, was left open as well.
    EXPECT_EQ(Fensterliste::Anzahl(), 2) << "the refusing window stopped the quit";
    zaeh->Verweigern = false;
    // Calls the quit directly for its result: true once the windows agreed and were closed.
    EXPECT_TRUE(mApp->Beenden());
    EXPECT_EQ(Fensterliste::Anzahl(), 0);
}

}  // namespace
}  // namespace merix

#include "AppTest.moc"
