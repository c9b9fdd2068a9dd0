/*
 * Builds the window for one offer and connects its controls to the Angebotsklasse record behind
 * them. The constructor loads or copies the record, hands it to the base class, creates the
 * controls and only then binds them, because the bindings dereference the controls at once. From
 * then on the controls read the record when they open and write each edit back into it, and the
 * save commands store the record. The number field also drives the PDF button, the window title,
 * the notice after a save and the search for an order already made from the offer, so a change to
 * the number has to pass through its TextChange handler.
 */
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
#include "database/gui/Bearbeiten.h"
#include "editors/AktAuftragseditor.h"
#include "platform/Dialogs.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Registerfeld.h"
#include "platform/gui/Trennlinie.h"
#include "records/Angebotsklasse.h"
#include "records/Auftragsklasse.h"
#include "records/PositionsGruppenListenKlasse.h"

namespace merix {

namespace {

// DataSaved shows this text. It quotes the caption of bbAutonummer, "<", and the label
// "Angebotsnr." beside it, so renaming either one means changing the text too.
const QString kOhneNummer = QStringLiteral(
    "Das Angebot ist ohne Angebotsnummer gespeichert. „PDF erzeugen“ ist erst mit einer Nummer "
    "möglich: „<“ neben „Angebotsnr.“ setzt die nächste Nummer ein. Wie die Nummern aussehen, "
    "legen Sie unter „Einstellungen › Einstellungen“ auf der Seite „Nummernkreise“ fest.");

}  // namespace

// The record has to exist before anything else, since Angebot() dereferences mAngebot without a
// check. Key 57 with the copy flag makes a copy of offer 57; key 0 with the copy flag fails the
// test and takes the else branch, which makes a new offer.
Angebotseditor::Angebotseditor(quint64 key, bool duplikat) {
    // The key is unsigned in the table; a value that reads as negative is no
    // stored offer to copy.
    if (duplikat && static_cast<qint64>(key) > 0) {
        // The source lives only until the end of this block, so the copy must not keep pointers
        // into it.
        const Angebotsklasse quelle(nullptr, key);
        mAngebot = std::make_shared<Angebotsklasse>(this, quelle);
    } else {
        mAngebot = std::make_shared<Angebotsklasse>(this, key);
    }
    MeinEditorSetzen(mAngebot);
    // Both pointers share one record. Setting only one of them to another object would let the
    // controls edit a record other than the one the base class works with.
    ObjectToEdit = mAngebot;
    Constructor();
    CreateControls();
    Binden();
}

Angebotseditor::~Angebotseditor() = default;

// Creates the controls without any data; their contents come later from the Open callbacks set in
// Binden. The coordinates of the labels and fields are chosen row by row, so moving a field means
// moving its label as well.
void Angebotseditor::CreateControls() {
    Angebotstoolbar1 = new Angebotstoolbar(this);
    Angebotstoolbar1->setObjectName(QStringLiteral("Angebotstoolbar1"));
    Angebotstoolbar1->DrucksachenwahlAnhaengen();
    // Without an order editor that makes orders from offers the item has
    // nothing to open.
    Angebotstoolbar1->Auftragsbutton->setEnabled(Merixmodul::AuftragAusAngebotMoeglich());
    // LeisteAnlegen dereferences Leiste(), which returns Angebotstoolbar1, so the toolbar has to
    // be assigned before this call.
    LeisteAnlegen();

    // The order of the captions fixes the page numbers used by the Seite calls below; inserting a
    // page in the middle shifts the ones after it.
    RegisterAnlegen(14, {QStringLiteral("Übersicht"), QStringLiteral("Positionen"),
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
        // The labels end at 422, 12 before the fields at 434. In row 124 the "<" button reaches
        // from 318 to 340: a label 122 wide would start at 300 and cover it, while one 70 wide
        // starts at 352.
        const int breite = index == 7 ? 70 : 122;
        NeueBeschriftung(stBeschriftung, index, uebersicht, QString::fromUtf8(text), 422 - breite,
                         top, breite, true)
            ->SetAnker(false, true, true, false);
    }

    // With top 60 the title stands at 60 and the customer field at 92, level with their labels
    // above.
    KopfAnlegen(uebersicht, 60, 22);

    efAngNummer = new efStrukturText(uebersicht);
    efAngNummer->SetName(QStringLiteral("efAngNummer"));
    Platzieren(*efAngNummer, 152, 124, 154, 22);
    efAngNummer->SetAnker(true, true, true, false);
    efAngNummer->SetMaximumCharacterCount(20);

    bbAutonummer = new Bevelknopf(uebersicht);
    bbAutonummer->SetName(QStringLiteral("bbAutonummer"));
    Platzieren(*bbAutonummer, 318, 124, 22, 22);
    // Held to the right edge only, so the button moves along with the end of the number field,
    // which stretches with the window.
    bbAutonummer->SetAnker(false, true, true, false);
    bbAutonummer->SetCaption(QStringLiteral("<"));
    // A click leaves the focus where it is; bbAutonummer_Action then moves it to the number field
    // itself.
    bbAutonummer->setFocusPolicy(Qt::NoFocus);

    const auto datum = [&](const QString& name, int top) {
        auto* feld = Datumsfeld(uebersicht, name, top, true);
        feld->Hintergrundfarbe = QColor(0x33, 0x33, 0x33);
        feld->Kalendertextfarbe = QColor(0xFF, 0xFF, 0xFF);
        feld->Tagesdatumsfarbe = QColor(0x00, 0x00, 0xFF);
        return feld;
    };
    DatAngebot = datum(QStringLiteral("DatAngebot"), 124);
    UhrAngebot = Uhrzeitfeld(uebersicht, QStringLiteral("UhrAngebot"), 124, true);

    pmMitarbeiter = new Popupmenue(uebersicht);
    pmMitarbeiter->SetName(QStringLiteral("pmMitarbeiter"));
    Platzieren(*pmMitarbeiter, 152, 156, 154, 20);
    pmMitarbeiter->SetAnker(true, true, true, false);
    pmMitarbeiter->SetEnabled(false);

    datLiefertermin = datum(QStringLiteral("datLiefertermin"), 156);
    UhrLiefertermin = Uhrzeitfeld(uebersicht, QStringLiteral("UhrLiefertermin"), 156, true);
    // pmStg is a reference to the pointer this call fills, which is why the tab order below can
    // already use it.
    WarengruppeAnlegen(uebersicht, QStringLiteral("pmStg"), 434, 187, 226);

    efNotizen = NeuerNotizbereich(uebersicht, QStringLiteral("efNotizen"), 40, 220, 620, 338);

    // Page 2: the position groups.
    GruppeneditorAnlegen(positionen, 60, 508);

    // Pages 3 and 4: the texts and the addresses keep their height.
    CoCoVortext = Einsetzen(new CoCoTextMitBausteinen(texte), QStringLiteral("CoCoVortext"), 59);
    CoCoVNachtext =
        Einsetzen(new CoCoTextMitBausteinen(texte), QStringLiteral("CoCoVNachtext"), 274);
    CoCoRechnungsanschrift =
        Einsetzen(new CoCoAnschriften(anschriften), QStringLiteral("CoCoRechnungsanschrift"), 60);
    CoCoLieferanschrift =
        Einsetzen(new CoCoAnschriften(anschriften), QStringLiteral("CoCoLieferanschrift"), 274);

    // One chain for each page, built after all its members exist. The "<" button takes no focus
    // and pmMitarbeiter is disabled, so both are left out.
    Steuerelement::Tabreihenfolge({efTitel, CoCoKundeAP1, efAngNummer, DatAngebot, UhrAngebot,
                                   datLiefertermin, UhrLiefertermin, pmStg, efNotizen});
    Steuerelement::Tabreihenfolge({CoCoVortext, CoCoVNachtext});
    Steuerelement::Tabreihenfolge({CoCoRechnungsanschrift, CoCoLieferanschrift});
    tpMain->SetValue(0);
}

// KopfBinden connects the fields that documents share, the billing address among them, and the
// rest here belongs to the offer alone. The callbacks call Angebot() when they run, so they see
// the record's values of that moment.
void Angebotseditor::Binden() {
    KopfBinden();
    TextBinden(
        *CoCoVortext, QStringLiteral("Vortext:"), QStringLiteral("TextAngebotVor"),
        [this] { return Angebot().Vortext(); },
        [this](const QString& text) { Angebot().SetVortext(text); });
    TextBinden(
        *CoCoVNachtext, QStringLiteral("Nachtext:"), QStringLiteral("TextAngebotNach"),
        [this] { return Angebot().Nachtext(); },
        [this](const QString& text) { Angebot().SetNachtext(text); });
    AnschriftBinden(
        *CoCoLieferanschrift, QStringLiteral("Lieferanschrift:"),
        [this] { return Angebot().Lieferadresse(); },
        [this](const QString& text) { Angebot().SetLieferadresse(text); });

    // The PDF button is set here explicitly, because text set by the program without the focus
    // need not arrive as a TextChange.
    efAngNummer->Open = [this] {
        efAngNummer->SetText(Angebot().Nummer());
        PdfFreigeben();
    };
    efAngNummer->TextChange = [this] { efAngNummer_TextChange(); };
    bbAutonummer->Action = [this] { bbAutonummer_Action(); };

    // A date field and a time field together edit one value of the offer, so each pair gets a
    // single reader and a single writer.
    TerminBinden(
        *DatAngebot, *UhrAngebot, [this] { return Angebot().Abgabe(); },
        [this](const DateOrNone& datum) { Angebot().SetAbgabe(datum); });
    TerminBinden(
        *datLiefertermin, *UhrLiefertermin, [this] { return Angebot().Liefertermin(); },
        [this](const DateOrNone& datum) { Angebot().SetLiefertermin(datum); });
}

Dokumentkopf Angebotseditor::Kopf() const {
    return Angebot().Kopf();
}

void Angebotseditor::SetKopf(const Dokumentkopf& kopf) {
    Angebot().SetKopf(kopf);
}

// The offer keeps ownership of the list; the pointer is valid only as long as the offer lives.
PositionsGruppenListenKlasse* Angebotseditor::Gruppen() const {
    return Angebot().Positionen.get();
}

Dokumenttoolbar* Angebotseditor::Leiste() const {
    return Angebotstoolbar1;
}

QString Angebotseditor::GespeicherterTitel() const {
    const Angebotsklasse& angebot = Angebot();
    return angebot.Nummer().isEmpty()
               ? QStringLiteral("Bearbeiten Angebot ") + angebot.Titel()
               : QStringLiteral("Bearbeiten Angebot Nr. ") + angebot.Nummer();
}

void Angebotseditor::BeingConstructed() {
    PreferenceName = QStringLiteral("Angebotseditoraktuellpreferences");
}

void Angebotseditor::Activate() {
    CheckChanged();
}

bool Angebotseditor::GetSaveTexts(QString& message, QString& explanation) {
    return Sicherungstexte(QStringLiteral("diesem Angebot"), message, explanation);
}

// Goes by the text in the field, not by the record, so callers set the field first.
void Angebotseditor::PdfFreigeben() {
    Angebotstoolbar1->PDFButton->setEnabled(!efAngNummer->Text().isEmpty());
}

// The flag is set only when the notice is due. Saving with a number, deleting it and saving again
// still shows the notice once; a further save stays silent. It is set before the box opens, so a
// save during the box cannot show a second one.
void Angebotseditor::DataSaved() {
    if (!Angebot().Nummer().isEmpty() || mOhneNummerGemeldet) return;
    mOhneNummerGemeldet = true;
    Dialogs::Current().MsgBox(kOhneNummer);
}

// Handles saving and making an order. The help button is dealt with in LeisteAnlegen, and choices
// from the print menu arrive in Drucken.
void Angebotseditor::Leistenaktion(Werkzeugknopf& item) {
    if (Ist(item, "SichernButton")) {
        (void)SaveData();
    } else if (Ist(item, "AuftragsButton")) {
        // The order is made from the stored offer: after a failed save it
        // would not hold what the window shows.
        if (!SaveData()) return;
        // Comes after the save, so the search for an earlier order uses the number the offer was
        // stored with.
        if (!WeiterenAuftragZulassen()) return;
        Merixmodul::AuftragAusAngebotBearbeiten(Angebot().IDNr);
    }
}

// A second order from one offer doubles the shop's work and its invoice:
// the order already made is named, and opening it is the first choice. An
// order not yet stored comes to the front as it is.
bool Angebotseditor::WeiterenAuftragZulassen() {
    // Orders name their offer by its number. Without one there is nothing to search for, and the
    // order is allowed.
    const QString angebot = Angebot().Nummer();
    if (angebot.isEmpty()) return true;
    // Open windows are searched first for an order that has no number yet but names this offer,
    // ignoring case. qobject_cast gives null for windows of other kinds, so IstOffen has to stay
    // ahead of the calls on editor.
    for (Fenster* fenster : Fensterliste::Alle())
        if (auto* editor = qobject_cast<AktAuftragseditor*>(fenster);
            Fenster::IstOffen(editor) && editor->Auftrag().Nummer().isEmpty() &&
            editor->Auftrag().Angebot.compare(angebot, Qt::CaseInsensitive) == 0) {
            editor->Show();
            return false;
        }
    // No result and an empty number both mean that there is no earlier order to offer, so no
    // question is asked.
    const std::optional<QString> auftrag = Auftragsklasse::AuftragZumAngebot(angebot);
    if (!auftrag || auftrag->isEmpty()) return true;
    Question frage;
    frage.Message = QStringLiteral("Aus diesem Angebot wurde bereits der Auftrag Nr. %1 erstellt.")
                        .arg(*auftrag);
    frage.Explanation = QStringLiteral(
        "Möchten Sie diesen Auftrag öffnen oder einen weiteren Auftrag aus dem Angebot "
        "erstellen?");
    frage.ActionButton = QStringLiteral("Auftrag öffnen");
    frage.AlternateButton = QStringLiteral("Weiteren Auftrag erstellen");
    frage.CancelButton = QStringLiteral("Abbrechen");
    // Only the alternate button lets the caller go on to a new order. Opening the existing order
    // also returns false, because it takes the place of the new one.
    switch (Dialogs::Current().Ask(frage)) {
        case QuestionAnswer::Action:
            Merixmodul::AuftragBearbeiten(*auftrag, false);
            return false;
        case QuestionAnswer::Alternate:
            return true;
        case QuestionAnswer::Cancel:
            return false;
    }
    // Reached only with a value outside the three answers; it counts as a cancel, so no order is
    // made.
    return false;
}

void Angebotseditor::Drucken(const Dokumenttoolbar::Drucksache& wahl) {
    // The offer's folder is named by its key.
    if (!DruckVorbereiten(Angebot().IDNr != 0)) return;
    // Of the user's choice only the letterhead setting is passed on.
    Angebot().CreatePDF(wahl.MitKopfbogen(), true);
}

// The record gets the number first, since the title is composed from the record; the PDF button
// reads the field, which already holds the new text.
void Angebotseditor::efAngNummer_TextChange() {
    Angebot().SetNummer(efAngNummer->Text());
    PdfFreigeben();
    TitelZeigen();
}

void Angebotseditor::bbAutonummer_Action() {
    // With the focus the field counts the new number as the user's edit and
    // reports it.
    efAngNummer->SetFocus();
    // Setting the text is enough: the reported edit runs efAngNummer_TextChange, which updates the
    // record, the PDF button and the title.
    efAngNummer->SetText(Merixmodul::NaechsteAngebotsnummer());
}

}  // namespace merix
