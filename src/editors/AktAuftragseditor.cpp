#include "editors/AktAuftragseditor.h"

#include <QPointer>

#include "controls/Auftragstoolbar.h"
#include "controls/CoCoAnschriften.h"
#include "controls/CoCoGruppeneditor.h"
#include "controls/CoCoKundeAP.h"
#include "controls/CoCoTextMitBausteinen.h"
#include "controls/ccDatum.h"
#include "controls/ccUhrzeit.h"
#include "controls/efStrukturText.h"
#include "controls/efStrukturTextArea.h"
#include "controls/pmStatistikgruppenwaehler.h"
#include "database/Anwendungswerte.h"
#include "database/Datenbankhilfen.h"
#include "database/Dokumentablage.h"
#include "database/Nummernvorlagen.h"
#include "database/Wertehilfen.h"
#include "documents/Drucksatz.h"
#include "editors/Rechnungseditor.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Leinwand.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Registerfeld.h"
#include "platform/gui/Tastatur.h"
#include "platform/gui/Trennlinie.h"
#include "records/Auftragsklasse.h"
#include "records/PositionsGruppenListenKlasse.h"

namespace merix {

namespace {

constexpr int kBreite = 700;
constexpr int kHoehe = 600;

}  // namespace

AktAuftragseditor::AktAuftragseditor(const QString& nummer, quint64 angebotsID, bool duplikat) {
    // The order reports its state while it loads: the save item must exist.
    tbTools = new Auftragstoolbar(this);
    tbTools->setObjectName(QStringLiteral("tbTools"));
    if (angebotsID != 0) {
        mAuftrag = std::make_shared<Auftragsklasse>(this, QString(), angebotsID);
    } else if (duplikat && !nummer.isEmpty()) {
        const Auftragsklasse quelle(nullptr, nummer, 0);
        mAuftrag = std::make_shared<Auftragsklasse>(this, quelle, false);
    } else {
        mAuftrag = std::make_shared<Auftragsklasse>(this, nummer, 0);
    }
    MeinEditorSetzen(mAuftrag);
    ObjectToEdit = mAuftrag;
    Constructor();
    CreateControls();
    Binden();
}

AktAuftragseditor::~AktAuftragseditor() {
    // The group editor lets go of the order's group list when it goes, and
    // the list goes with the order, before the window's children.
    delete ccGruppeneditor1;
}

void AktAuftragseditor::CreateControls() {
    LeisteEinrichten(*tbTools, kBreite, kHoehe);

    tpMain = new Registerfeld(this);
    tpMain->SetName(QStringLiteral("tpMain"));
    Platzieren(*tpMain, 20, 10, 660, 566);
    tpMain->SetAnker(true, true, true, true);
    tpMain->SetTabs({QStringLiteral("Übersicht"), QStringLiteral("Positionen"),
                     QStringLiteral("AB-Texte"), QStringLiteral("LS-Texte"),
                     QStringLiteral("Anschriften")});
    QWidget* uebersicht = tpMain->Seite(0);
    QWidget* positionen = tpMain->Seite(1);
    QWidget* abTexte = tpMain->Seite(2);
    QWidget* lsTexte = tpMain->Seite(3);
    QWidget* anschriften = tpMain->Seite(4);

    Separator1 = new Trennlinie(this);
    Separator1->SetName(QStringLiteral("Separator1"));
    Platzieren(*Separator1, 0, -1, kBreite, 2);
    Separator1->SetAnker(true, true, true, false);

    // Page 1: the left column keeps its place, the right one follows the
    // right edge.
    struct Zeile {
        int Index;
        const char* Text;
        int Left;
        int Top;
        int Breite;
        bool Rechts;
    };
    for (const Zeile& z :
         {Zeile{0, "Titel:", 40, 56, 100, true}, Zeile{1, "Kunde:", 40, 88, 100, true},
          Zeile{4, "Angebotsnr.:", 40, 120, 100, true},
          Zeile{5, "Auftragsnr.:", 40, 152, 100, true},
          Zeile{12, "Versandart:", 40, 186, 100, true},
          Zeile{13, "Bearbeiter:", 40, 218, 100, true}, Zeile{3, "Notizen:", 40, 255, 100, false},
          Zeile{7, "Angebot:", 352, 120, 70, true}, Zeile{8, "Liefertermin:", 326, 152, 96, true},
          Zeile{9, "Geliefert:", 326, 186, 96, true},
          Zeile{14, "Warengruppe:", 322, 217, 100, true}}) {
        Beschriftung* label =
            NeueBeschriftung(stBeschriftung, z.Index, uebersicht, QString::fromUtf8(z.Text), z.Left,
                             z.Top, z.Breite, z.Rechts);
        if (z.Left > 300) label->SetAnker(false, true, true, false);
    }
    stBeschriftung(13)->SetVisible(false);
    stBeschriftung(13)->SetEnabled(false);

    efTitel = new efStrukturText(uebersicht);
    efTitel->SetName(QStringLiteral("efTitel"));
    Platzieren(*efTitel, 152, 56, 508, 22);
    efTitel->SetAnker(true, true, true, false);
    efTitel->SetMaximumCharacterCount(80);

    CoCoKundeAP1 = new CoCoKundeAP(uebersicht);
    CoCoKundeAP1->SetName(QStringLiteral("CoCoKundeAP1"));
    Platzieren(*CoCoKundeAP1, 152, 88, 508, 22);
    CoCoKundeAP1->SetAnker(true, true, true, false);

    const auto nummernfeld = [&](const QString& name, int top) {
        auto* feld = new efStrukturText(uebersicht);
        feld->SetName(name);
        Platzieren(*feld, 152, top, 158, 22);
        feld->SetAnker(true, true, false, false);
        feld->SetReadOnly(true);
        feld->SetMaximumCharacterCount(20);
        return feld;
    };
    efAngNummer = nummernfeld(QStringLiteral("efAngNummer"), 120);
    caAbdeckung = NeueAbdeckung(*efAngNummer, QStringLiteral("caAbdeckung"));
    efAufNummer1 = nummernfeld(QStringLiteral("efAufNummer1"), 152);
    caAbdeckung1 = NeueAbdeckung(*efAufNummer1, QStringLiteral("caAbdeckung1"));

    const auto datum = [&](const QString& name, int top, bool editierbar) {
        auto* feld = new ccDatum(uebersicht);
        feld->SetName(name);
        Platzieren(*feld, 434, top, 122, 22);
        feld->SetAnker(false, true, true, false);
        feld->Editable = editierbar;
        return feld;
    };
    const auto uhrzeit = [&](const QString& name, int top, bool editierbar) {
        auto* feld = new ccUhrzeit(uebersicht);
        feld->SetName(name);
        Platzieren(*feld, 568, top, 92, 22);
        feld->SetAnker(false, true, true, false);
        feld->Editable = editierbar;
        return feld;
    };
    DatAngebot = datum(QStringLiteral("DatAngebot"), 118, false);
    UhrAngebot = uhrzeit(QStringLiteral("UhrAngebot"), 118, false);
    DatLiefertermin = datum(QStringLiteral("DatLiefertermin"), 152, true);
    uhrLiefertermin = uhrzeit(QStringLiteral("uhrLiefertermin"), 152, true);
    DatLieferdatum = datum(QStringLiteral("DatLieferdatum"), 186, true);
    UhrLieferdatum = uhrzeit(QStringLiteral("UhrLieferdatum"), 186, true);

    pmVersandart = new Popupmenue(uebersicht);
    pmVersandart->SetName(QStringLiteral("pmVersandart"));
    Platzieren(*pmVersandart, 152, 186, 158, 20);
    pmVersandart->SetAnker(true, true, true, false);

    // The order's clerk is neither shown nor edited here.
    pmSachbearbeiter = new Popupmenue(uebersicht);
    pmSachbearbeiter->SetName(QStringLiteral("pmSachbearbeiter"));
    Platzieren(*pmSachbearbeiter, 152, 217, 158, 20);
    pmSachbearbeiter->SetAnker(true, true, true, false);
    pmSachbearbeiter->SetVisible(false);
    pmSachbearbeiter->SetEnabled(false);

    pmWarengruppe = new pmStatistikgruppenwaehler(uebersicht);
    pmWarengruppe->SetName(QStringLiteral("pmWarengruppe"));
    Platzieren(*pmWarengruppe, 434, 217, 226, 20);
    pmWarengruppe->SetAnker(false, true, true, false);

    cbAbgeschlossen = new Kontrollkaestchen(uebersicht);
    cbAbgeschlossen->SetName(QStringLiteral("cbAbgeschlossen"));
    Platzieren(*cbAbgeschlossen, 434, 249, 226, 20);
    cbAbgeschlossen->SetAnker(false, true, true, false);
    cbAbgeschlossen->SetCaption(QStringLiteral("Abgeschlossen"));

    efNotizen = NeuerNotizbereich(uebersicht, QStringLiteral("efNotizen"), 40, 287, 620, 273);

    // Page 2: the position groups.
    ccGruppeneditor1 = new CoCoGruppeneditor(positionen);
    ccGruppeneditor1->SetName(QStringLiteral("ccGruppeneditor1"));
    Platzieren(*ccGruppeneditor1, 30, 56, 640, 508);
    ccGruppeneditor1->SetAnker(true, true, true, true);

    // Pages 3 to 5: the texts and the addresses keep their height.
    const auto platzieren = [&](auto* container, const QString& name, int top) {
        container->SetName(name);
        Platzieren(*container, 40, top, 620, 190);
        container->SetAnker(true, true, true, false);
        return container;
    };
    CoCoVortextAB =
        platzieren(new CoCoTextMitBausteinen(abTexte), QStringLiteral("CoCoVortextAB"), 56);
    CoCoVNachtextAB =
        platzieren(new CoCoTextMitBausteinen(abTexte), QStringLiteral("CoCoVNachtextAB"), 270);
    CoCoVortextLS =
        platzieren(new CoCoTextMitBausteinen(lsTexte), QStringLiteral("CoCoVortextLS"), 56);
    CoCoVNachtextLS =
        platzieren(new CoCoTextMitBausteinen(lsTexte), QStringLiteral("CoCoVNachtextLS"), 270);
    CoCoRechnungsanschrift =
        platzieren(new CoCoAnschriften(anschriften), QStringLiteral("CoCoRechnungsanschrift"), 56);
    CoCoLieferanschrift =
        platzieren(new CoCoAnschriften(anschriften), QStringLiteral("CoCoLieferanschrift"), 270);

    Steuerelement::Tabreihenfolge({efTitel, CoCoKundeAP1, efAngNummer, DatAngebot, UhrAngebot,
                                   efAufNummer1, DatLiefertermin, uhrLiefertermin, pmVersandart,
                                   DatLieferdatum, UhrLieferdatum, pmSachbearbeiter, pmWarengruppe,
                                   cbAbgeschlossen, efNotizen});
    Steuerelement::Tabreihenfolge({CoCoVortextAB, CoCoVNachtextAB});
    Steuerelement::Tabreihenfolge({CoCoVortextLS, CoCoVNachtextLS});
    Steuerelement::Tabreihenfolge({CoCoRechnungsanschrift, CoCoLieferanschrift});
    tpMain->SetValue(0);
}

void AktAuftragseditor::Binden() {
    tbTools->Action = [this](Werkzeugknopf& item) { tbTools_Action(item); };
    tbTools->DropDownMenuAction = [this](Werkzeugknopf& item, Menueeintrag& gewaehlt) {
        tbTools_DropDownMenuAction(item, gewaehlt);
    };

    ccGruppeneditor1->Open = [this] { ccGruppeneditor1_Open(); };

    efTitel->Open = [this] { efTitel->SetText(Auftrag().Titel()); };
    efTitel->TextChange = [this] { Auftrag().SetTitel(efTitel->Text()); };

    CoCoKundeAP1->Open = [this] { CoCoKundeAP1_Open(); };
    CoCoKundeAP1->Kundenaenderung = [this] { Auftrag().SetKunde(CoCoKundeAP1->Kundennummer()); };
    CoCoKundeAP1->APAenderung = [this] {
        Auftrag().SetAnsprechpartner(CoCoKundeAP1->AnsprechpartnerID());
    };

    // The four texts: caption, text-module group and the order's field.
    struct Text {
        CoCoTextMitBausteinen* Container;
        const char* Caption;
        const char* Kennung;
        const QString& (Auftragsklasse::*Lesen)() const;
        void (Auftragsklasse::*Schreiben)(const QString&);
    };
    for (const Text& t : {Text{CoCoVortextAB, "Vortext:", "TextABVor", &Auftragsklasse::ABVortext,
                               &Auftragsklasse::SetABVortext},
                          Text{CoCoVNachtextAB, "Nachtext:", "TextABNach",
                               &Auftragsklasse::ABNachtext, &Auftragsklasse::SetABNachtext},
                          Text{CoCoVortextLS, "Vortext:", "TextLSVor", &Auftragsklasse::LSVortext,
                               &Auftragsklasse::SetLSVortext},
                          Text{CoCoVNachtextLS, "Nachtext:", "TextLSNach",
                               &Auftragsklasse::LSNachtext, &Auftragsklasse::SetLSNachtext}}) {
        t.Container->Open = [this, t] {
            t.Container->SetCaption(QString::fromUtf8(t.Caption));
            t.Container->BSKennung = QString::fromUtf8(t.Kennung);
            t.Container->SetText((Auftrag().*t.Lesen)());
        };
        t.Container->TextChange = [this, t] {
            (Auftrag().*t.Schreiben)(t.Container->Text());
            CheckChanged();
        };
    }
    CoCoRechnungsanschrift->Open = [this] {
        CoCoRechnungsanschrift->stCaption->SetText(QStringLiteral("Rechnungsadr.:"));
        CoCoRechnungsanschrift->efInhalt->SetText(Auftrag().Rechnungsadresse());
    };
    CoCoRechnungsanschrift->TextChange = [this] {
        Auftrag().SetRechnungsadresse(CoCoRechnungsanschrift->Text());
        CheckChanged();
    };
    CoCoLieferanschrift->Open = [this] {
        CoCoLieferanschrift->stCaption->SetText(QStringLiteral("Lieferanschrift:"));
        CoCoLieferanschrift->efInhalt->SetText(Auftrag().Lieferadresse());
    };
    CoCoLieferanschrift->TextChange = [this] {
        Auftrag().SetLieferadresse(CoCoLieferanschrift->Text());
        CheckChanged();
    };

    efNotizen->Open = [this] { efNotizen->SetText(Auftrag().Bemerkungen()); };
    efNotizen->TextChange = [this] { Auftrag().SetBemerkungen(efNotizen->Text()); };

    efAngNummer->Open = [this] { efAngNummer->SetText(Auftrag().Angebot); };
    efAufNummer1->Open = [this] { efAufNummer1->SetText(Auftrag().Nummer()); };

    pmVersandart->Open = [this] { pmVersandart_Open(); };
    pmVersandart->Change = [this] { pmVersandart_Change(); };
    pmWarengruppe->Open = [this] { pmWarengruppe_Open(); };
    pmWarengruppe->Change = [this] { pmWarengruppe_Change(); };

    cbAbgeschlossen->Open = [this] {
        mLaden = true;
        cbAbgeschlossen->SetValue(Auftrag().Geschlossen());
        mLaden = false;
    };
    cbAbgeschlossen->Action = [this] { cbAbgeschlossen_Action(); };

    // The offer's date is only shown.
    DatAngebot->Open = [this] {
        DatAngebot->SetAktdatum(Merixmodul::DatumKopie(Auftrag().Angebotsdatum));
    };
    UhrAngebot->Open = [this] { UhrAngebot->SetBezug(Auftrag().Angebotsdatum); };

    DatLiefertermin->Open = [this] {
        DatLiefertermin->SetAktdatum(Merixmodul::DatumKopie(Auftrag().Liefertermin()));
    };
    DatLiefertermin->Changed = [this] { DatLiefertermin_Changed(); };
    uhrLiefertermin->Open = [this] { uhrLiefertermin->SetBezug(Auftrag().Liefertermin()); };
    uhrLiefertermin->Changed = [this] {
        Auftrag().SetLiefertermin(uhrLiefertermin->getFromDate(Auftrag().Liefertermin()));
    };
    DatLieferdatum->Open = [this] {
        DatLieferdatum->SetAktdatum(Merixmodul::DatumKopie(Auftrag().Lieferdatum()));
    };
    DatLieferdatum->Changed = [this] { DatLieferdatum_Changed(); };
    UhrLieferdatum->Open = [this] { UhrLieferdatum->SetBezug(Auftrag().Lieferdatum()); };
    UhrLieferdatum->Changed = [this] {
        Auftrag().SetLieferdatum(UhrLieferdatum->getFromDate(Auftrag().Lieferdatum()));
    };

    tbTools_Open();
}

void AktAuftragseditor::BeingConstructed() {
    PreferenceName = QStringLiteral("AktAuftragseditorprefsneu");
    SetTitle(GespeicherterTitel());
}

QString AktAuftragseditor::GespeicherterTitel() const {
    return QStringLiteral("Bearbeiten Auftrag Nr. ") + Auftrag().Nummer();
}

void AktAuftragseditor::Open() {
    CheckChanged();
}

bool AktAuftragseditor::GetSaveTexts(QString& message, QString& explanation) {
    message = QStringLiteral("Möchten Sie die Änderungen an diesem Auftrag sichern?");
    explanation = QStringLiteral(
        "Wenn Sie die Änderungen verwerfen werden eventuell früher gespeicherte Daten "
        "beibehalten. Ansonsten können Sie die Änderungen speichern oder mit der Bearbeitung "
        "des Datensatzes fortfahren.");
    return true;
}

void AktAuftragseditor::Close() {
    // The group editor stores some edits at once, outside any save of the
    // order; a save at the closing question has refreshed the list already.
    if (LetzteSchliessantwort() != Merixmodul::Schliessantwort::Gesichert)
        Merixmodul::ListeAktualisieren(Merixmodul::Dokumentliste::Auftraege);
}

void AktAuftragseditor::SetChangeState(bool changed) {
    Q_UNUSED(changed);
    if (tbTools && tbTools->SichernButton) tbTools->SichernButton->setEnabled(true);
}

void AktAuftragseditor::tbTools_Open() {
    tbTools->DrucksachenwahlAnhaengen(!Auftrag().Angebotsdruck.isEmpty());
}

void AktAuftragseditor::tbTools_Action(Werkzeugknopf& item) {
    const auto ist = [&item](const char* name) {
        return item.Name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (ist("HilfeButton")) {
        Dokumenttoolbar::HilfeOeffnen(HelpURL);
    } else if (ist("SichernButton")) {
        if (!Sichern()) return;
        SetTitle(GespeicherterTitel());
        efAufNummer1->SetText(Auftrag().Nummer());
        CheckChanged();
    } else if (ist("RechnungsButton")) {
        RechnungErstellen();
    }
}

bool AktAuftragseditor::Sichern() {
    // A failed save has been reported; a cancelled number prompt leaves the
    // order without number. Either way it is still changed.
    if (!ObjectToEdit->SaveToDatabase() || ObjectToEdit->Changed()) {
        CheckChanged();
        return false;
    }
    return true;
}

void AktAuftragseditor::RechnungErstellen() {
    CheckChanged();
    Auftragsklasse& auftrag = Auftrag();
    if (!auftrag.Lieferdatum()) auftrag.SetLieferdatum(auftrag.Liefertermin());
    if (!auftrag.Lieferdatum()) auftrag.SetLieferdatum(Date::Now());
    // The invoice is made from the stored order: an unsaved one would give
    // an invoice of an order that is not there, or of no number at all.
    if (!Sichern()) return;
    QString nummer = Merixmodul::NaechsteRechnungsnummer();
    if (nummer.isEmpty()) nummer = auftrag.Nummer();
    // Without a template every press gives the order's number again; the
    // invoice editor has no number field, so such an invoice could never
    // be saved.
    const std::optional<bool> vergeben = Merixmodul::RechnungsnummerVergeben(nummer);
    if (!vergeben) {
        Merixmodul::DatenbankFehlerMelden();
        return;
    }
    if (*vergeben) {
        Dialogs::Current().MsgBox(QStringLiteral("Diese Rechnungsnummer ist bereits vergeben!"));
        return;
    }
    Fenster::Neu<Rechnungseditor>(nummer, &auftrag);
    Schliessen();
}

void AktAuftragseditor::tbTools_DropDownMenuAction(Werkzeugknopf& item, Menueeintrag& gewaehlt) {
    const auto wahl = tbTools->GewaehlteDrucksache(item, gewaehlt);
    if (!wahl) return;
    Auftragsklasse& auftrag = Auftrag();
    if (wahl->Art == QLatin1String("AB")) {
        auftrag.CreatePDF(QStringLiteral("AB"), wahl->MitKopfbogen(), true, false);
    } else if (wahl->Art == QLatin1String("LS")) {
        if (!auftrag.Lieferdatum()) auftrag.SetLieferdatum(Date::Now());
        auftrag.CreatePDF(QStringLiteral("LS"), wahl->MitKopfbogen(), true, Tastatur::OptionKey());
    } else if (wahl->Art == QLatin1String("AZ")) {
        // The job ticket goes to the workshop, never on letterhead.
        auftrag.CreatePDF(QStringLiteral("AZ"), false, true, false);
    } else if (wahl->Art == QLatin1String("AG")) {
        if (!auftrag.Angebotsdruck.isEmpty())
            Merixmodul::AblageDokumentOeffnen(auftrag.Angebotsdruck);
    }
}

void AktAuftragseditor::ccGruppeneditor1_Open() {
    ccGruppeneditor1->Gruppenliste = Auftrag().Gruppen.get();
    ccGruppeneditor1->Wirt.Statistikgruppe = [this] { return Auftrag().Statistikgruppe(); };
    ccGruppeneditor1->Wirt.Kundennummer = [this] { return Auftrag().Kunde(); };
}

void AktAuftragseditor::CoCoKundeAP1_Open() {
    CoCoKundeAP1->Rechnungsadresse = CoCoRechnungsanschrift;
    CoCoKundeAP1->Lieferadresse = CoCoLieferanschrift;
    CoCoKundeAP1->Initialisierung(Auftrag().Kunde(), Auftrag().Ansprechpartner());
}

void AktAuftragseditor::pmVersandart_Open() {
    pmVersandart->SetListIndex(-1);
    pmVersandart->DeleteAllRows();
    const QString versandart = Auftrag().Versandart();
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    if (!datenbank) return;
    const auto satz = datenbank->SQLSelect(
        QStringLiteral("Select AnBezeichnung from Aufzaehlungen where AnKlasse like "
                       "'Versandarten' order by AnBezeichnung"));
    if (!satz) return;
    for (; !satz->AtEnd(); satz->MoveNext()) {
        const QString text = satz->IdxField(1).StringValue();
        pmVersandart->AddRow(text);
        if (text.compare(versandart, Qt::CaseInsensitive) == 0)
            pmVersandart->SetListIndex(pmVersandart->ListCount() - 1);
    }
    satz->Close();
}

void AktAuftragseditor::pmVersandart_Change() {
    if (pmVersandart->ListIndex() >= 0) Auftrag().SetVersandart(pmVersandart->Text());
    CheckChanged();
}

void AktAuftragseditor::pmWarengruppe_Open() {
    mLaden = true;
    pmWarengruppe->SetWert(Auftrag().Statistikgruppe());
    mLaden = false;
}

void AktAuftragseditor::pmWarengruppe_Change() {
    // Viewing an order never changes it: a product group the popup does not
    // list (one deleted since) stays until the user picks another.
    if (mLaden) return;
    Auftrag().SetStatistikgruppe(pmWarengruppe->Wert());
    ccGruppeneditor1->RefreshLists();
    CheckChanged();
}

void AktAuftragseditor::cbAbgeschlossen_Action() {
    if (mLaden) return;
    Auftrag().SetGeschlossen(cbAbgeschlossen->Value());
    CheckChanged();
}

void AktAuftragseditor::DatLiefertermin_Changed() {
    Auftrag().SetLiefertermin(Merixmodul::DatumKopie(DatLiefertermin->Aktdatum()));
    uhrLiefertermin->SetBezug(Auftrag().Liefertermin());
}

void AktAuftragseditor::DatLieferdatum_Changed() {
    Auftrag().SetLieferdatum(Merixmodul::DatumKopie(DatLieferdatum->Aktdatum()));
    UhrLieferdatum->SetBezug(Auftrag().Lieferdatum());
}

void AktAuftragseditor::AuftragDrucken(const QString& vorlage) {
    const XmlDocument drucksatz = Merixmodul::DrucksatzBauen(vorlage, Auftrag().PrintXML());
    if (drucksatz.IsNull()) return;
    if (vorlage.compare(QLatin1String("Auftragsbestaetigung"), Qt::CaseInsensitive) == 0)
        Auftrag().SetABDruck(drucksatz.ToString());
    else if (vorlage.compare(QLatin1String("Lieferschein"), Qt::CaseInsensitive) == 0)
        Auftrag().SetLSDruck(drucksatz.ToString());
    CheckChanged();
}

Merixmodul::Schliessantwort AuftragseditorenSchliessen(
    const Merixmodul::OffeneEditoren::Schliessanfrage& auftragseditor, const QString& nummer) {
    const Merixmodul::Schliessantwort antwort = auftragseditor(nummer);
    if (antwort == Merixmodul::Schliessantwort::WeiterBearbeiten) return antwort;
    const Merixmodul::Schliessantwort rechnungen = RechnungseditorenDesAuftragsSchliessen(nummer);
    return rechnungen == Merixmodul::Schliessantwort::KeinEditor ? antwort : rechnungen;
}

}  // namespace merix
