/*
 * Ties the menu bar to the windows and services of the program and carries it through start,
 * client switch and shutdown. The constructor registers the commands and installs the client
 * switch; Event_Open then takes the single-instance lock before it shows the start screen, and
 * Event_Close releases it. Commands reach their windows through Fensterregister by class name, so
 * App needs none of the window classes, and a class that is not registered merely leaves its
 * command unavailable. Windows that should exist once are remembered in properties of App, the
 * others are created anew for each command. The costing submenu is rebuilt from the machine list,
 * and its ticks are set separately.
 */
#include "app/App.h"

#include <QDebug>
#include <QDir>
#include <QStringList>

#include "app/Mandantenuntermenue.h"
#include "app/Mandantenwechsel.h"
#include "app/MenuBar1.h"
#include "app/Startbildschirm.h"
#include "controls/Fenstermenue.h"
#include "controls/Kalkulationsmenuepunkt.h"
#include "controls/Mandantenmenuepunkt.h"
#include "costing_windows/Kalkulationsfensterbasis.h"
#include "database/Aenderungsmelder.h"
#include "database/Anwendungswerte.h"
#include "database/Grunddaten.h"
#include "database/Stammdatenlisten.h"
#include "platform/Ausnahmebehandlung.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/UrlOeffner.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Fensterregister.h"
#include "platform/gui/Rahmenfenster.h"
#include "preferences/Ganzzahl.h"
#include "preferences/Prefs.h"

namespace merix {

namespace {

Versionsangaben Programmversion() {
    Versionsangaben version;
    version.MajorVersion = 1;
    version.MinorVersion = 10;
    version.BugVersion = 0;
    version.NonReleaseVersion = 189;
    version.StageCode = 2;
    version.LongVersion = QStringLiteral("Merix Version 1.10 dev 0 build 189");
    version.ShortVersion = QStringLiteral("1.10.0.189");
    version.PackageInfo = QStringLiteral("Qem Merix");
    return version;
}

// The costing windows of the four machine kinds, in the order in which the
// windows of the last run open again, with the setting that lists the machine
// ids of the open ones.
struct Kalkulationsart {
    // The key under which Kalkulationsmenuepunkt::FensterartVon finds the functions of this window
    // kind.
    const char* Art;
    // The setting's value is a list of machine ids separated by carriage returns.
    const char* Schluessel;
};
constexpr Kalkulationsart kKalkulationsarten[] = {
    {"Toner", "GeoeffneteMaschinenkalkulationen"},
    {"LFP", "GeoeffneteLfpKalkulationen"},
    {"Indigo", "GeoeffneteIndigoKalkulationen"},
    {"Offset", "GeoeffneteOffsetKalkulationen"},
};

// The window the user works in, when it is a document window: a modal box
// or a palette in front closes through its own buttons.
Fenster* VordersterDokumentfenster() {
    // Gives nullptr when no window is active as well as when the active one is of another kind.
    // DateiSchliessen uses it both to decide whether it is available and to find the window to
    // close.
    Fenster* aktiv = Fensterliste::Aktives();
    return aktiv && aktiv->Art() == Fenster::Rahmenart::Dokument ? aktiv : nullptr;
}

}  // namespace

// The menu bar is set before the commands are registered, and the client submenu is looked up in
// that same bar. The two installs made here outlive the constructor and are taken back by the
// destructor.
App::App() {
    SetVersion(Programmversion());
    MenuBar1& leiste = MenuBar1::Instanz();
    SetMenuBar(&leiste);
    BefehleRegistrieren();
    Mandantenmenue::Install(
        std::make_shared<Mandantenuntermenue>(leiste.Finden(QStringLiteral("DateiMandanten"))));
    // The handler captures nothing, so it works on global state only. Window layout and costing
    // inputs are saved before the switch is tried, because the switch may close the windows that
    // hold them.
    Mandantenmenuepunkt::WechselInstallieren([](qint64 index) {
        Merixmodul::FensterkonstellationSichern();
        Kalkulationsfensterbasis::EingabenMerken();
        // A window whose user keeps editing stops the switch: the current
        // client stays open.
        if (!Merixmodul::MandantWechseln(index)) {
            // Pairs with EingabenMerken above: after a refused switch the windows still hold their
            // inputs, and the remembered copy must not turn up at a later opening.
            Kalkulationsfensterbasis::EingabenVergessen();
            return;
        }
        // Reached only after a successful switch, so that the start sequence runs for the new
        // client and not for the one that stayed open.
        Merixmodul::StartscreenUndZeichensatz();
    });
    // The costing menu lists every machine by name; the list windows and
    // popups listen for themselves.
    Merixmodul::Aenderungsmelder::Beobachten(this, Merixmodul::Dokumentliste::Maschinen,
                                             [this] { Maschinenlistenmenueaufbauen(); });
}

// Both menu hooks are held outside this object and would otherwise stay installed after it is
// gone.
App::~App() {
    Mandantenmenuepunkt::WechselInstallieren(nullptr);
    Mandantenmenue::Install(nullptr);
}

App* AppInstance() {
    // The cast gives nullptr when there is no application object yet or when it is of another
    // class than App, so callers that can run in such a setting must check.
    return qobject_cast<App*>(Anwendungsobjekt::Instanz());
}

// Registers one handler for each row of a table. A new command needs a row with its menu item name
// and, if it depends on a module, the window class or service that must be registered for it to be
// available.
void App::BefehleRegistrieren() {
    namespace R = Fensterregister;
    // Klasse is looked at first and Dienst only when Klasse is null. A row that filled both would
    // be checked for its window class alone; no row does.
    struct Befehl {
        const char* Item;
        void (App::*Ausfuehren)();
        const char* Klasse;  // the window class it needs, or nullptr
        const char* Dienst;  // the service it needs, or nullptr
    };
    static const Befehl kBefehle[] = {
        {"BasiswerteEinheiten", &App::BasiswerteEinheiten_Action, R::kEinheiteneditor, nullptr},
        {"BasiswerteFormate", &App::BasiswerteFormate_Action, R::kFormatEditor, nullptr},
        {"BasiswerteIndigoFarben", &App::BasiswerteIndigoFarben_Action, R::kIndigoFarbenliste,
         nullptr},
        {"BasiswerteNummernarten", &App::BasiswerteNummernarten_Action, R::kAuswahleneditor,
         nullptr},
        {"BasiswerteOffsetFarben", &App::BasiswerteOffsetFarben_Action, R::kOffsetFarbenliste,
         nullptr},
        {"BasiswertePapiere", &App::BasiswertePapiere_Action, R::kPapierEditor, nullptr},
        {"BasiswerteVersandarten", &App::BasiswerteVersandarten_Action, R::kAuswahleneditor,
         nullptr},
        {"BasiswerteWarengruppen", &App::BasiswerteWarengruppen_Action, R::kWarengruppeneditor,
         nullptr},
        {"DateiAuswertungen", &App::DateiAuswertungen_Action, R::kAuswertungsController, nullptr},
        {"DateiDatensicherung", &App::DateiDatensicherung_Action, R::kBackupRestoreDialog, nullptr},
        {"DateiEinstellungen", &App::DateiEinstellungen_Action, R::kEinstellungseditor, nullptr},
        {"DateiFensterzurücksetzen", &App::DateiFensterzurücksetzen_Action, nullptr, nullptr},
        {"FensterAllenachvornebringen", &App::FensterAllenachvornebringen_Action, nullptr, nullptr},
        {"HilfeEntwicklungsVorschlag", &App::HilfeEntwicklungsVorschlag_Action, nullptr,
         R::kShowFeatureRequest},
        {"HilfeFehlerreport", &App::HilfeFehlerreport_Action, nullptr, R::kShowBugReport},
        {"HilfeMERIXOnlineHilfe", &App::HilfeMERIXOnlineHilfe_Action, nullptr, nullptr},
        {"HilfeSuchenachAktualisierungen", &App::HilfeSuchenachAktualisierungen_Action, nullptr,
         R::kUpdateCheckNow},
        {"ImportierenKundendaten", &App::ImportierenKundendaten_Action, R::kKundenImportFenster,
         nullptr},
        {"ListenAdressen", &App::ListenAdressen_Action, R::kKundenlistenfenster, nullptr},
        {"ListenAngebote", &App::ListenAngebote_Action, R::kAngebotslistenfenster, nullptr},
        {"ListenArtikel", &App::ListenArtikel_Action, R::kArtikelListenfenster, nullptr},
        {"ListenAuftraege", &App::ListenAuftraege_Action, R::kAktAuftragslistenfenster, nullptr},
        {"ListenObjekte", &App::ListenObjekte_Action, R::kMaschinenlistenfenster, nullptr},
        {"ListenRechnungen", &App::ListenRechnungen_Action, R::kRechnungslistenfenster, nullptr},
        {"Variablenformate", &App::Variablenformate_Action, R::kVariablenFormatEditor, nullptr},
        {"EinstellungenFensterliste", &App::EinstellungenFensterliste_Action, nullptr, nullptr},
    };
    // Windows without a close command of their own (the master data among
    // them) close with Ctrl+W like the editors and lists do.
    MenuHandler(
        QStringLiteral("DateiSchliessen"), [this] { DateiSchliessen_Action(); },
        [] { return VordersterDokumentfenster() != nullptr; });
    for (const Befehl& befehl : kBefehle) {
        // Stays an empty function for commands that need neither a class nor a service, such as
        // FensterAllenachvornebringen. The other checks ask the register when they are called, so
        // a later registration still counts.
        Verfuegbarkeit verfuegbar;
        if (befehl.Klasse)
            verfuegbar = [klasse = befehl.Klasse] { return R::Vorhanden(klasse); };
        else if (befehl.Dienst)
            verfuegbar = [dienst = befehl.Dienst] { return R::DienstVorhanden(dienst); };
        // The item names are decoded as UTF-8 because one of them, DateiFensterzurücksetzen,
        // contains an umlaut; read as Latin-1 it would not match its menu item.
        MenuHandler(
            QString::fromUtf8(befehl.Item),
            [this, ausfuehren = befehl.Ausfuehren] { (this->*ausfuehren)(); },
            std::move(verfuegbar));
    }
}

// The bug reporter is started before the lock is tried, so it is also there when the start ends at
// the lock. The updater, the main frame and the start screen follow only once this copy holds the
// lock.
void App::Event_Open() {
    Fensterregister::DienstAusfuehren(QString::fromUtf8(Fensterregister::kBugReporterInit));

    // The lock is kept in a member because it has to last for the whole run; a local object would
    // give it up at the end of this method. Lasterror() is 0 only when this copy obtained it.
    MyMutex = std::make_unique<Einzelinstanz>(kMutexName);
    MyMutex->Create();
    if (MyMutex->Lasterror() != 0) {
        // Another copy runs: it keeps the user's files to itself. A lock that
        // cannot be written at all is no other copy, and the user could not
        // tell why the program never starts.
        qInfo().noquote() << "Merix läuft bereits; Sperre" << MyMutex->Datei();
        if (MyMutex->Lasterror() == Einzelinstanz::kNichtSchreibbar)
            Dialogs::Current().MsgBox(
                kSperreNichtSchreibbar.arg(QDir::toNativeSeparators(MyMutex->Datei())));
        // Asking the program to end does not leave this method; the return keeps the updater and
        // the start screen from running in the second copy.
        Beenden();
        return;
    }

    Fensterregister::DienstAusfuehren(QString::fromUtf8(Fensterregister::kUpdaterInitialize));
    if (Rahmenfenster* rahmen = Rahmenfenster::Instanz()) rahmen->showMaximized();

    Merixmodul::StartscreenUndZeichensatz();
    // The program can be closed while the start screen is up. Event_Close has then already run and
    // set mBeendet, and the menu is left alone.
    if (mBeendet) return;

    if (Menueeintrag* fensterliste = MenuBar()->Finden(QStringLiteral("EinstellungenFensterliste")))
        fensterliste->SetVisible(false);
}

// The window layout is saved here, before Event_Close switches the client. The result is false on
// every path, so App itself raises no objection to closing.
bool App::Event_CancelClose() {
    Merixmodul::FensterkonstellationSichern();
    return false;
}

// The lock is released after the client has been dealt with, so that another copy cannot start
// while this one is still busy with the data. MyMutex is null when Event_Open never got as far as
// creating it.
void App::Event_Close() {
    Merixmodul::MandantWechseln(Prefs::AktuellerMandantenIndex());
    if (MyMutex) MyMutex->Close();
    mBeendet = true;
}

// The handling is kept by Ausnahmebehandlung and not by App; Event_UnhandledException fetches it
// anew for every exception.
void App::FehlerbehandlungInstallieren(Fehlerbehandlung behandlung) {
    Ausnahmebehandlung::Installieren(std::move(behandlung));
}

// Returns true to go on running and false to quit. An installed handling decides alone; the log
// entry and the question below come only when there is none.
bool App::Event_UnhandledException(const QString& name, const QString& message) {
    // A copy: the handling may install another one.
    if (const Fehlerbehandlung behandlung = Ausnahmebehandlung::Installierte())
        return behandlung(name, message);
    qCritical().noquote() << "Unbehandelte Ausnahme" << name << message;
    Question frage;
    frage.Title = QStringLiteral("Merix");
    frage.Message = kFehlerfrage;
    // With a name "IOError" and the message "disk full" this reads "IOError: disk full"; without a
    // message the name stands alone, with no colon after it.
    frage.Explanation = message.isEmpty() ? name : name + QStringLiteral(": ") + message;
    frage.ActionButton = QStringLiteral("Quit");
    // Escape keeps the program running: nothing is lost by going on.
    frage.CancelButton = QStringLiteral("Continue");
    // Only the Quit button ends the program. Every other answer, including the cancel button,
    // counts as going on.
    return Dialogs::Current().Ask(frage) != QuestionAnswer::Action;
}

// This and the two tax rate methods pass on the current value of the data layer. App keeps no
// copy, so a rate changed in the settings shows at the next call.
std::shared_ptr<EinheitenListenKlasse> App::Einheitenliste() const {
    return Merixmodul::Einheitenliste();
}

double App::ReduzierterSteuersatz() const {
    return Merixmodul::ReduzierterSteuersatz();
}

double App::Vollsteuersatz() const {
    return Merixmodul::Vollsteuersatz();
}

// Rebuilds the costing submenu, one item per machine. It runs whenever the machine list reports a
// change, so it first removes what an earlier run appended and can be repeated without doubling
// items.
void App::Maschinenlistenmenueaufbauen() {
    Menueleiste* leiste = MenuBar();
    Menueeintrag* kalkulation =
        leiste ? leiste->Finden(QStringLiteral("ListenKalkulation")) : nullptr;
    if (!kalkulation) return;
    // The first item stays: it becomes the item of the first machine.
    while (kalkulation->Count() > 1) kalkulation->Remove(kalkulation->Count() - 1);

    // A missing list and an empty one differ: without a list the first item and the submenu's
    // enabled state stay as they were, while an empty list disables the submenu.
    const auto maschinen = Merixmodul::Maschinenliste();
    if (!maschinen) return;

    // The submenu's state is this method's, not the menu preparation's.
    kalkulation->SetAutoEnable(false);
    kalkulation->SetEnabled(!maschinen->empty());
    // The first item serves as the pattern: the appended ones take over its name and AutoEnable
    // and differ by index. With three machines it shows the first one, and two new items get the
    // indexes 1 and 2.
    Menueeintrag* vorlage = kalkulation->Item(0);
    int position = 0;
    for (const Merixmodul::Maschineneintrag& maschine : *maschinen) {
        // Kind and id separated by a tab, for example "Toner", a tab and "12".
        // Event_EnableMenuItems reads the pair back through TagLesen, so both sides must keep to
        // the same form.
        const QString tag = maschine.Typ + QLatin1Char('\t') + QString::number(maschine.ID);
        Menueeintrag* eintrag = position == 0 ? vorlage : nullptr;
        if (!eintrag) {
            eintrag = new Kalkulationsmenuepunkt;
            eintrag->SetName(vorlage->Name());
            eintrag->SetIndex(position);
            eintrag->SetAutoEnable(vorlage->AutoEnable());
            kalkulation->Append(eintrag);
        }
        eintrag->SetText(maschine.Name);
        eintrag->SetTag(tag);
        ++position;
    }
}

// Opens the costing windows that the settings list, kind by kind in the order of the table. A
// value of "12", a carriage return and "7" opens the window of machine 12 and then that of machine
// 7.
void App::LetzteKalkulationenOeffnen() {
    for (const Kalkulationsart& kalkulation : kKalkulationsarten) {
        const QString ids =
            Prefs::PrefGetString(QString::fromUtf8(kalkulation.Schluessel), QString(), true, true);
        if (ids.isEmpty()) continue;
        // The windows come with their subsystem; until it registers them the
        // ids are passed over.
        const Kalkulationsmenuepunkt::Fensterart* art =
            Kalkulationsmenuepunkt::FensterartVon(QString::fromUtf8(kalkulation.Art));
        // Erzeugen may be unset for a kind, and it may also give no window for a single id; that
        // id is skipped and the rest still open.
        if (!art || !art->Erzeugen) continue;
        for (const QString& id : ids.split(QLatin1Char('\r')))
            if (Fenster* fenster = art->Erzeugen(Prefs::Abgeschnitten<qint64>(Val(id))))
                fenster->Oeffnen();
    }
}

// Recomputes the ticks of the costing submenu from the windows open now and then rebuilds the
// window menu. Nothing is carried over from the previous call, so closed windows lose their tick
// without any notice of their closing.
void App::Event_EnableMenuItems() {
    Menueleiste* leiste = MenuBar();
    if (!leiste) return;
    // Only the toner machines show which costing windows are open.
    if (Menueeintrag* kalkulation = leiste->Finden(QStringLiteral("ListenKalkulation"))) {
        // Null as long as the toner windows are not registered. The loop still runs then, so that
        // old ticks are cleared.
        const auto* toner = Kalkulationsmenuepunkt::FensterartVon(QStringLiteral("Toner"));
        const auto fenster = Fensterliste::Alle();
        for (int i = 0; i < kalkulation->Count(); ++i) {
            Menueeintrag* eintrag = kalkulation->Item(i);
            eintrag->SetChecked(false);
            // The kind is compared as well as the id, so that an item of another kind with a
            // matching id stays unticked.
            const auto [art, id] = Kalkulationsmenuepunkt::TagLesen(eintrag->Tag().toString());
            if (!toner || !toner->MaschinenID ||
                art.compare(QLatin1String("Toner"), Qt::CaseInsensitive) != 0)
                continue;
            // Every open window is asked, whatever its class, so MaschinenID must cope with
            // windows that are no costing windows. The first match is enough.
            for (Fenster* f : fenster)
                if (toner->MaschinenID(f) == id) {
                    eintrag->SetChecked(true);
                    break;
                }
        }
    }
    Fenstermenueaufbauen(leiste->Finden(QStringLiteral("FensterFensterliste")));
}

// Shows the remembered window if it is still open, otherwise creates and remembers a new one. The
// argument is used only at creation; a window already open keeps the one it was made with.
void App::EinmalZeigen(QPointer<Fenster>& eigenschaft, const char* klasse,
                       const QString& argument) {
    // The property is a QPointer, which Qt sets to null when the window is deleted, so it can be
    // tested here without pointing at a destroyed object.
    if (Fenster::IstOffen(eigenschaft)) {
        eigenschaft->Show();
        return;
    }
    Fenster* neu = Fensterregister::Erzeugen(QString::fromUtf8(klasse), argument);
    if (!neu) return;
    neu->Oeffnen();
    // Remembered only after Oeffnen has returned; code that runs during the opening still finds
    // the old value in the property.
    eigenschaft = neu;
}

// Creates a further window at each call and remembers none. The result is nullptr when the
// register gave no window, so a caller that uses it has to check.
Fenster* App::NeuOeffnen(const char* klasse, const QString& argument) {
    Fenster* neu = Fensterregister::Erzeugen(QString::fromUtf8(klasse), argument);
    if (neu) neu->Oeffnen();
    return neu;
}

void App::BasiswerteEinheiten_Action() {
    EinmalZeigen(EinheitenEditfenster, Fensterregister::kEinheiteneditor);
}

void App::BasiswerteFormate_Action() {
    EinmalZeigen(Formateditfenster, Fensterregister::kFormatEditor);
}

void App::BasiswerteIndigoFarben_Action() {
    NeuOeffnen(Fensterregister::kIndigoFarbenliste);
}

// Number types and shipping types share one editor class, and the argument tells it which list to
// edit.
void App::BasiswerteNummernarten_Action() {
    NeuOeffnen(Fensterregister::kAuswahleneditor, QStringLiteral("Nummernarten"));
}

void App::BasiswerteOffsetFarben_Action() {
    NeuOeffnen(Fensterregister::kOffsetFarbenliste);
}

void App::BasiswertePapiere_Action() {
    EinmalZeigen(PapierEditfenster, Fensterregister::kPapierEditor);
}

void App::BasiswerteVersandarten_Action() {
    NeuOeffnen(Fensterregister::kAuswahleneditor, QStringLiteral("Versandarten"));
}

void App::BasiswerteWarengruppen_Action() {
    EinmalZeigen(Warengruppenfenster, Fensterregister::kWarengruppeneditor);
}

void App::DateiAuswertungen_Action() {
    NeuOeffnen(Fensterregister::kAuswertungsController);
}

void App::DateiDatensicherung_Action() {
    NeuOeffnen(Fensterregister::kBackupRestoreDialog);
}

void App::DateiEinstellungen_Action() {
    Fenster* einstellungen =
        Fensterregister::Erzeugen(QString::fromUtf8(Fensterregister::kEinstellungseditor));
    if (!einstellungen) return;
    // Set before ShowModal, so that the property already points to the settings window while the
    // user is working in it.
    Vorgabenfenster = einstellungen;
    einstellungen->ShowModal();
}

// Resets a single window: the first in the list that is both visible and a document window.
// Palettes and dialogs are passed over, and the return ends the search.
void App::DateiFensterzurücksetzen_Action() {
    for (Fenster* fenster : Fensterliste::Alle())
        if (fenster->Visible() && fenster->Art() == Fenster::Rahmenart::Dokument) {
            Fenstergeometrie(fenster);
            return;
        }
}

void App::DateiSchliessen_Action() {
    // The window is looked up again, because the one that made the command available may have gone
    // in the meantime; without one nothing happens.
    if (Fenster* fenster = VordersterDokumentfenster()) fenster->Schliessen();
}

void App::FensterAllenachvornebringen_Action() {
    AlleFensternachvorne();
}

void App::HilfeEntwicklungsVorschlag_Action() {
    Fensterregister::DienstAusfuehren(QString::fromUtf8(Fensterregister::kShowFeatureRequest));
}

void App::HilfeFehlerreport_Action() {
    Fensterregister::DienstAusfuehren(QString::fromUtf8(Fensterregister::kShowBugReport));
}

void App::HilfeMERIXOnlineHilfe_Action() {
    WebadresseOeffnen(Hilfeseite(QStringLiteral("handbuch")));
}

void App::HilfeSuchenachAktualisierungen_Action() {
    Fensterregister::DienstAusfuehren(QString::fromUtf8(Fensterregister::kUpdateCheckNow));
}

void App::ImportierenKundendaten_Action() {
    NeuOeffnen(Fensterregister::kKundenImportFenster);
}

// The address, offer, order and invoice lists are created with the name of their defaults as
// argument; the article and machine lists are created without one.
void App::ListenAdressen_Action() {
    EinmalZeigen(Kundenliste, Fensterregister::kKundenlistenfenster,
                 QStringLiteral("KundenlistenfensterVorgaben"));
}

void App::ListenAngebote_Action() {
    EinmalZeigen(Angebotsliste, Fensterregister::kAngebotslistenfenster,
                 QStringLiteral("AngebotslistenfensterVorgaben"));
}

void App::ListenArtikel_Action() {
    EinmalZeigen(Artikelliste, Fensterregister::kArtikelListenfenster);
}

void App::ListenAuftraege_Action() {
    EinmalZeigen(AktAuftragsliste, Fensterregister::kAktAuftragslistenfenster,
                 QStringLiteral("AktAuftragslistenfensterVorgaben"));
}

void App::ListenObjekte_Action() {
    EinmalZeigen(Maschinenliste, Fensterregister::kMaschinenlistenfenster);
}

void App::ListenRechnungen_Action() {
    EinmalZeigen(Rechnungsliste, Fensterregister::kRechnungslistenfenster,
                 QStringLiteral("RechnungslistenfensterVorgaben"));
}

void App::Variablenformate_Action() {
    if (Fenster* formate =
            Fensterregister::Erzeugen(QString::fromUtf8(Fensterregister::kVariablenFormatEditor)))
        formate->ShowModal();
}

// Shows the class name of each listed window on its own line. Event_Open hides the menu item of
// this command. The names come from Qt's meta object, so a class without Q_OBJECT appears under
// the name of its base class.
void App::EinstellungenFensterliste_Action() {
    QString text;
    for (Fenster* fenster : Fensterliste::Alle())
        text += QString::fromLatin1(fenster->metaObject()->className()) + QLatin1Char('\r');
    Dialogs::Current().MsgBox(text);
}

}  // namespace merix
