#include "app/App.h"

#include <QLockFile>

#include "app/Fensterregister.h"
#include "app/Mandantenuntermenue.h"
#include "app/MenuBar1.h"
#include "controls/Fenstermenue.h"
#include "controls/Kalkulationsmenuepunkt.h"
#include "platform/Dialogs.h"
#include "platform/UrlOeffner.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Fensterliste.h"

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

}  // namespace

App::App() {
    SetVersion(Programmversion());
    MenuBar1& leiste = MenuBar1::Instanz();
    SetMenuBar(&leiste);
    BefehleRegistrieren();
    Mandantenmenue::Install(
        std::make_shared<Mandantenuntermenue>(leiste.Finden(QStringLiteral("DateiMandanten"))));
}

App::~App() {
    Mandantenmenue::Install(nullptr);
}

App* AppInstance() {
    return qobject_cast<App*>(Anwendungsobjekt::Instanz());
}

void App::BefehleRegistrieren() {
    namespace R = Fensterregister;
    struct Befehl {
        const char* Item;
        void (App::*Ausfuehren)();
        const char* Klasse;  // the window class it needs, or nullptr
        const char* Dienst;  // the service it needs, or nullptr
    };
    static const Befehl kBefehle[] = {
        {"BasiswerteEinheiten", &App::_BasiswerteEinheiten_Action, R::kEinheiteneditor, nullptr},
        {"BasiswerteFormate", &App::_BasiswerteFormate_Action, R::kFormatEditor, nullptr},
        {"BasiswerteIndigoFarben", &App::_BasiswerteIndigoFarben_Action, R::kIndigoFarbenliste,
         nullptr},
        {"BasiswerteNummernarten", &App::_BasiswerteNummernarten_Action, R::kAuswahleneditor,
         nullptr},
        {"BasiswerteOffsetFarben", &App::_BasiswerteOffsetFarben_Action, R::kOffsetFarbenliste,
         nullptr},
        {"BasiswertePapiere", &App::_BasiswertePapiere_Action, R::kPapierEditor, nullptr},
        {"BasiswerteVersandarten", &App::_BasiswerteVersandarten_Action, R::kAuswahleneditor,
         nullptr},
        {"BasiswerteWarengruppen", &App::_BasiswerteWarengruppen_Action, R::kWarengruppeneditor,
         nullptr},
        {"DateiAuswertungen", &App::_DateiAuswertungen_Action, R::kAuswertungsController, nullptr},
        {"DateiDatensicherung", &App::_DateiDatensicherung_Action, R::kBackupRestoreDialog,
         nullptr},
        {"DateiEinstellungen", &App::_DateiEinstellungen_Action, R::kEinstellungseditor, nullptr},
        {"DateiFensterzurücksetzen", &App::_DateiFensterzurücksetzen_Action, nullptr, nullptr},
        {"FensterAllenachvornebringen", &App::_FensterAllenachvornebringen_Action, nullptr,
         nullptr},
        {"HilfeEntwicklungsVorschlag", &App::_HilfeEntwicklungsVorschlag_Action, nullptr,
         R::kShowFeatureRequest},
        {"HilfeFehlerreport", &App::_HilfeFehlerreport_Action, nullptr, R::kShowBugReport},
        {"HilfeMERIXOnlineHilfe", &App::_HilfeMERIXOnlineHilfe_Action, nullptr, nullptr},
        {"HilfeSuchenachAktualisierungen", &App::_HilfeSuchenachAktualisierungen_Action, nullptr,
         R::kUpdateCheckNow},
        {"ImportierenKundendaten", &App::_ImportierenKundendaten_Action, R::kKundenImportFenster,
         nullptr},
        {"ListenAdressen", &App::_ListenAdressen_Action, R::kKundenlistenfenster, nullptr},
        {"ListenAngebote", &App::_ListenAngebote_Action, R::kAngebotslistenfenster, nullptr},
        {"ListenArtikel", &App::_ListenArtikel_Action, R::kArtikelListenfenster, nullptr},
        {"ListenAuftraege", &App::_ListenAuftraege_Action, R::kAktAuftragslistenfenster, nullptr},
        {"ListenObjekte", &App::_ListenObjekte_Action, R::kMaschinenlistenfenster, nullptr},
        {"ListenRechnungen", &App::_ListenRechnungen_Action, R::kRechnungslistenfenster, nullptr},
        {"Variablenformate", &App::_Variablenformate_Action, R::kVariablenFormatEditor, nullptr},
        {"EinstellungenFensterliste", &App::_EinstellungenFensterliste_Action, nullptr, nullptr},
    };
    for (const Befehl& befehl : kBefehle) {
        Verfuegbarkeit verfuegbar;
        if (befehl.Klasse)
            verfuegbar = [klasse = befehl.Klasse] { return R::Vorhanden(klasse); };
        else if (befehl.Dienst)
            verfuegbar = [dienst = befehl.Dienst] { return R::DienstVorhanden(dienst); };
        MenuHandler(
            QString::fromUtf8(befehl.Item),
            [this, ausfuehren = befehl.Ausfuehren] { (this->*ausfuehren)(); },
            std::move(verfuegbar));
    }
}

void App::Event_Open() {
    if (Menueeintrag* fensterliste = MenuBar()->Finden(QStringLiteral("EinstellungenFensterliste")))
        fensterliste->SetVisible(false);
}

void App::Event_EnableMenuItems() {
    Menueleiste* leiste = MenuBar();
    if (!leiste) return;
    // Only the toner machines show which costing windows are open.
    if (Menueeintrag* kalkulation = leiste->Finden(QStringLiteral("ListenKalkulation"))) {
        const auto* toner = Kalkulationsmenuepunkt::FensterartVon(QStringLiteral("Toner"));
        const auto fenster = Fensterliste::Alle();
        for (int i = 0; i < kalkulation->Count(); ++i) {
            Menueeintrag* eintrag = kalkulation->Item(i);
            eintrag->SetChecked(false);
            const auto [art, id] = Kalkulationsmenuepunkt::TagLesen(eintrag->Tag().toString());
            if (!toner || !toner->MaschinenID ||
                art.compare(QLatin1String("Toner"), Qt::CaseInsensitive) != 0)
                continue;
            for (Fenster* f : fenster)
                if (toner->MaschinenID(f) == id) {
                    eintrag->SetChecked(true);
                    break;
                }
        }
    }
    Fenstermenueaufbauen(leiste->Finden(QStringLiteral("FensterFensterliste")));
}

void App::EinmalZeigen(QPointer<Fenster>& eigenschaft, const char* klasse,
                       const QString& argument) {
    if (Fenster::IstOffen(eigenschaft)) {
        eigenschaft->Show();
        return;
    }
    Fenster* neu = Fensterregister::Erzeugen(QString::fromUtf8(klasse), argument);
    if (!neu) return;
    neu->Oeffnen();
    eigenschaft = neu;
}

Fenster* App::NeuOeffnen(const char* klasse, const QString& argument) {
    Fenster* neu = Fensterregister::Erzeugen(QString::fromUtf8(klasse), argument);
    if (neu) neu->Oeffnen();
    return neu;
}

void App::_BasiswerteEinheiten_Action() {
    EinmalZeigen(EinheitenEditfenster, Fensterregister::kEinheiteneditor);
}

void App::_BasiswerteFormate_Action() {
    EinmalZeigen(Formateditfenster, Fensterregister::kFormatEditor);
}

void App::_BasiswerteIndigoFarben_Action() {
    NeuOeffnen(Fensterregister::kIndigoFarbenliste);
}

void App::_BasiswerteNummernarten_Action() {
    NeuOeffnen(Fensterregister::kAuswahleneditor, QStringLiteral("Nummernarten"));
}

void App::_BasiswerteOffsetFarben_Action() {
    NeuOeffnen(Fensterregister::kOffsetFarbenliste);
}

void App::_BasiswertePapiere_Action() {
    EinmalZeigen(PapierEditfenster, Fensterregister::kPapierEditor);
}

void App::_BasiswerteVersandarten_Action() {
    NeuOeffnen(Fensterregister::kAuswahleneditor, QStringLiteral("Versandarten"));
}

void App::_BasiswerteWarengruppen_Action() {
    EinmalZeigen(Warengruppenfenster, Fensterregister::kWarengruppeneditor);
}

void App::_DateiAuswertungen_Action() {
    NeuOeffnen(Fensterregister::kAuswertungsController);
}

void App::_DateiDatensicherung_Action() {
    NeuOeffnen(Fensterregister::kBackupRestoreDialog);
}

void App::_DateiEinstellungen_Action() {
    Fenster* einstellungen =
        Fensterregister::Erzeugen(QString::fromUtf8(Fensterregister::kEinstellungseditor));
    if (!einstellungen) return;
    Vorgabenfenster = einstellungen;
    einstellungen->ShowModal();
}

void App::_DateiFensterzurücksetzen_Action() {
    for (Fenster* fenster : Fensterliste::Alle())
        if (fenster->Visible() && fenster->Art() == Fenster::Rahmenart::Dokument) {
            Fenstergeometrie(fenster);
            return;
        }
}

void App::_FensterAllenachvornebringen_Action() {
    AlleFensternachvorne();
}

void App::_HilfeEntwicklungsVorschlag_Action() {
    Fensterregister::DienstAusfuehren(QString::fromUtf8(Fensterregister::kShowFeatureRequest));
}

void App::_HilfeFehlerreport_Action() {
    Fensterregister::DienstAusfuehren(QString::fromUtf8(Fensterregister::kShowBugReport));
}

void App::_HilfeMERIXOnlineHilfe_Action() {
    UrlOeffner::Current().Oeffnen(Hilfeseite(QStringLiteral("handbuch")));
}

void App::_HilfeSuchenachAktualisierungen_Action() {
    Fensterregister::DienstAusfuehren(QString::fromUtf8(Fensterregister::kUpdateCheckNow));
}

void App::_ImportierenKundendaten_Action() {
    NeuOeffnen(Fensterregister::kKundenImportFenster);
}

void App::_ListenAdressen_Action() {
    EinmalZeigen(Kundenliste, Fensterregister::kKundenlistenfenster,
                 QStringLiteral("KundenlistenfensterVorgaben"));
}

void App::_ListenAngebote_Action() {
    EinmalZeigen(Angebotsliste, Fensterregister::kAngebotslistenfenster,
                 QStringLiteral("AngebotslistenfensterVorgaben"));
}

void App::_ListenArtikel_Action() {
    EinmalZeigen(Artikelliste, Fensterregister::kArtikelListenfenster);
}

void App::_ListenAuftraege_Action() {
    EinmalZeigen(AktAuftragsliste, Fensterregister::kAktAuftragslistenfenster,
                 QStringLiteral("AktAuftragslistenfensterVorgaben"));
}

void App::_ListenObjekte_Action() {
    EinmalZeigen(Maschinenliste, Fensterregister::kMaschinenlistenfenster);
}

void App::_ListenRechnungen_Action() {
    EinmalZeigen(Rechnungsliste, Fensterregister::kRechnungslistenfenster,
                 QStringLiteral("RechnungslistenfensterVorgaben"));
}

void App::_Variablenformate_Action() {
    if (Fenster* formate =
            Fensterregister::Erzeugen(QString::fromUtf8(Fensterregister::kVariablenFormatEditor)))
        formate->ShowModal();
}

void App::_EinstellungenFensterliste_Action() {
    QString text;
    for (Fenster* fenster : Fensterliste::Alle())
        text += QString::fromLatin1(fenster->metaObject()->className()) + QLatin1Char('\r');
    Dialogs::Current().MsgBox(text);
}

void App::AngebotslisteAktualisieren() {
    if (Fenster::IstOffen(Angebotsliste))
        Fensterregister::Aktualisieren(QString::fromUtf8(Fensterregister::kAngebotslistenfenster),
                                       Angebotsliste);
}

void App::ArtikellisteAktualisieren() {
    if (Fenster::IstOffen(Artikelliste))
        Fensterregister::Aktualisieren(QString::fromUtf8(Fensterregister::kArtikelListenfenster),
                                       Artikelliste);
}

void App::Auftragslisteaktualisieren() {
    if (Fenster::IstOffen(AktAuftragsliste))
        Fensterregister::Aktualisieren(
            QString::fromUtf8(Fensterregister::kAktAuftragslistenfenster), AktAuftragsliste);
}

void App::Kundenlisteaktualisieren() {
    if (Fenster::IstOffen(Kundenliste))
        Fensterregister::Aktualisieren(QString::fromUtf8(Fensterregister::kKundenlistenfenster),
                                       Kundenliste);
}

void App::RechnungslisteAktualisieren() {
    if (Fenster::IstOffen(Rechnungsliste))
        Fensterregister::Aktualisieren(QString::fromUtf8(Fensterregister::kRechnungslistenfenster),
                                       Rechnungsliste);
}

}  // namespace merix
