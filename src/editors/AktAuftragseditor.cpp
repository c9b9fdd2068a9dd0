/*
 * Builds and wires the window in which one order is edited. The constructor makes the toolbar,
 * then the order (from an offer, as a duplicate or by its number), then the controls, and finally
 * binds the controls to the order's getters and setters. Edits go straight into the shared
 * Auftragsklasse, and CheckChanged() follows the changes made by the handlers here. Printing and
 * invoicing work on the same object, and an invoice is made only after a successful save. The flag
 * mLaden marks the moments when the program, not the user, fills a control.
 */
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
#include "platform/Dialogs.h"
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

AktAuftragseditor::AktAuftragseditor(const QString& nummer, quint64 angebotsID, bool duplikat) {
    // The order reports its state while it loads: the save item must exist.
    tbTools = new Auftragstoolbar(this);
    tbTools->setObjectName(QStringLiteral("tbTools"));
    // An offer ID other than 0 wins over the other two arguments. A duplicate asked for without a
    // number falls through to the last branch and is handled like a call with an empty number.
    if (angebotsID != 0) {
        mAuftrag = std::make_shared<Auftragsklasse>(this, QString(), angebotsID);
    } else if (duplikat && !nummer.isEmpty()) {
        // The source is loaded without an editor and lives only in this branch; the window edits
        // the copy.
        const Auftragsklasse quelle(nullptr, nummer, 0);
        mAuftrag = std::make_shared<Auftragsklasse>(this, quelle, false);
    } else {
        mAuftrag = std::make_shared<Auftragsklasse>(this, nummer, 0);
    }
    MeinEditorSetzen(mAuftrag);
    // ObjectToEdit and mAuftrag share one object, so whatever works on either sees the same edits.
    ObjectToEdit = mAuftrag;
    Constructor();
    // The controls have to exist before Binden(), which attaches handlers to them through their
    // pointers.
    CreateControls();
    Binden();
}

AktAuftragseditor::~AktAuftragseditor() = default;

void AktAuftragseditor::CreateControls() {
    LeisteAnlegen();

    RegisterAnlegen(
        10, {QStringLiteral("Übersicht"), QStringLiteral("Positionen"), QStringLiteral("AB-Texte"),
             QStringLiteral("LS-Texte"), QStringLiteral("Anschriften")});
    // The page numbers follow the order of the captions above, so a caption inserted there shifts
    // each page behind it.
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
        // The number under which stBeschriftung finds the label later, such as 13 for
        // "Bearbeiter:". It is independent of the position in the list and may leave gaps.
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
        // The threshold picks out the right column: its four labels start between 322 and 352, the
        // others at 40.
        if (z.Left > 300) label->SetAnker(false, true, true, false);
    }
    // Label 13 is the caption of pmSachbearbeiter, which is hidden below; the two have to be shown
    // or hidden together.
    stBeschriftung(13)->SetVisible(false);
    stBeschriftung(13)->SetEnabled(false);

    KopfAnlegen(uebersicht, 56, 22);

    efAngNummer = Nummernfeld(uebersicht, QStringLiteral("efAngNummer"), 120, 158);
    caAbdeckung = NeueAbdeckung(*efAngNummer, QStringLiteral("caAbdeckung"));
    efAufNummer1 = Nummernfeld(uebersicht, QStringLiteral("efAufNummer1"), 152, 158);
    caAbdeckung1 = NeueAbdeckung(*efAufNummer1, QStringLiteral("caAbdeckung1"));

    DatAngebot = Datumsfeld(uebersicht, QStringLiteral("DatAngebot"), 118, false);
    UhrAngebot = Uhrzeitfeld(uebersicht, QStringLiteral("UhrAngebot"), 118, false);
    DatLiefertermin = Datumsfeld(uebersicht, QStringLiteral("DatLiefertermin"), 152, true);
    uhrLiefertermin = Uhrzeitfeld(uebersicht, QStringLiteral("uhrLiefertermin"), 152, true);
    DatLieferdatum = Datumsfeld(uebersicht, QStringLiteral("DatLieferdatum"), 186, true);
    UhrLieferdatum = Uhrzeitfeld(uebersicht, QStringLiteral("UhrLieferdatum"), 186, true);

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

    WarengruppeAnlegen(uebersicht, QStringLiteral("pmWarengruppe"), 434, 217, 226);

    cbAbgeschlossen = new Kontrollkaestchen(uebersicht);
    cbAbgeschlossen->SetName(QStringLiteral("cbAbgeschlossen"));
    Platzieren(*cbAbgeschlossen, 434, 249, 226, 20);
    cbAbgeschlossen->SetAnker(false, true, true, false);
    cbAbgeschlossen->SetCaption(QStringLiteral("Abgeschlossen"));

    efNotizen = NeuerNotizbereich(uebersicht, QStringLiteral("efNotizen"), 40, 287, 620, 273);

    // Page 2: the position groups.
    GruppeneditorAnlegen(positionen, 56, 508);

    // Pages 3 to 5: the texts and the addresses keep their height.
    CoCoVortextAB =
        Einsetzen(new CoCoTextMitBausteinen(abTexte), QStringLiteral("CoCoVortextAB"), 56);
    CoCoVNachtextAB =
        Einsetzen(new CoCoTextMitBausteinen(abTexte), QStringLiteral("CoCoVNachtextAB"), 270);
    CoCoVortextLS =
        Einsetzen(new CoCoTextMitBausteinen(lsTexte), QStringLiteral("CoCoVortextLS"), 56);
    CoCoVNachtextLS =
        Einsetzen(new CoCoTextMitBausteinen(lsTexte), QStringLiteral("CoCoVNachtextLS"), 270);
    CoCoRechnungsanschrift =
        Einsetzen(new CoCoAnschriften(anschriften), QStringLiteral("CoCoRechnungsanschrift"), 56);
    CoCoLieferanschrift =
        Einsetzen(new CoCoAnschriften(anschriften), QStringLiteral("CoCoLieferanschrift"), 270);

    // Qt's default tab order is the order of creation, which differs from the wanted one:
    // pmVersandart is made after the date fields but comes before DatLieferdatum. The chains can
    // be set only now that all their controls exist, and each page gets its own.
    Steuerelement::Tabreihenfolge({efTitel, CoCoKundeAP1, efAngNummer, DatAngebot, UhrAngebot,
                                   efAufNummer1, DatLiefertermin, uhrLiefertermin, pmVersandart,
                                   DatLieferdatum, UhrLieferdatum, pmSachbearbeiter, pmWarengruppe,
                                   cbAbgeschlossen, efNotizen});
    Steuerelement::Tabreihenfolge({CoCoVortextAB, CoCoVNachtextAB});
    Steuerelement::Tabreihenfolge({CoCoVortextLS, CoCoVNachtextLS});
    Steuerelement::Tabreihenfolge({CoCoRechnungsanschrift, CoCoLieferanschrift});
    tpMain->SetValue(0);
}

// The closures fetch the order's values when they run, not when they are bound, so a control
// opened or refreshed later shows the state of that moment.
void AktAuftragseditor::Binden() {
    KopfBinden();

    // The four texts: caption, text-module group and the order's field.
    struct Text {
        CoCoTextMitBausteinen* Container;
        const char* Caption;
        const char* Kennung;
        // Pointers to the order's getter and setter let one loop bind all four texts.
        // CoCoVortextAB, for example, reads through ABVortext and writes through SetABVortext.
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
        // The entry t is captured by copy, because the list it comes from is gone by the time the
        // closures run.
        TextBinden(
            *t.Container, QString::fromUtf8(t.Caption), QString::fromUtf8(t.Kennung),
            [this, t] { return (Auftrag().*t.Lesen)(); },
            [this, t](const QString& text) { (Auftrag().*t.Schreiben)(text); });
    }
    AnschriftBinden(
        *CoCoLieferanschrift, QStringLiteral("Lieferanschrift:"),
        [this] { return Auftrag().Lieferadresse(); },
        [this](const QString& text) { Auftrag().SetLieferadresse(text); });

    // The two number fields get only an Open handler: they show the order's values, and nothing
    // bound here writes them back.
    efAngNummer->Open = [this] { efAngNummer->SetText(Auftrag().Angebot); };
    efAufNummer1->Open = [this] { efAufNummer1->SetText(Auftrag().Nummer()); };

    pmVersandart->Open = [this] { pmVersandart_Open(); };
    pmVersandart->Change = [this] { pmVersandart_Change(); };

    // Setting the value may set off Action. With mLaden raised, cbAbgeschlossen_Action returns at
    // once, so filling the box does not count as an edit.
    cbAbgeschlossen->Open = [this] {
        mLaden = true;
        cbAbgeschlossen->SetValue(Auftrag().Geschlossen());
        mLaden = false;
    };
    cbAbgeschlossen->Action = [this] { cbAbgeschlossen_Action(); };

    // The offer's date is only shown.
    TerminBinden(*DatAngebot, *UhrAngebot, [this] { return Auftrag().Angebotsdatum; });
    // The date field and the time field are two views of one value and share a single getter and
    // setter.
    TerminBinden(
        *DatLiefertermin, *uhrLiefertermin, [this] { return Auftrag().Liefertermin(); },
        [this](const DateOrNone& datum) { Auftrag().SetLiefertermin(datum); });
    TerminBinden(
        *DatLieferdatum, *UhrLieferdatum, [this] { return Auftrag().Lieferdatum(); },
        [this](const DateOrNone& datum) { Auftrag().SetLieferdatum(datum); });

    // The toolbar was made before the order, but its print choices depend on the order's data, so
    // they are set up at the end.
    tbTools_Open();
}

// The head is returned by value: a change to the result reaches the order only through SetKopf().
Dokumentkopf AktAuftragseditor::Kopf() const {
    return Auftrag().Kopf();
}

void AktAuftragseditor::SetKopf(const Dokumentkopf& kopf) {
    Auftrag().SetKopf(kopf);
}

// The order keeps ownership of the groups; the pointer must not be deleted or held longer than the
// order.
PositionsGruppenListenKlasse* AktAuftragseditor::Gruppen() const {
    return Auftrag().Gruppen.get();
}

Dokumenttoolbar* AktAuftragseditor::Leiste() const {
    return tbTools;
}

void AktAuftragseditor::BeingConstructed() {
    PreferenceName = QStringLiteral("AktAuftragseditorprefsneu");
}

QString AktAuftragseditor::GespeicherterTitel() const {
    // A fixed text with nothing after "Nr." reads like a number lost.
    if (Auftrag().Nummer().isEmpty()) return QStringLiteral("Neuer Auftrag");
    return QStringLiteral("Bearbeiten Auftrag Nr. ") + Auftrag().Nummer();
}

bool AktAuftragseditor::GetSaveTexts(QString& message, QString& explanation) {
    return Sicherungstexte(QStringLiteral("diesem Auftrag"), message, explanation);
}

// Reads the number and the delivery date from the order again, so that the fields agree with what
// the order holds after the save.
void AktAuftragseditor::DataSaved() {
    efAufNummer1->SetText(Auftrag().Nummer());
    LieferdatumZeigen();
}

void AktAuftragseditor::LieferdatumZeigen() {
    // Showing the date is no edit of it.
    mLaden = true;
    // The date field gets a copy of the date, while the time field gets the order's value as its
    // reference.
    DatLieferdatum->SetAktdatum(Merixmodul::DatumKopie(Auftrag().Lieferdatum()));
    UhrLieferdatum->SetBezug(Auftrag().Lieferdatum());
    mLaden = false;
}

void AktAuftragseditor::tbTools_Open() {
    // The argument is true only when the order holds a printed offer, the same condition under
    // which Drucken() opens one for "AG".
    tbTools->DrucksachenwahlAnhaengen(!Auftrag().Angebotsdruck.isEmpty());
}

// Items are told apart by name, and one with neither of these names is ignored here.
void AktAuftragseditor::Leistenaktion(Werkzeugknopf& item) {
    if (Ist(item, "SichernButton")) {
        (void)SaveData();
    } else if (Ist(item, "RechnungsButton")) {
        RechnungErstellen();
    }
}

// Settles the delivery date, saves the order and finds a free number before the invoice editor
// opens. Each early return leaves this window open, but a delivery date filled in and a save
// already made remain. Only the full run closes the window.
void AktAuftragseditor::RechnungErstellen() {
    CheckChanged();
    Auftragsklasse& auftrag = Auftrag();
    // The second line takes effect only if the first found no agreed date either. An order due on
    // 12 May without a delivery date gets 12 May; one without both gets the present moment.
    if (!auftrag.Lieferdatum()) auftrag.SetLieferdatum(auftrag.Liefertermin());
    if (!auftrag.Lieferdatum()) auftrag.SetLieferdatum(Date::Now());
    // The invoice is made from the stored order: an unsaved one would give
    // an invoice of an order that is not there, or of no number at all.
    if (!SaveData()) return;
    // An empty answer makes the order's own number the proposal. Order 1207 would then get invoice
    // 1207, and a second attempt would find that number taken and stop below.
    QString nummer = Merixmodul::NaechsteRechnungsnummer();
    if (nummer.isEmpty()) nummer = auftrag.Nummer();
    // Without a template every press gives the order's number again; the
    // invoice editor has no number field, so such an invoice could never
    // be saved.
    const std::optional<bool> vergeben = Merixmodul::RechnungsnummerVergeben(nummer);
    // There are three outcomes: no value means that the question could not be answered, which must
    // not pass for a free number; true means taken, false free.
    if (!vergeben) {
        Merixmodul::DatenbankFehlerMelden();
        return;
    }
    if (*vergeben) {
        Dialogs::Current().MsgBox(QStringLiteral("Diese Rechnungsnummer ist bereits vergeben!"));
        return;
    }
    // The invoice editor receives a plain pointer to the order, which mAuftrag still holds here.
    // For that reason this window closes only afterwards.
    Fenster::Neu<Rechnungseditor>(nummer, &auftrag);
    Schliessen();
}

void AktAuftragseditor::Drucken(const Dokumenttoolbar::Drucksache& wahl) {
    Auftragsklasse& auftrag = Auftrag();
    // An offer is opened from the stored document, not made anew, so this branch needs neither the
    // order's number nor DruckVorbereiten(). Without a stored offer nothing happens.
    if (wahl.Art == QLatin1String("AG")) {
        if (!auftrag.Angebotsdruck.isEmpty())
            Merixmodul::AblageDokumentOeffnen(auftrag.Angebotsdruck);
        return;
    }
    const bool lieferschein = wahl.Art == QLatin1String("LS");
    // An unknown kind ends here, before any preparation for printing begins.
    if (!lieferschein && wahl.Art != QLatin1String("AB") && wahl.Art != QLatin1String("AZ")) return;
    // The folder and the file are named by the number.
    if (!DruckVorbereiten(!auftrag.Nummer().isEmpty())) return;
    if (lieferschein) {
        // Only the delivery note passes on the Option key, read at this moment; the other two
        // kinds pass false in its place.
        auftrag.CreatePDF(QStringLiteral("LS"), wahl.MitKopfbogen(), true, Tastatur::OptionKey());
        // The note fills in a missing delivery date and stores it with its
        // reference.
        LieferdatumZeigen();
        CheckChanged();
    } else if (wahl.Art == QLatin1String("AB")) {
        auftrag.CreatePDF(QStringLiteral("AB"), wahl.MitKopfbogen(), true, false);
    } else {
        // The job ticket goes to the workshop, never on letterhead.
        auftrag.CreatePDF(QStringLiteral("AZ"), false, true, false);
    }
}

void AktAuftragseditor::pmVersandart_Open() {
    // Should clearing the selection set off Change, the index of -1 keeps pmVersandart_Change from
    // overwriting the order's value.
    pmVersandart->SetListIndex(-1);
    pmVersandart->DeleteAllRows();
    const QString versandart = Auftrag().Versandart();
    for (const QString& text : Auftragsklasse::Versandarten()) {
        pmVersandart->AddRow(text);
        // The row just added is the last one: after the third, ListCount() is 3 and the index 2.
        // Case is ignored. A value that is not in the list selects nothing and stays in the order
        // until the user picks another.
        if (text.compare(versandart, Qt::CaseInsensitive) == 0)
            pmVersandart->SetListIndex(pmVersandart->ListCount() - 1);
    }
}

void AktAuftragseditor::pmVersandart_Change() {
    if (pmVersandart->ListIndex() >= 0) Auftrag().SetVersandart(pmVersandart->Text());
    CheckChanged();
}

void AktAuftragseditor::cbAbgeschlossen_Action() {
    if (mLaden) return;
    Auftrag().SetGeschlossen(cbAbgeschlossen->Value());
    CheckChanged();
}

// Builds the typeset document from the template and the order's data and stores it in the order as
// text; nothing is printed here. If no document results, the order stays unchanged. Templates
// other than the two named are built but not stored.
void AktAuftragseditor::AuftragDrucken(const QString& vorlage) {
    const XmlDocument drucksatz = Merixmodul::DrucksatzBauen(vorlage, Auftrag().PrintXML());
    if (drucksatz.IsNull()) return;
    if (vorlage.compare(QLatin1String("Auftragsbestaetigung"), Qt::CaseInsensitive) == 0)
        Auftrag().SetABDruck(drucksatz.ToString());
    else if (vorlage.compare(QLatin1String("Lieferschein"), Qt::CaseInsensitive) == 0)
        Auftrag().SetLSDruck(drucksatz.ToString());
    CheckChanged();
}

// Asks the order's editor first, and its invoices only if the user does not want to go on editing
// there. The invoices' answer then counts, unless none is open. If no order editor is open but an
// invoice answers WeiterBearbeiten, the caller gets WeiterBearbeiten. KeinEditor comes back only
// when both sides answer it.
Merixmodul::Schliessantwort AuftragseditorenSchliessen(
    const Merixmodul::OffeneEditoren::Schliessanfrage& auftragseditor, const QString& nummer) {
    const Merixmodul::Schliessantwort antwort = auftragseditor(nummer);
    if (antwort == Merixmodul::Schliessantwort::WeiterBearbeiten) return antwort;
    const Merixmodul::Schliessantwort rechnungen = RechnungseditorenDesAuftragsSchliessen(nummer);
    return rechnungen == Merixmodul::Schliessantwort::KeinEditor ? antwort : rechnungen;
}

}  // namespace merix
