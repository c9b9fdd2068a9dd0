#include "editors/Angebotseditor.h"

#include <tuple>

#include "controls/Angebotstoolbar.h"
#include "controls/CoCoAnschriften.h"
#include "controls/CoCoGruppeneditor.h"
#include "controls/CoCoKundeAP.h"
#include "controls/CoCoTextMitBausteinen.h"
#include "controls/ccDatum.h"
#include "controls/ccUhrzeit.h"
#include "controls/efStrukturText.h"
#include "controls/efStrukturTextArea.h"
#include "controls/pmStatistikgruppenwaehler.h"
#include "database/Nummernvorlagen.h"
#include "database/Wertehilfen.h"
#include "database/gui/Bearbeiten.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Registerfeld.h"
#include "platform/gui/Trennlinie.h"
#include "records/Angebotsklasse.h"
#include "records/PositionsGruppenListenKlasse.h"

namespace merix {

namespace {

constexpr int kBreite = 700;
constexpr int kHoehe = 600;

}  // namespace

Angebotseditor::Angebotseditor(quint64 key, bool duplikat) {
    // The key is unsigned in the table; a value that reads as negative is no
    // stored offer to copy.
    if (duplikat && static_cast<qint64>(key) > 0) {
        const Angebotsklasse quelle(nullptr, key);
        mAngebot = std::make_shared<Angebotsklasse>(this, quelle);
    } else {
        mAngebot = std::make_shared<Angebotsklasse>(this, key);
    }
    MeinEditorSetzen(mAngebot);
    ObjectToEdit = mAngebot;
    Constructor();
    CreateControls();
    Binden();
}

Angebotseditor::~Angebotseditor() {
    // The group editor lets go of the offer's group list when it goes, and
    // the list goes with the offer, before the window's children.
    delete ccGruppeneditor1;
}

void Angebotseditor::CreateControls() {
    Angebotstoolbar1 = new Angebotstoolbar(this);
    Angebotstoolbar1->setObjectName(QStringLiteral("Angebotstoolbar1"));
    Angebotstoolbar1->DrucksachenwahlAnhaengen();
    // Without an order editor that makes orders from offers the item has
    // nothing to open.
    Angebotstoolbar1->Auftragsbutton->setEnabled(Merixmodul::AuftragAusAngebotMoeglich());
    LeisteEinrichten(*Angebotstoolbar1, kBreite, kHoehe);

    tpMain = new Registerfeld(this);
    tpMain->SetName(QStringLiteral("tpMain"));
    Platzieren(*tpMain, 20, 14, 660, 566);
    tpMain->SetAnker(true, true, true, true);
    tpMain->SetTabs({QStringLiteral("Übersicht"), QStringLiteral("Positionen"),
                     QStringLiteral("Texte"), QStringLiteral("Anschriften")});
    QWidget* uebersicht = tpMain->Seite(0);
    QWidget* positionen = tpMain->Seite(1);
    QWidget* texte = tpMain->Seite(2);
    QWidget* anschriften = tpMain->Seite(3);

    Separator2 = new Trennlinie(this);
    Separator2->SetName(QStringLiteral("Separator2"));
    Platzieren(*Separator2, 0, -1, kBreite, 2);
    Separator2->SetAnker(true, true, true, false);

    // Page 1: the header data.
    NeueBeschriftung(stBeschriftung, 0, uebersicht, QStringLiteral("Titel:"), 40, 60, 100, true);
    NeueBeschriftung(stBeschriftung, 1, uebersicht, QStringLiteral("Kunde:"), 40, 92, 100, true);
    NeueBeschriftung(stBeschriftung, 3, uebersicht, QStringLiteral("Notizen:"), 40, 188, 100,
                     false);
    NeueBeschriftung(stBeschriftung, 4, uebersicht, QStringLiteral("Angebotsnr.:"), 40, 124, 100,
                     true);
    NeueBeschriftung(stBeschriftung, 5, uebersicht, QStringLiteral("Bearbeiter:"), 40, 156, 100,
                     true)
        ->SetEnabled(false);
    for (const auto& [index, text, top] :
         {std::tuple{7, "Angebot:", 124}, std::tuple{8, "Liefertermin:", 156},
          std::tuple{9, "Warengruppe:", 187}}) {
        const int breite = index == 7 ? 70 : 122;
        NeueBeschriftung(stBeschriftung, index, uebersicht, QString::fromUtf8(text), 422 - breite,
                         top, breite, true)
            ->SetAnker(false, true, true, false);
    }

    efTitel = new efStrukturText(uebersicht);
    efTitel->SetName(QStringLiteral("efTitel"));
    Platzieren(*efTitel, 152, 60, 508, 22);
    efTitel->SetAnker(true, true, true, false);
    efTitel->SetMaximumCharacterCount(80);

    CoCoKundeAP1 = new CoCoKundeAP(uebersicht);
    CoCoKundeAP1->SetName(QStringLiteral("CoCoKundeAP1"));
    Platzieren(*CoCoKundeAP1, 152, 92, 508, 22);
    CoCoKundeAP1->SetAnker(true, true, true, false);

    efAngNummer = new efStrukturText(uebersicht);
    efAngNummer->SetName(QStringLiteral("efAngNummer"));
    Platzieren(*efAngNummer, 152, 124, 154, 22);
    efAngNummer->SetAnker(true, true, true, false);
    efAngNummer->SetMaximumCharacterCount(20);

    bbAutonummer = new Bevelknopf(uebersicht);
    bbAutonummer->SetName(QStringLiteral("bbAutonummer"));
    Platzieren(*bbAutonummer, 318, 124, 22, 22);
    bbAutonummer->SetAnker(false, true, true, false);
    bbAutonummer->SetCaption(QStringLiteral("<"));
    bbAutonummer->setFocusPolicy(Qt::NoFocus);

    const auto datum = [&](const QString& name, int top) {
        auto* feld = new ccDatum(uebersicht);
        feld->SetName(name);
        Platzieren(*feld, 434, top, 122, 22);
        feld->SetAnker(false, true, true, false);
        feld->Editable = true;
        feld->Hintergrundfarbe = QColor(0x33, 0x33, 0x33);
        feld->Kalendertextfarbe = QColor(0xFF, 0xFF, 0xFF);
        feld->Tagesdatumsfarbe = QColor(0x00, 0x00, 0xFF);
        return feld;
    };
    const auto uhrzeit = [&](const QString& name, int top) {
        auto* feld = new ccUhrzeit(uebersicht);
        feld->SetName(name);
        Platzieren(*feld, 568, top, 92, 22);
        feld->SetAnker(false, true, true, false);
        feld->Editable = true;
        return feld;
    };
    DatAngebot = datum(QStringLiteral("DatAngebot"), 124);
    UhrAngebot = uhrzeit(QStringLiteral("UhrAngebot"), 124);

    pmMitarbeiter = new Popupmenue(uebersicht);
    pmMitarbeiter->SetName(QStringLiteral("pmMitarbeiter"));
    Platzieren(*pmMitarbeiter, 152, 156, 154, 20);
    pmMitarbeiter->SetAnker(true, true, true, false);
    pmMitarbeiter->SetEnabled(false);

    datLiefertermin = datum(QStringLiteral("datLiefertermin"), 156);
    UhrLiefertermin = uhrzeit(QStringLiteral("UhrLiefertermin"), 156);

    pmStg = new pmStatistikgruppenwaehler(uebersicht);
    pmStg->SetName(QStringLiteral("pmStg"));
    Platzieren(*pmStg, 434, 187, 226, 20);
    pmStg->SetAnker(false, true, true, false);

    efNotizen = NeuerNotizbereich(uebersicht, QStringLiteral("efNotizen"), 40, 220, 620, 338);

    // Page 2: the position groups.
    ccGruppeneditor1 = new CoCoGruppeneditor(positionen);
    ccGruppeneditor1->SetName(QStringLiteral("ccGruppeneditor1"));
    Platzieren(*ccGruppeneditor1, 30, 60, 640, 508);
    ccGruppeneditor1->SetAnker(true, true, true, true);

    // Pages 3 and 4: the texts and the addresses keep their height.
    const auto platzieren = [&](auto* container, const QString& name, int top) {
        container->SetName(name);
        Platzieren(*container, 40, top, 620, 190);
        container->SetAnker(true, true, true, false);
        return container;
    };
    CoCoVortext = platzieren(new CoCoTextMitBausteinen(texte), QStringLiteral("CoCoVortext"), 59);
    CoCoVNachtext =
        platzieren(new CoCoTextMitBausteinen(texte), QStringLiteral("CoCoVNachtext"), 274);
    CoCoRechnungsanschrift =
        platzieren(new CoCoAnschriften(anschriften), QStringLiteral("CoCoRechnungsanschrift"), 60);
    CoCoLieferanschrift =
        platzieren(new CoCoAnschriften(anschriften), QStringLiteral("CoCoLieferanschrift"), 274);

    Steuerelement::Tabreihenfolge({efTitel, CoCoKundeAP1, efAngNummer, DatAngebot, UhrAngebot,
                                   datLiefertermin, UhrLiefertermin, pmStg, efNotizen});
    Steuerelement::Tabreihenfolge({CoCoVortext, CoCoVNachtext});
    Steuerelement::Tabreihenfolge({CoCoRechnungsanschrift, CoCoLieferanschrift});
    tpMain->SetValue(0);
}

void Angebotseditor::Binden() {
    Angebotstoolbar1->Action = [this](Werkzeugknopf& item) { Angebotstoolbar1_Action(item); };
    Angebotstoolbar1->DropDownMenuAction = [this](Werkzeugknopf& item, Menueeintrag& gewaehlt) {
        Angebotstoolbar1_DropDownMenuAction(item, gewaehlt);
    };

    ccGruppeneditor1->Open = [this] { ccGruppeneditor1_Open(); };

    efTitel->Open = [this] { efTitel->SetText(Angebot().Titel()); };
    efTitel->TextChange = [this] {
        Angebot().SetTitel(efTitel->Text());
        Titelzeilenaktualisierung();
    };

    CoCoKundeAP1->Open = [this] { CoCoKundeAP1_Open(); };
    CoCoKundeAP1->Kundenaenderung = [this] { Angebot().SetKunde(CoCoKundeAP1->Kundennummer()); };
    CoCoKundeAP1->APAenderung = [this] {
        Angebot().SetAnsprechpartner(CoCoKundeAP1->AnsprechpartnerID());
    };

    CoCoVortext->Open = [this] {
        CoCoVortext->SetCaption(QStringLiteral("Vortext:"));
        CoCoVortext->BSKennung = QStringLiteral("TextAngebotVor");
        CoCoVortext->SetText(Angebot().Vortext());
    };
    CoCoVortext->TextChange = [this] {
        Angebot().SetVortext(CoCoVortext->Text());
        CheckChanged();
    };
    CoCoVNachtext->Open = [this] {
        CoCoVNachtext->SetCaption(QStringLiteral("Nachtext:"));
        CoCoVNachtext->BSKennung = QStringLiteral("TextAngebotNach");
        CoCoVNachtext->SetText(Angebot().Nachtext());
    };
    CoCoVNachtext->TextChange = [this] {
        Angebot().SetNachtext(CoCoVNachtext->Text());
        CheckChanged();
    };
    CoCoRechnungsanschrift->Open = [this] {
        CoCoRechnungsanschrift->stCaption->SetText(QStringLiteral("Rechnungsadr.:"));
        CoCoRechnungsanschrift->efInhalt->SetText(Angebot().Rechnungsadresse());
    };
    CoCoRechnungsanschrift->TextChange = [this] {
        Angebot().SetRechnungsadresse(CoCoRechnungsanschrift->Text());
        CheckChanged();
    };
    CoCoLieferanschrift->Open = [this] {
        CoCoLieferanschrift->stCaption->SetText(QStringLiteral("Lieferanschrift:"));
        CoCoLieferanschrift->efInhalt->SetText(Angebot().Lieferadresse());
    };
    CoCoLieferanschrift->TextChange = [this] {
        Angebot().SetLieferadresse(CoCoLieferanschrift->Text());
        CheckChanged();
    };

    efNotizen->Open = [this] { efNotizen->SetText(Angebot().Bemerkungen()); };
    efNotizen->TextChange = [this] { Angebot().SetBemerkungen(efNotizen->Text()); };

    efAngNummer->Open = [this] {
        efAngNummer->SetText(Angebot().Nummer());
        PdfFreigeben();
    };
    efAngNummer->TextChange = [this] { efAngNummer_TextChange(); };
    bbAutonummer->Action = [this] { bbAutonummer_Action(); };

    pmStg->Open = [this] { pmStg_Open(); };
    pmStg->Change = [this] { pmStg_Change(); };

    DatAngebot->Open = [this] {
        DatAngebot->SetAktdatum(Merixmodul::DatumKopie(Angebot().Abgabe()));
    };
    DatAngebot->Changed = [this] { DatAngebot_Changed(); };
    UhrAngebot->Open = [this] { UhrAngebot->SetBezug(Angebot().Abgabe()); };
    UhrAngebot->Changed = [this] {
        Angebot().SetAbgabe(UhrAngebot->getFromDate(Angebot().Abgabe()));
    };
    datLiefertermin->Open = [this] {
        datLiefertermin->SetAktdatum(Merixmodul::DatumKopie(Angebot().Liefertermin()));
    };
    datLiefertermin->Changed = [this] { datLiefertermin_Changed(); };
    UhrLiefertermin->Open = [this] { UhrLiefertermin->SetBezug(Angebot().Liefertermin()); };
    UhrLiefertermin->Changed = [this] {
        Angebot().SetLiefertermin(UhrLiefertermin->getFromDate(Angebot().Liefertermin()));
    };
}

void Angebotseditor::Titelzeilenaktualisierung() {
    const Angebotsklasse& angebot = Angebot();
    SetTitle(angebot.Nummer().isEmpty()
                 ? QStringLiteral("Bearbeiten Angebot ") + angebot.Titel()
                 : QStringLiteral("Bearbeiten Angebot Nr. ") + angebot.Nummer());
}

void Angebotseditor::BeingConstructed() {
    PreferenceName = QStringLiteral("Angebotseditoraktuellpreferences");
    Titelzeilenaktualisierung();
}

void Angebotseditor::Open() {
    CheckChanged();
}

void Angebotseditor::Activate() {
    CheckChanged();
}

bool Angebotseditor::GetSaveTexts(QString& message, QString& explanation) {
    message = QStringLiteral("Möchten Sie die Änderungen an diesem Angebot sichern?");
    explanation = QStringLiteral(
        "Wenn Sie die Änderungen verwerfen werden eventuell früher gespeicherte Daten "
        "beibehalten. Ansonsten können Sie die Änderungen speichern oder mit der Bearbeitung "
        "des Datensatzes fortfahren.");
    return true;
}

void Angebotseditor::SetChangeState(bool changed) {
    Q_UNUSED(changed);
    // The offer reports its state while it is made, before the toolbar
    // exists.
    if (Angebotstoolbar1) Angebotstoolbar1->SichernButton->setEnabled(true);
}

void Angebotseditor::PdfFreigeben() {
    Angebotstoolbar1->PDFButton->setEnabled(!efAngNummer->Text().isEmpty());
}

void Angebotseditor::Angebotstoolbar1_Action(Werkzeugknopf& item) {
    const auto ist = [&item](const char* name) {
        return item.Name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (ist("HilfeButton")) {
        Dokumenttoolbar::HilfeOeffnen(HelpURL);
    } else if (ist("SichernButton")) {
        // A failed save has been reported and leaves the offer changed.
        (void)ObjectToEdit->SaveToDatabase();
        Titelzeilenaktualisierung();
        CheckChanged();
    } else if (ist("AuftragsButton")) {
        // The order is made from the stored offer: after a failed save it
        // would not hold what the window shows.
        if (!ObjectToEdit->SaveToDatabase() || ObjectToEdit->Changed()) return;
        Merixmodul::AuftragAusAngebotBearbeiten(Angebot().IDNr);
    }
}

void Angebotseditor::Angebotstoolbar1_DropDownMenuAction(Werkzeugknopf& item,
                                                         Menueeintrag& gewaehlt) {
    const auto wahl = Angebotstoolbar1->GewaehlteDrucksache(item, gewaehlt);
    if (wahl) Angebot().CreatePDF(wahl->MitKopfbogen(), true);
}

void Angebotseditor::ccGruppeneditor1_Open() {
    ccGruppeneditor1->Gruppenliste = Angebot().Positionen.get();
    ccGruppeneditor1->Wirt.Statistikgruppe = [this] { return Angebot().Statistikgruppe(); };
    ccGruppeneditor1->Wirt.Kundennummer = [this] { return Angebot().Kunde(); };
}

void Angebotseditor::CoCoKundeAP1_Open() {
    CoCoKundeAP1->Rechnungsadresse = CoCoRechnungsanschrift;
    CoCoKundeAP1->Lieferadresse = CoCoLieferanschrift;
    CoCoKundeAP1->Initialisierung(Angebot().Kunde(), Angebot().Ansprechpartner());
}

void Angebotseditor::efAngNummer_TextChange() {
    Angebot().SetNummer(efAngNummer->Text());
    PdfFreigeben();
    Titelzeilenaktualisierung();
}

void Angebotseditor::bbAutonummer_Action() {
    // With the focus the field counts the new number as the user's edit and
    // reports it.
    efAngNummer->SetFocus();
    efAngNummer->SetText(Merixmodul::NaechsteAngebotsnummer());
}

void Angebotseditor::pmStg_Open() {
    mStgLaden = true;
    pmStg->SetWert(Angebot().Statistikgruppe());
    mStgLaden = false;
}

void Angebotseditor::pmStg_Change() {
    // Showing an offer never changes it: a product group the popup does not
    // list (one deleted since) stays until the user picks another.
    if (mStgLaden) return;
    Angebot().SetStatistikgruppe(pmStg->Wert());
    ccGruppeneditor1->RefreshLists();
    CheckChanged();
}

void Angebotseditor::DatAngebot_Changed() {
    Angebot().SetAbgabe(Merixmodul::DatumKopie(DatAngebot->Aktdatum()));
    UhrAngebot->SetBezug(Angebot().Abgabe());
}

void Angebotseditor::datLiefertermin_Changed() {
    Angebot().SetLiefertermin(Merixmodul::DatumKopie(datLiefertermin->Aktdatum()));
    UhrLiefertermin->SetBezug(Angebot().Liefertermin());
}

}  // namespace merix
