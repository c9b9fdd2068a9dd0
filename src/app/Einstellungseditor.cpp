/*
 * Puts the settings pages together in one modal window and steers between them. A row chosen in
 * the list sets the panel's page, and the panel's change handler then updates the help address
 * and, for the number ranges, the page's content. Closing runs in two steps: Event_CancelClose
 * stores the customer groups and clients and can still stop the close, then Event_Close saves the
 * window position and gives the palette back. The pages share one label array, and some of them
 * hold references to each other or to the window, so the order in which they are made matters.
 */
#include "app/Einstellungseditor.h"

#include <QFontDatabase>
#include <array>

#include "app/Einstellungsregistrierung.h"
#include "controls/Helpbutton.h"
#include "controls/PrefsFenster.h"
#include "database/Aenderungsmelder.h"
#include "platform/UrlOeffner.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fensterregister.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Seitenfeld.h"
#include "preferences/Prefs.h"
#include "support/LetzteAktion.h"

// Stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one. The call makes
// sure that the compiled-in images are registered even when they are linked from a static library.
static void EinstellungsbilderLaden() {
    Q_INIT_RESOURCE(Hilfebilder);
}

namespace merix {

namespace {

// Restoring and saving the window position must use the same key, or the saved position is not
// found again.
const QString kFensterschluessel = QStringLiteral("Einstellungseditor");

// The rows of the page list; row k shows page k + 1.
const std::array<const char*, 9> kSeitenzeilen{
    "Nummernkreise",        "Druckvorgaben",       "Formularsatzspiegel",
    "Gruppendarstellungen", "Kopf- und Fußzeilen", "Listen-Ausgabeformate",
    "Allgemeines",          "Mandanten",           "Kundengruppen"};

}  // namespace

Einstellungseditor::Einstellungseditor()
    : Fenster(Rahmenart::Modal, QStringLiteral("Merix Voreinstellungen")) {
    EinstellungsbilderLaden();
    setFixedSize(540, 400);
    SetMaximierbar(false);
    // No close box: "Fertig" is the one way out, and closing stores.
    setWindowFlag(Qt::CustomizeWindowHint, true);
    // The single title bar buttons can be switched off because CustomizeWindowHint, set just
    // before, turns off the default set of hints.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);

    // Must come first: each page below builds its controls on a page of the panel that this call
    // makes.
    SeitenlisteAnlegen();
    Nummern.emplace(ppMainSelection->Seite(kNummernkreise), stBeschriftung);
    Druckvorgaben.emplace(ppMainSelection->Seite(kDruckvorgaben), stBeschriftung);
    Listenbereich.emplace(ppMainSelection->Seite(kFormularsatzspiegel), stBeschriftung);
    // Made before the page "Allgemeines", which receives a reference to it.
    Gruppen.emplace(ppMainSelection->Seite(kGruppendarstellungen));
    // A group display stored or deleted, here or in its editor above this
    // window, shows in the list and in the page "Allgemeines" at once.
    Merixmodul::Aenderungsmelder::Beobachten(this, Merixmodul::Dokumentliste::Gruppenformate,
                                             [this] { GruppendarstellungenAuffrischen(); });
    KopfFuss.emplace(ppMainSelection->Seite(kKopfUndFusszeilen), stBeschriftung, *this);
    Listenformate.emplace(ppMainSelection->Seite(kListenAusgabeformate), stBeschriftung);
    // Dereferences Gruppen, which is undefined for an empty optional, so this line cannot move
    // above the one that fills it.
    Allgemeines.emplace(ppMainSelection->Seite(kAllgemeines), stBeschriftung, *Gruppen);
    // A client the user must complete is shown on its page.
    Mandanten.emplace(ppMainSelection->Seite(kMandanten), stBeschriftung,
                      [this] { lbMainSelection->SetListIndex(kMandanten - 1); });
    Kundengruppen.emplace(ppMainSelection->Seite(kKundengruppen));
}

void Einstellungseditor::SeitenlisteAnlegen() {
    lbMainSelection = new Listenfeld(this);
    lbMainSelection->SetName(QStringLiteral("lbMainSelection"));
    lbMainSelection->Platzieren(0, 0, 150, 400);
    lbMainSelection->SetColumnCount(1);
    lbMainSelection->SetHasHeading(false);
    for (const char* zeile : kSeitenzeilen) lbMainSelection->AddRow(QString::fromUtf8(zeile));

    ppMainSelection = new Seitenfeld(this);
    ppMainSelection->SetName(QStringLiteral("ppMainSelection"));
    ppMainSelection->Platzieren(150, 0, 390, 360);
    // kSeitenzahl is 10: the empty page 0 and the nine pages that have a row in the list.
    ppMainSelection->SetPanelCount(kSeitenzahl);

    HilfeButton = new Helpbutton(this);
    HilfeButton->SetName(QStringLiteral("HilfeButton"));
    HilfeButton->Platzieren(160, 368, 70, 22);
    HilfeButton->SetCaption(QStringLiteral("Hilfe"));
    HilfeButton->SetIcon(QStringLiteral("16-message-info.png"));
    HilfeButton->setFont(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont));
    // Starts with the general topic of the empty page; each page change replaces the address.
    HilfeButton->URL = Hilfeseite(Hilfethema(kLeer)).toString();

    pbFertig = new Druckknopf(this);
    pbFertig->SetName(QStringLiteral("pbFertig"));
    pbFertig->Platzieren(450, 366, 80, 24);
    pbFertig->SetCaption(QStringLiteral("Fertig"));

    // The window starts with row 0, which the Change handler below turns into page 1, the number
    // ranges.
    lbMainSelection->Open = [this] { lbMainSelection->SetListIndex(0); };
    lbMainSelection->Change = [this] { lbMainSelection_Change(); };
    ppMainSelection->Change = [this] { ppMainSelection_Change(); };
    pbFertig->Action = [this] { Schliessen(); };
}

QString Einstellungseditor::Hilfethema(int seite) {
    switch (seite) {
        case kNummernkreise:
            return QStringLiteral("nummernkreise");
        case kDruckvorgaben:
            return QStringLiteral("druckvorgaben");
        case kFormularsatzspiegel:
            return QStringLiteral("formularsatzspiegel");
        case kGruppendarstellungen:
            return QStringLiteral("gruppendarstellungen");
        case kKopfUndFusszeilen:
            return QStringLiteral("kopf--und-fusszeilen");
        case kListenAusgabeformate:
            return QStringLiteral("allgemeines");
        // The empty page and the pages not named above lead to the general settings topic.
        default:
            return QStringLiteral("einstellungen");
    }
}

void Einstellungseditor::Event_Open() {
    LetzteAktionSetzen(QStringLiteral("Einstellungseditor Open"));
    Prefs::PrefRestoreWindowBounds(this, false, true, kFensterschluessel);
    Nummern->UserEdits = true;
    LetzteAktionSetzen(QStringLiteral("Einstellungseditor Open fertig"));
}

bool Einstellungseditor::Event_CancelClose(bool appQuitting) {
    Q_UNUSED(appQuitting);
    // True keeps the window open. The customer groups go first, and if they fail the clients are
    // not tried. If only the clients fail, the groups are already stored, and the next attempt to
    // close stores them again.
    return !Kundengruppen->KundengruppenSichern() || !Mandanten->MandantenSichern();
}

void Einstellungseditor::Event_Close() {
    Prefs::PrefSaveWindowBounds(kFensterschluessel, false, true, this);
    // The palette outlives the settings.
    KopfFuss->PaletteZurueckgeben();
}

void Einstellungseditor::lbMainSelection_Change() {
    // Row 7, "Mandanten", shows page 8. With no row chosen the index is -1, which gives page 0,
    // the empty page.
    ppMainSelection->SetValue(lbMainSelection->ListIndex() + 1);
}

void Einstellungseditor::ppMainSelection_Change() {
    const int seite = ppMainSelection->Value();
    // The number ranges are shown afresh each time their page comes up; the other pages need no
    // call here.
    if (seite == kNummernkreise) Nummern->Zeigen();
    HilfeButton->URL = Hilfeseite(Hilfethema(seite)).toString();
}

void Einstellungseditor::GruppendarstellungenAuffrischen() {
    // A choice made on the page "Allgemeines" and not yet stored stays chosen.
    Popupmenue* anzeige = Allgemeines->pmGruppenanzeige1;
    // Kept as text and read before the refill, because a new or deleted display can shift the
    // rows. With nothing chosen in the popup, the stored display is used instead.
    const QString gewaehlt = anzeige->ListIndex() >= 0
                                 ? anzeige->Text()
                                 : Allgemeinesseite::GespeicherteGruppenanzeige();
    Gruppen->Gruppendarstellungslistefuellen();
    Allgemeines->GruppenanzeigeFuellen(gewaehlt);
}

void EinstellungenRegistrieren() {
    // The factory ignores its argument and makes a new window on each call, so every opening reads
    // the settings again.
    Fensterregister::Registrieren(
        QString::fromUtf8(Fensterregister::kEinstellungseditor),
        [](const QString&) -> Fenster* { return new Einstellungseditor(); });
}

}  // namespace merix
