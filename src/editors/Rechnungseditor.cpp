/*
 * Shows one invoice on four pages and carries edits back into it as they are made. The constructor
 * first makes the invoice, then the controls, then the handlers that join the two: Open handlers
 * copy a value into a control, the edit handlers copy it back. Values of the billed order are
 * reached through Auftrag(), which may be null, so the handlers test it before each use. Changes
 * are judged against copies the invoice keeps, which a stored invoice takes only when the window
 * opens. Cancelling and printing start from the toolbar, and a free function at the end closes the
 * editors of one order.
 */
#include "editors/Rechnungseditor.h"

#include <QPointer>
#include <vector>

#include "controls/CalendarCanvas.h"
#include "controls/CoCoAnschriften.h"
#include "controls/CoCoGruppeneditor.h"
#include "controls/CoCoKundeAP.h"
#include "controls/CoCoTextMitBausteinen.h"
#include "controls/Rechnungstoolbar.h"
#include "controls/efStrukturText.h"
#include "controls/efStrukturTextArea.h"
#include "controls/pmStatistikgruppenwaehler.h"
#include "database/Nummernvorlagen.h"
#include "documents/Drucksatz.h"
#include "platform/Dialogs.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Leinwand.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Registerfeld.h"
#include "records/Auftragsklasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/Rechnungsklasse.h"

namespace merix {

namespace {

// Index of the "Storniert:" caption in stBeschriftung. CreateControls makes and hides it, and
// Stornieren and ccStornodatum_Open show it again, so all three must use the same number.
constexpr int kStorniert = 11;

}  // namespace

// mGeladen is true only without an order, when the invoice is looked up by its number. Open reads
// it later to decide whether the values shown count as the stored state.
Rechnungseditor::Rechnungseditor(const QString& nummer, const Auftragsklasse* auftrag)
    : Belegeditor(false), mGeladen(auftrag == nullptr) {
    mRechnung = auftrag ? std::make_shared<Rechnungsklasse>(*auftrag, nummer)
                        : std::make_shared<Rechnungsklasse>(nummer);
    // Both pointers share one invoice: what a handler changes through mRechnung is what the base
    // class sees through ObjectToEdit.
    ObjectToEdit = mRechnung;
    // Called from this body and not from a base constructor, so virtual calls made on the way
    // reach the overrides of this class.
    Constructor();
    CreateControls();
    // Must follow CreateControls: it assigns handlers through the control pointers, which are null
    // until then.
    Binden();
}

Rechnungseditor::~Rechnungseditor() = default;

// The invoice keeps ownership. The pointer is fetched anew on each call and is not stored in the
// editor, so callers should use it at once and test it for null.
Auftragsklasse* Rechnungseditor::Auftrag() const {
    return mRechnung->Auftrag.get();
}

// Makes a date field of the right column. It starts at 420 and is 240 wide, so it ends at 660, the
// same right edge as the notes field (40 + 620). Its caption ends at 408, twelve pixels before it.
CalendarCanvas* Rechnungseditor::NeuesDatum(QWidget* seite, const QString& name, int top,
                                            bool nurLesen) {
    auto* feld = new CalendarCanvas(seite);
    feld->SetName(name);
    Platzieren(*feld, 420, top, 240, 20);
    feld->SetAnker(false, true, true, false);
    feld->Textfont = QStringLiteral("System");
    feld->TextSize = 0;
    feld->HeadFont = QStringLiteral("System");
    feld->HeadSize = 12;
    // The order's dates show their time; the invoice's own are days.
    feld->ReadOnly = nurLesen;
    feld->ShowTime = nurLesen;
    return feld;
}

void Rechnungseditor::CreateControls() {
    Rechnungstoolbar1 = new Rechnungstoolbar(this);
    Rechnungstoolbar1->setObjectName(QStringLiteral("Rechnungstoolbar1"));
    LeisteAnlegen();

    RegisterAnlegen(14, {QStringLiteral("Übersicht"), QStringLiteral("Positionen"),
                         QStringLiteral("Texte"), QStringLiteral("Anschriften")});
    // Pages count from 0 in the order of the titles passed above, while the comments below count
    // them from 1.
    QWidget* uebersicht = tpMain->Seite(0);
    QWidget* positionen = tpMain->Seite(1);
    QWidget* texte = tpMain->Seite(2);
    QWidget* anschriften = tpMain->Seite(3);

    // Page 1: the header, two columns of rows 32 pixels apart.
    NeueBeschriftung(stBeschriftung, 0, uebersicht, QStringLiteral("Titel:"), 40, 60, 100, true);
    NeueBeschriftung(stBeschriftung, 1, uebersicht, QStringLiteral("Kunde:"), 40, 92, 100, true);
    NeueBeschriftung(stBeschriftung, 3, uebersicht, QStringLiteral("Notizen:"), 40, 253, 100,
                     false);
    NeueBeschriftung(stBeschriftung, 4, uebersicht, QStringLiteral("Angebotsnr.:"), 40, 124, 100,
                     true);
    NeueBeschriftung(stBeschriftung, 5, uebersicht, QStringLiteral("Auftragsnr.:"), 40, 156, 100,
                     true);
    NeueBeschriftung(stBeschriftung, 14, uebersicht, QStringLiteral("Warengruppe:"), 40, 220, 100,
                     true);
    // Caption 13 belongs to pmSachbearbeiter further down. Both are hidden and disabled, which
    // leaves the left half of row 188 empty.
    Beschriftung* bearbeiter = NeueBeschriftung(stBeschriftung, 13, uebersicht,
                                                QStringLiteral("Bearbeiter:"), 40, 188, 100, true);
    bearbeiter->SetVisible(false);
    bearbeiter->SetEnabled(false);
    struct Rechts {
        int Index;
        const char* Text;
        int Top;
    };
    // The captions of the right column, each on the row of its date field. The index is the key
    // into stBeschriftung and has to stay clear of the numbers used for the left column and for
    // page 4.
    for (const Rechts& r :
         {Rechts{7, "Angebot:", 124}, Rechts{8, "Liefertermin:", 156}, Rechts{9, "Geliefert:", 188},
          Rechts{10, "Rechnung:", 220}, Rechts{kStorniert, "Storniert:", 252}}) {
        // "Rechnung:" stands beside the product group, which needs the room
        // for its names ("Plakate und Großformat"); right-aligned, it reads
        // the same.
        const int breite = r.Index == 7 || r.Index == 10 ? 70 : 96;
        // The left edge is worked back from the common right edge 408. "Rechnung:" starts at 408 -
        // 70 = 338, clear of the product group, which ends at 152 + 178 = 330; at the usual width
        // of 96 it would start at 312 and overlap it.
        NeueBeschriftung(stBeschriftung, r.Index, uebersicht, QString::fromUtf8(r.Text),
                         408 - breite, r.Top, breite, true)
            ->SetAnker(false, true, true, false);
    }
    // Hidden until a cancellation date is there, together with its date field below.
    stBeschriftung(kStorniert)->SetVisible(false);

    KopfAnlegen(uebersicht, 60, 20);

    efNotizen = NeuerNotizbereich(uebersicht, QStringLiteral("efNotizen"), 40, 278, 620, 284);

    efAngNummer = Nummernfeld(uebersicht, QStringLiteral("efAngNummer"), 124, 148);
    caAbdeckung = NeueAbdeckung(*efAngNummer, QStringLiteral("caAbdeckung"));
    efAufNummer1 = Nummernfeld(uebersicht, QStringLiteral("efAufNummer1"), 156, 148);
    caAbdeckung1 = NeueAbdeckung(*efAufNummer1, QStringLiteral("caAbdeckung1"));

    // The clerk row of the order editor's layout; an invoice has no clerk.
    pmSachbearbeiter = new Popupmenue(uebersicht);
    pmSachbearbeiter->SetName(QStringLiteral("pmSachbearbeiter"));
    Platzieren(*pmSachbearbeiter, 152, 188, 148, 20);
    pmSachbearbeiter->SetAnker(true, true, true, false);
    pmSachbearbeiter->SetVisible(false);
    pmSachbearbeiter->SetEnabled(false);

    WarengruppeAnlegen(uebersicht, QStringLiteral("pmWarengruppe"), 152, 220, 178);

    ccStornodatum = NeuesDatum(uebersicht, QStringLiteral("ccStornodatum"), 252, false);
    ccStornodatum->SetVisible(false);
    // Despite its name this is the invoice date: it stands beside "Rechnung:" on row 220, and
    // Binden ties it to Rechnung().Datum. The order's delivery date is ccLieferdatum on row 188.
    ccLieferdatum1 = NeuesDatum(uebersicht, QStringLiteral("ccLieferdatum1"), 220, false);
    ccLieferdatum = NeuesDatum(uebersicht, QStringLiteral("ccLieferdatum"), 188, true);
    ccLiefertermin = NeuesDatum(uebersicht, QStringLiteral("ccLiefertermin"), 156, true);
    ccAngebot = NeuesDatum(uebersicht, QStringLiteral("ccAngebot"), 124, true);

    // Page 2: the order's position groups.
    GruppeneditorAnlegen(positionen, 60, 492);

    // Page 3: the texts keep their place and height.
    CoCoVortextAB =
        Einsetzen(new CoCoTextMitBausteinen(texte), QStringLiteral("CoCoVortextAB"), 61);
    CoCoVNachtextAB =
        Einsetzen(new CoCoTextMitBausteinen(texte), QStringLiteral("CoCoVNachtextAB"), 274);

    // Page 4: the billing address and, at the bottom, the payment term.
    CoCoRechnungsanschrift = new CoCoAnschriften(anschriften);
    CoCoRechnungsanschrift->SetName(QStringLiteral("CoCoRechnungsanschrift"));
    Platzieren(*CoCoRechnungsanschrift, 40, 60, 620, 274);
    CoCoRechnungsanschrift->SetAnker(true, true, true, true);
    NeueBeschriftung(stBeschriftung, 2, anschriften, QStringLiteral("Zahlungsziel:"), 40, 346, 100,
                     true)
        ->SetAnker(true, false, false, true);
    efZahlungsziel = new efStrukturText(anschriften);
    efZahlungsziel->SetName(QStringLiteral("efZahlungsziel"));
    Platzieren(*efZahlungsziel, 152, 346, 508, 20);
    efZahlungsziel->SetAnker(true, false, true, true);
    efZahlungsziel->SetMaximumCharacterCount(80);

    // One chain for each page with fields of its own here, set only now because every control
    // named must exist. On the right the chain does not follow the rows: it runs 188, 156, 124,
    // 220 and ends with the cancellation date on 252.
    Steuerelement::Tabreihenfolge({efTitel, CoCoKundeAP1, efNotizen, efAngNummer, efAufNummer1,
                                   pmWarengruppe, ccLieferdatum, ccLiefertermin, ccAngebot,
                                   ccLieferdatum1, ccStornodatum});
    Steuerelement::Tabreihenfolge({CoCoVortextAB, CoCoVNachtextAB});
    Steuerelement::Tabreihenfolge({CoCoRechnungsanschrift, efZahlungsziel});
    tpMain->SetValue(0);
}

// Only attaches handlers; no value moves yet. The lambdas hold the editor and ask for the invoice
// or order when they run, so they see its state at that moment and not the one at binding time.
void Rechnungseditor::Binden() {
    // The invoice's own fields are written directly: it finds its changes
    // by comparing them with its copies. The order's fields go through its
    // setters, which mark it changed.
    KopfBinden();
    efZahlungsziel->Open = [this] { efZahlungsziel->SetText(Rechnung().Zahlungsziel); };
    efZahlungsziel->TextChange = [this] { Rechnung().Zahlungsziel = efZahlungsziel->Text(); };

    TextBinden(
        *CoCoVortextAB, QStringLiteral("Vortext:"), QStringLiteral("TextRgVor"),
        [this] { return Rechnung().Vortext; },
        [this](const QString& text) { Rechnung().Vortext = text; });
    TextBinden(
        *CoCoVNachtextAB, QStringLiteral("Nachtext:"), QStringLiteral("TextRgNach"),
        [this] { return Rechnung().Nachtext; },
        [this](const QString& text) { Rechnung().Nachtext = text; });

    // Without an order the number fields, and the order's dates below, are simply left unfilled.
    efAngNummer->Open = [this] {
        if (Auftrag()) efAngNummer->SetText(Auftrag()->Angebot);
    };
    efAufNummer1->Open = [this] {
        if (Auftrag()) efAufNummer1->SetText(Auftrag()->Nummer());
    };
    efAngNummer->GotFocus = [this] { Nummernfeld_GotFocus(); };
    efAufNummer1->GotFocus = [this] { Nummernfeld_GotFocus(); };

    ccStornodatum->Open = [this] { ccStornodatum_Open(); };
    // The optional is copied as it is. Should the field hold no date, the invoice has none either,
    // and Stornieren would ask its question again.
    ccStornodatum->Edited = [this] { Rechnung().Stornodatum = ccStornodatum->Value(); };
    ccLieferdatum1->Open = [this] { ccLieferdatum1->SetValue(Rechnung().Datum); };
    ccLieferdatum1->Edited = [this] { Rechnung().Datum = ccLieferdatum1->Value(); };
    ccLieferdatum->Open = [this] {
        if (Auftrag()) ccLieferdatum->SetValue(Auftrag()->Lieferdatum());
    };
    ccLieferdatum->Edited = [this] { ccLieferdatum_Edited(); };
    ccLiefertermin->Open = [this] {
        if (Auftrag()) ccLiefertermin->SetValue(Auftrag()->Liefertermin());
    };
    ccAngebot->Open = [this] {
        if (Auftrag()) ccAngebot->SetValue(Auftrag()->Angebotsdatum);
    };

    Rechnungstoolbar1_Open();
}

Dokumentkopf Rechnungseditor::Kopf() const {
    return Rechnung().Kopf();
}

// Kopf hands out the header by value, so changing that copy alone does nothing; it reaches the
// invoice only when it is passed back here.
void Rechnungseditor::SetKopf(const Dokumentkopf& kopf) {
    Rechnung().SetKopf(kopf);
}

// Null for an invoice without order. The list belongs to the order, so the pointer is good only as
// long as the order holds that list.
PositionsGruppenListenKlasse* Rechnungseditor::Gruppen() const {
    return Auftrag() ? Auftrag()->Gruppen.get() : nullptr;
}

QString Rechnungseditor::Positionskunde() const {
    return Auftrag() ? Auftrag()->Kunde() : QString();
}

Dokumenttoolbar* Rechnungseditor::Leiste() const {
    return Rechnungstoolbar1;
}

void Rechnungseditor::BeingConstructed() {
    PreferenceName = QStringLiteral("Rechnungseditorprefsneu");
}

// The number is read on each call, so the title follows the invoice. New and stored invoices share
// this wording.
QString Rechnungseditor::GespeicherterTitel() const {
    return QStringLiteral("Bearbeiten Rechnung Nr. ") + Rechnung().Nummer;
}

void Rechnungseditor::Open() {
    // Loading the invoice reads its values; only now, with every control
    // filled, are they what the user sees as the stored state.
    if (mGeladen) Rechnung().SetOldValues();
    // Runs for both kinds. A new invoice has skipped SetOldValues, so it is still measured against
    // copies that do not hold its values.
    CheckChanged();
}

bool Rechnungseditor::GetSaveTexts(QString& message, QString& explanation) {
    message = QStringLiteral("Diese Rechnung wurde verändert und muss gespeichert werden.");
    explanation = QStringLiteral(
        "Sie können die Änderungen verwerfen, die Rechnung weiter bearbeiten oder speichern und "
        "schließen.");
    return true;
}

void Rechnungseditor::SetChangeState(bool changed) {
    // The sums follow every edit of the positions while the invoice is
    // unsaved; an unchanged invoice keeps the sums it was issued with.
    // Summing refills the group editor's lists, which asks the window again.
    if (!changed || mSummierend) return;
    // Raised just for the summing. An edit calls SetChangeState(true), the sum refills the lists,
    // and the nested SetChangeState(true) returns at the test above; without the flag each sum
    // would start the next one.
    mSummierend = true;
    Rechnung().Bruttoberechnung();
    mSummierend = false;
}

void Rechnungseditor::Rechnungstoolbar1_Open() {
    Rechnungstoolbar1->DrucksachenwahlAnhaengen();
    // Switched on without asking whether anything has changed, so a new invoice can be saved
    // before its first edit.
    Rechnungstoolbar1->SichernButton->setEnabled(true);
}

// Buttons are told apart by name, and other names are ignored. Printing does not pass through here
// but arrives in Drucken with the chosen document.
void Rechnungseditor::Leistenaktion(Werkzeugknopf& item) {
    if (Ist(item, "StornoButton"))
        Stornieren();
    else if (Ist(item, "SichernButton"))
        (void)SaveData();
}

void Rechnungseditor::Stornieren() {
    // A cancelled invoice keeps its first date: the question is not even asked again.
    if (Rechnung().Stornodatum) return;
    Question frage;
    frage.Title = QStringLiteral("Rechnung stornieren");
    frage.Message = QStringLiteral("Sind Sie sicher, dass Sie diese Rechnung stornieren möchten?");
    frage.Explanation = QStringLiteral("Dieser Vorgang ist derzeit nicht rückgängig zu machen.");
    frage.ActionButton = QStringLiteral("Stornieren");
    frage.CancelButton = QStringLiteral("Nicht stornieren");
    if (Dialogs::Current().Ask(frage) != QuestionAnswer::Action) return;
    // Stored by the next save or the closing question, like any other edit.
    Rechnung().Stornodatum = Date::Now();
    // ccStornodatum_Open has already hidden the caption and the field for this invoice, so they
    // are shown and filled by hand here.
    stBeschriftung(kStorniert)->SetVisible(true);
    ccStornodatum->SetVisible(true);
    ccStornodatum->SetValue(Rechnung().Stornodatum);
}

// "R" prints the invoice and "G" the credit note. Other kinds end here, before DruckVorbereiten is
// called.
void Rechnungseditor::Drucken(const Dokumenttoolbar::Drucksache& wahl) {
    const bool rechnung = wahl.Art == QLatin1String("R");
    if (!rechnung && wahl.Art != QLatin1String("G")) return;
    // An invoice or credit note goes out only once the invoice is in the
    // books: one discarded at the close would leave a sent document of no
    // invoice.
    if (!DruckVorbereiten(Rechnung().Gespeichert())) return;
    if (rechnung)
        Rechnung().CreatePDF(wahl.MitKopfbogen(), true);
    else
        Rechnung().CreateGutschrift(wahl.MitKopfbogen(), true);
}

void Rechnungseditor::Nummernfeld_GotFocus() {
    // The numbers are shown, never edited: the Tab key passes over them.
    Steuerelement::FokusEntziehen(this);
}

// Sets the visibility both ways, so caption and field appear or vanish together, depending on
// whether the invoice has a cancellation date.
void Rechnungseditor::ccStornodatum_Open() {
    ccStornodatum->SetValue(Rechnung().Stornodatum);
    const bool storniert = ccStornodatum->Value().has_value();
    ccStornodatum->SetVisible(storniert);
    stBeschriftung(kStorniert)->SetVisible(storniert);
}

// Goes through the order's setter, which marks the order as changed; writing the date past it
// would leave the edit unnoticed. The check after it runs even without an order.
void Rechnungseditor::ccLieferdatum_Edited() {
    if (Auftrag()) Auftrag()->SetLieferdatum(ccLieferdatum->Value());
    CheckChanged();
}

void Rechnungseditor::RechnungDrucken() {
    const XmlDocument drucksatz =
        Merixmodul::DrucksatzBauen(QStringLiteral("Rechnung"), Rechnung().PrintXML());
    if (drucksatz.IsNull()) return;
    CheckChanged();
}

Merixmodul::Schliessantwort RechnungseditorenDesAuftragsSchliessen(const QString& auftragsnummer) {
    using Merixmodul::Schliessantwort;
    // Closing changes the window list: the editors are gathered first.
    std::vector<QPointer<Rechnungseditor>> editoren;
    // QPointer turns null when its editor is destroyed, so an entry never dangles while the others
    // are being closed. Invoices without an order match no number.
    for (Fenster* fenster : Fensterliste::Alle()) {
        auto* editor = qobject_cast<Rechnungseditor*>(fenster);
        if (!editor) continue;
        const Auftragsklasse* auftrag = editor->Rechnung().Auftrag.get();
        if (auftrag && Merixmodul::NummernGleich(auftrag->Nummer(), auftragsnummer))
            editoren.emplace_back(editor);
    }
    // Remains the answer when no editor matches.
    Schliessantwort antwort = Schliessantwort::KeinEditor;
    for (const QPointer<Rechnungseditor>& editor : editoren) {
        // An editor that vanished while an earlier one was closing is passed over and leaves the
        // answer as it was.
        if (!editor) continue;
        editor->Schliessen();
        // An editor already destroyed by closing cannot be asked, so it counts as closed; one
        // still there tells its own answer. With editors A, B and C, if A closes and the user
        // keeps B open, C is not asked, the result is WeiterBearbeiten, and A stays closed.
        antwort = editor ? editor->LetzteSchliessantwort() : Schliessantwort::Geschlossen;
        if (antwort == Schliessantwort::WeiterBearbeiten) break;
    }
    return antwort;
}

}  // namespace merix
