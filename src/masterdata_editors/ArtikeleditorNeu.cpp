/*
 * Lays out the window for one article and ties its controls to that article. The constructor
 * creates the controls first and then installs their handlers, because the handlers capture the
 * control pointers. Data runs two ways: an Open handler copies a value from the article into its
 * control, and a change handler writes the control's value back at once. The article held in
 * mArtikel is the state they share, so handlers that change several values refresh the affected
 * controls themselves. The price mode is worked out from the price list and base price on opening,
 * and choosing a mode clears whatever would contradict it.
 */
#include "masterdata_editors/ArtikeleditorNeu.h"

#include <utility>

#include "controls/CoCoKundeAP.h"
#include "controls/Kundentoolbar.h"
#include "controls/efStrukturDouble.h"
#include "controls/efStrukturText.h"
#include "controls/efStrukturTextArea.h"
#include "database/Anwendungswerte.h"
#include "database/Stammdatenlisten.h"
#include "masterdata_editors/Preislisteneditor.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Kombinationsfeld.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Trennlinie.h"
#include "platform/gui/Werkzeugknopf.h"
#include "records/Artikelklasse.h"
#include "records/EinheitenListenKlasse.h"
#include "records/Preistabelle.h"

namespace merix {

namespace {

// The positions in CreateControls are fixed for this size: the wide fields start at 132 and are
// 448 wide, so they end at 580 and leave the same margin of 20 as on the left.
constexpr int kBreite = 600;
constexpr int kHoehe = 500;
const QString kWaehrung = QStringLiteral("###,###,##0.00\\ \\€");

// The values double as row numbers of pmPreisfindung. They must match the order in which
// CreateControls adds the rows, and kEinfach and kStaffel must stay the lowest and highest, since
// pmPreisfindung_Change uses them as bounds.
enum Preisfindung { kEinfach = 0, kGrundpreis = 1, kStaffel = 2 };

// The number fields and the article's values they show.
struct Zahlenbindung {
    efStrukturDouble* ArtikeleditorNeu::*Feld;
    double (Artikelklasse::*Lesen)() const;
    void (Artikelklasse::*Schreiben)(double);
};
// Binden walks this table, so a further number field needs only an entry here and its creation in
// CreateControls. The field must exist by the time Binden runs, because its pointer is used there
// without a check.
constexpr Zahlenbindung kZahlenfelder[] = {
    {&ArtikeleditorNeu::efBestand, &Artikelklasse::Bestand, &Artikelklasse::SetBestand},
    {&ArtikeleditorNeu::efReserviert, &Artikelklasse::ReservierterBestand,
     &Artikelklasse::SetReservierterBestand},
    {&ArtikeleditorNeu::efMinimum, &Artikelklasse::Mindestbestand,
     &Artikelklasse::SetMindestbestand},
    {&ArtikeleditorNeu::efPreis, &Artikelklasse::Einzelpreis, &Artikelklasse::SetEinzelpreis},
    {&ArtikeleditorNeu::efZeitbedarf, &Artikelklasse::Zeitbedarf, &Artikelklasse::SetZeitbedarf},
    {&ArtikeleditorNeu::efEinkaufspreis, &Artikelklasse::Einkaufspreis,
     &Artikelklasse::SetEinkaufspreis},
    {&ArtikeleditorNeu::efGrundpreis, &Artikelklasse::Grundpreis, &Artikelklasse::SetGrundpreis},
};

// The text fields and areas and the article's texts they show.
struct Textbindung {
    // The control is not part of this struct, unlike in Zahlenbindung, so that the same pair of
    // getter and setter serves both single-line fields and text areas; Binden puts the control
    // beside it.
    QString (Artikelklasse::*Lesen)() const;
    void (Artikelklasse::*Schreiben)(const QString&);
};

}  // namespace

// An article fetched by id is not marked as changed, so only later edits count as changes.
ArtikeleditorNeu::ArtikeleditorNeu(quint64 id)
    : ArtikeleditorNeu(std::make_shared<Artikelklasse>(id, nullptr), false) {}

ArtikeleditorNeu::ArtikeleditorNeu(std::shared_ptr<Artikelklasse> importiert)
    : ArtikeleditorNeu(std::move(importiert), true) {}

// Both public constructors end here. The article must not be null: Artikel() dereferences mArtikel
// unchecked, and nearly all handlers go through it. The base class gets the article before
// Constructor() runs, and the controls exist before Binden() attaches handlers to them.
ArtikeleditorNeu::ArtikeleditorNeu(std::shared_ptr<Artikelklasse> artikel, bool ungespeichert)
    : mArtikel(std::move(artikel)) {
    PreferenceName = QStringLiteral("AktArtikeleditorprefs");
    ObjectToEdit = mArtikel;
    MeinEditorSetzen(mArtikel);
    // An article from a file exists nowhere else: closing must not drop it
    // without asking.
    if (ungespeichert) mArtikel->SetGeaendert(true);
    Constructor();
    CreateControls();
    Binden();
}

ArtikeleditorNeu::~ArtikeleditorNeu() = default;

// Creates a number field of the common height 20, starting at 0. No handler is attached yet, so
// this starting value does not reach the article; the Open handler set in Binden replaces it with
// the real one. An empty formatierung is passed for plain quantities, kWaehrung for prices.
efStrukturDouble* ArtikeleditorNeu::Zahlenfeld(const QString& name, int left, int top, int width,
                                               const QString& formatierung) {
    auto* feld = new efStrukturDouble(this);
    feld->SetName(name);
    Platzieren(*feld, left, top, width, 20);
    feld->Formatierung = formatierung;
    feld->SetWert(0);
    return feld;
}

// Left edge and width are fixed so that both areas line up with the wide fields above them. Tab
// moves on to the next control instead of being typed into the text, which keeps the tab order
// usable.
efStrukturTextArea* ArtikeleditorNeu::Textbereichfeld(const QString& name, int top, int height) {
    auto* bereich = new efStrukturTextArea(this);
    bereich->SetName(name);
    Platzieren(*bereich, 132, top, 448, height);
    bereich->setTabChangesFocus(true);
    bereich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bereich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return bereich;
}

void ArtikeleditorNeu::CreateControls() {
    Kundentoolbar1 = new Kundentoolbar(this);
    Kundentoolbar1->setObjectName(QStringLiteral("Kundentoolbar1"));
    // Has to come before the maximum size is set below, because that line copies whatever minimum
    // size the window has at that moment.
    LeisteEinrichten(*Kundentoolbar1, kBreite, kHoehe);
    // The design cannot be resized.
    setMaximumSize(minimumSize());
    SetGroessenaenderbar(false);

    // The index is the handle by which a label is found later: pmPreisfindung_Change shows and
    // hides number 3 (Einzelpreis) and number 12 (Grundpreis). Renumbering the entries would make
    // it switch the wrong labels; their order in this table has no such effect.
    const struct {
        int Index;
        const char* Text;
        int Left;
        int Top;
    } beschriftungen[] = {
        {0, "Artikelgruppe:", 20, 20}, {1, "Bezeichnung:", 20, 52}, {2, "Einheit:", 20, 84},
        {3, "Einzelpreis:", 20, 116},  {4, "Zeitbedarf:", 20, 229}, {5, "Lieferant:", 20, 293},
        {6, "Beschreibung:", 20, 325}, {7, "Notizen:", 20, 417},    {8, "Bestand:", 336, 84},
        {9, "Reserviert:", 336, 197},  {10, "Minimum:", 336, 229},  {11, "Einkaufspreis:", 20, 197},
        {12, "Grundpreis:", 20, 149},
    };
    for (const auto& b : beschriftungen)
        NeueBeschriftung(stBeschriftung, b.Index, this, QString::fromUtf8(b.Text), b.Left, b.Top,
                         100, true);

    efBezeichnung = new efStrukturText(this);
    efBezeichnung->SetName(QStringLiteral("efBezeichnung"));
    Platzieren(*efBezeichnung, 132, 52, 448, 20);
    pmEinheit = new Popupmenue(this);
    pmEinheit->SetName(QStringLiteral("pmEinheit"));
    Platzieren(*pmEinheit, 132, 84, 192, 20);
    efBestand = Zahlenfeld(QStringLiteral("efBestand"), 448, 84, 132, {});
    efReserviert = Zahlenfeld(QStringLiteral("efReserviert"), 448, 197, 132, {});
    efMinimum = Zahlenfeld(QStringLiteral("efMinimum"), 448, 229, 132, {});
    efPreis = Zahlenfeld(QStringLiteral("efPreis"), 132, 116, 192, kWaehrung);
    efZeitbedarf = Zahlenfeld(QStringLiteral("efZeitbedarf"), 132, 229, 192, {});
    CoCoLieferant = new CoCoKundeAP(this);
    CoCoLieferant->SetName(QStringLiteral("CoCoLieferant"));
    Platzieren(*CoCoLieferant, 132, 293, 448, 20);
    CoCoLieferant->SetAnker(true, true, true, false);
    CoCoLieferant->setFocusPolicy(Qt::NoFocus);
    // At this width the supplier box would hide the start of "Bitte einen
    // Kunden wählen...": the contact popup beside it gives up a few pixels.
    CoCoLieferant->cobokunde->Platzieren(0, 0, 202, 20);
    CoCoLieferant->cobokunde->SetAnker(true, true, true, false);
    // The popup starts 12 after the end of the box at 202, and 214 + 234 = 448 brings it exactly
    // to the right edge of CoCoLieferant. Changing one width means changing the other with it.
    CoCoLieferant->pmAP->Platzieren(214, 0, 234, 20);
    CoCoLieferant->pmAP->SetAnker(false, true, true, false);
    efNotizen = Textbereichfeld(QStringLiteral("efNotizen"), 417, 63);
    efEinkaufspreis = Zahlenfeld(QStringLiteral("efEinkaufspreis"), 132, 197, 192, kWaehrung);
    cbArtikelgruppe = new Kombinationsfeld(this);
    cbArtikelgruppe->SetName(QStringLiteral("cbArtikelgruppe"));
    Platzieren(*cbArtikelgruppe, 132, 19, 448, 20);
    efBeschreibung = Textbereichfeld(QStringLiteral("efBeschreibung"), 325, 80);
    cbRabattflag = new Kontrollkaestchen(this);
    cbRabattflag->SetName(QStringLiteral("cbRabattflag"));
    Platzieren(*cbRabattflag, 448, 261, 132, 20);
    cbRabattflag->SetCaption(QStringLiteral("Rabattierbar"));
    cbRabattflag->SetValue(true);
    efGrundpreis = Zahlenfeld(QStringLiteral("efGrundpreis"), 132, 148, 192, kWaehrung);
    pmPreisfindung = new Popupmenue(this);
    pmPreisfindung->SetName(QStringLiteral("pmPreisfindung"));
    Platzieren(*pmPreisfindung, 336, 115, 244, 20);
    for (const char* text : {"Einfacher Preis", "Stück- plus Grundpreis", "Staffelpreisliste"})
        pmPreisfindung->AddRow(QString::fromUtf8(text));
    // The Change handler is not attached yet, so this selects the row without arranging the price
    // fields. pmPreisfindung_Open makes up for that once the article's mode is known.
    pmPreisfindung->SetListIndex(kEinfach);
    pbTabelle = new Druckknopf(this);
    pbTabelle->SetName(QStringLiteral("pbTabelle"));
    Platzieren(*pbTabelle, 336, 148, 244, 20);
    pbTabelle->SetCaption(QStringLiteral("Tabelle bearbeiten"));
    Separator1 = new Trennlinie(this);
    Separator1->SetName(QStringLiteral("Separator1"));
    Platzieren(*Separator1, 20, 181, 560, 4);
    // Lies in the same column as efPreis and efGrundpreis. It carries a text only in the mode
    // kStaffel, in which both of those fields are hidden.
    lblVarPreis = new Beschriftung(this);
    lblVarPreis->SetName(QStringLiteral("lblVarPreis"));
    Platzieren(*lblVarPreis, 132, 134, 192, 20);

    // Tab follows this list and not the position on the window: after the supplier come the notes,
    // then the purchase price, then the article group at the top. A new control has to be entered
    // here to get a defined place.
    Steuerelement::Tabreihenfolge({efBezeichnung, pmEinheit, efBestand, efReserviert, efMinimum,
                                   efPreis, efZeitbedarf, CoCoLieferant, efNotizen, efEinkaufspreis,
                                   cbArtikelgruppe, efBeschreibung, cbRabattflag, efGrundpreis,
                                   pmPreisfindung, pbTabelle});
}

// Attaches all handlers. They capture this and raw control pointers, so they are valid only as
// long as the window and its controls live.
void ArtikeleditorNeu::Binden() {
    Kundentoolbar1->Action = [this](Werkzeugknopf& item) { Kundentoolbar1_Action(item); };

    const std::pair<efStrukturText*, Textbindung> texte[] = {
        {efBezeichnung, {&Artikelklasse::Bezeichnung, &Artikelklasse::SetBezeichnung}}};
    // Each lambda takes its own copy of the binding, because the array is local and gone when
    // Binden returns, while the handlers run much later.
    for (const auto& [feld, bindung] : texte) {
        feld->Open = [this, feld, b = bindung] { feld->SetText((Artikel().*b.Lesen)()); };
        feld->TextChange = [this, feld, b = bindung] { (Artikel().*b.Schreiben)(feld->Text()); };
    }
    const std::pair<efStrukturTextArea*, Textbindung> bereiche[] = {
        {efNotizen, {&Artikelklasse::Bemerkung, &Artikelklasse::SetBemerkung}},
        {efBeschreibung, {&Artikelklasse::Beschreibung, &Artikelklasse::SetBeschreibung}}};
    for (const auto& [feld, bindung] : bereiche) {
        feld->Open = [this, feld, b = bindung] { feld->SetText((Artikel().*b.Lesen)()); };
        feld->TextChange = [this, feld, b = bindung] { (Artikel().*b.Schreiben)(feld->Text()); };
    }
    for (const auto& bindung : kZahlenfelder) {
        efStrukturDouble* feld = this->*bindung.Feld;
        // For efBestand this means: Open shows Bestand(), and after 5 has been entered,
        // SetBestand(5) is called. One edit can arrive through both hooks below; the second call
        // then passes the same value again.
        feld->Open = [this, feld, b = bindung] { feld->SetWert((Artikel().*b.Lesen)()); };
        // The commit rewrites the text, which reports the change; a committed
        // value whose text stays the same comes through the end of the edit.
        const auto uebernehmen = [this, feld, b = bindung] {
            (Artikel().*b.Schreiben)(feld->Wert());
        };
        feld->TextChange = uebernehmen;
        feld->LostFocus = uebernehmen;
    }

    pmEinheit->Open = [this] { pmEinheit_Open(); };
    pmEinheit->Change = [this] { pmEinheit_Change(); };
    cbArtikelgruppe->Open = [this] { cbArtikelgruppe_Open(); };
    cbArtikelgruppe->TextChange = [this] { cbArtikelgruppe_TextChanged(); };
    CoCoLieferant->Open = [this] {
        CoCoLieferant->Initialisierung(Artikel().Lieferant(), Artikel().Ansprechpartner());
    };
    // Supplier and contact are written separately, each by its own event. A change of supplier
    // stores only the customer number here; the contact follows through APAenderung.
    CoCoLieferant->Kundenaenderung = [this] {
        Artikel().SetLieferant(CoCoLieferant->Kundennummer());
    };
    CoCoLieferant->APAenderung = [this] {
        Artikel().SetAnsprechpartner(CoCoLieferant->AnsprechpartnerID());
    };
    cbRabattflag->Open = [this] { cbRabattflag->SetValue(Artikel().Rabattflag); };
    cbRabattflag->Action = [this] { cbRabattflag_Action(); };
    pmPreisfindung->Open = [this] { pmPreisfindung_Open(); };
    pmPreisfindung->Change = [this] { pmPreisfindung_Change(); };
    pbTabelle->Action = [this] { pbTabelle_Action(); };
    // Called directly and not hooked to an Open event, so the toolbar items have their state as
    // soon as the constructor is done.
    Kundentoolbar1_Open();
}

QString ArtikeleditorNeu::GespeicherterTitel() const {
    return QStringLiteral("Bearbeiten Artikel \"") + Artikel().Bezeichnung() + u'"';
}

bool ArtikeleditorNeu::GetSaveTexts(QString& message, QString& explanation) {
    message = QStringLiteral("Möchten Sie die Änderungen an diesem Artikel sichern?");
    explanation = QStringLiteral(
        "Wenn Sie die Änderungen verwerfen werden eventuell früher gespeicherte Daten "
        "beibehalten. Ansonsten können Sie die Änderungen speichern oder mit der Bearbeitung des "
        "Datensatzes fortfahren.");
    return true;
}

void ArtikeleditorNeu::Kundentoolbar1_Open() {
    // Neither item follows the article's state: there is no data sheet of an
    // article, and saving is always offered.
    Kundentoolbar1->PDFButton->setEnabled(false);
    Kundentoolbar1->SichernButton->setEnabled(true);
}

// Tells the items apart by control name, ignoring case; an item with another name does nothing
// here. The result of SaveData is dropped because nothing further depends on it.
void ArtikeleditorNeu::Kundentoolbar1_Action(Werkzeugknopf& item) {
    const auto ist = [&item](const char* name) {
        return item.Name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (ist("HilfeButton")) {
        Dokumenttoolbar::HilfeOeffnen(HelpURL);
    } else if (ist("SichernButton")) {
        (void)SaveData();
    }
}

// Rebuilds the menu from the unit list and keeps the unit's id as the tag of its row, so the
// article's unit is found by id and not by position. With the ids 4, 7 and 9 and an article in
// unit 7, row 1 is selected. Without a unit list the menu stays empty.
void ArtikeleditorNeu::pmEinheit_Open() {
    pmEinheit->DeleteAllRows();
    if (const auto einheiten = Merixmodul::Einheitenliste()) {
        for (const auto& auswahl : einheiten->Werteliste())
            pmEinheit->AddRow(auswahl.Wort, QVariant::fromValue(auswahl.ID));
    }
    // Start from no selection, so an article whose unit is not in the list shows none instead of a
    // wrong one.
    pmEinheit->SetListIndex(-1);
    for (int i = 0; i < pmEinheit->ListCount(); ++i) {
        if (pmEinheit->RowTag(i).toLongLong() == Artikel().Einheit()) {
            pmEinheit->SetListIndex(i);
            break;
        }
    }
}

void ArtikeleditorNeu::pmEinheit_Change() {
    // Having no selection is a normal state after pmEinheit_Open. It must not be written, or the
    // article would lose the unit it has.
    if (pmEinheit->ListIndex() < 0) return;
    Artikel().SetEinheit(pmEinheit->RowTag(pmEinheit->ListIndex()).toLongLong());
}

// Fills the box with the known groups and shows the article's own. The flag is up for the whole
// run, since emptying, selecting and setting the text would otherwise pass for input and could
// overwrite the group. Names are matched without regard to case; if several match, the last one
// stays selected.
void ArtikeleditorNeu::cbArtikelgruppe_Open() {
    CBisOpening = true;
    cbArtikelgruppe->SetListIndex(-1);
    cbArtikelgruppe->DeleteAllRows();
    const QString gruppe = Artikel().Gruppe();
    if (const auto namen = Merixmodul::Artikelgruppennamen()) {
        for (const QString& name : *namen) {
            cbArtikelgruppe->AddRow(name);
            if (name.compare(gruppe, Qt::CaseInsensitive) == 0)
                cbArtikelgruppe->SetListIndex(cbArtikelgruppe->LastIndex());
        }
    }
    // Comes last so that the article's own text wins: a group missing from the list is still
    // shown, and "schrauben" stays as written even if the row "Schrauben" was selected.
    cbArtikelgruppe->SetText(gruppe);
    CBisOpening = false;
}

// CBisOpening starts as true, so changes before the first opening are ignored as well. A text that
// differs from the stored group only in case is not written.
void ArtikeleditorNeu::cbArtikelgruppe_TextChanged() {
    if (CBisOpening) return;
    const QString text = cbArtikelgruppe->Text();
    if (text.compare(Artikel().Gruppe(), Qt::CaseInsensitive) != 0) Artikel().SetGruppe(text);
}

// Leaving early when both values agree keeps the article from being marked as changed without a
// real change.
void ArtikeleditorNeu::cbRabattflag_Action() {
    // The flag is a plain value of the article: the change marks it here.
    if (cbRabattflag->Value() == Artikel().Rabattflag) return;
    Artikel().Rabattflag = cbRabattflag->Value();
    Artikel().SetGeaendert(true);
}

// Takes the last and first row as they stand, without comparing prices. Rows with 10, 8 and 6 give
// the range 6 - 10, which reads upwards only because prices fall from row to row. A single row
// shows its price twice, and a table without rows gives an empty text, which clears the label.
QString ArtikeleditorNeu::Preisspanne(const QString& preisliste) {
    const Preistabelle tabelle(preisliste);
    if (tabelle.Preise.empty()) return {};
    const QString format = Merixmodul::Bruchwaehrung();
    return Format(tabelle.Preise.back().Preis, format) + QStringLiteral(" - ") +
           Format(tabelle.Preise.front().Preis, format);
}

// Works out the mode from the article. A price list takes precedence over a base price, so an
// article with both opens as kStaffel; an empty list with a base price of 5 gives kGrundpreis, and
// with 0 kEinfach.
void ArtikeleditorNeu::pmPreisfindung_Open() {
    int modus = kEinfach;
    if (!Artikel().Preisliste().isEmpty())
        modus = kStaffel;
    else if (Artikel().Grundpreis() != 0)
        modus = kGrundpreis;
    // The layout already shows the first row, which raises no change: its
    // arrangement must be made all the same.
    if (pmPreisfindung->ListIndex() == modus)
        pmPreisfindung_Change();
    else
        pmPreisfindung->SetListIndex(modus);
}

// Brings the article and the price controls into line with the chosen mode. Clearing comes first,
// because the range and both fields are read from the article afterwards. When pmPreisfindung_Open
// leads here, the mode was derived from these same values, so only what is already empty or 0 gets
// cleared.
void ArtikeleditorNeu::pmPreisfindung_Change() {
    const int modus = pmPreisfindung->ListIndex();
    if (modus < kEinfach || modus > kStaffel) return;
    if (modus == kEinfach) {
        Artikel().SetPreisliste({});
        Artikel().SetGrundpreis(0);
    } else if (modus == kGrundpreis) {
        Artikel().SetPreisliste({});
    }
    // The single price shows in the first two modes, the base price only in the second, and the
    // table button only in the third.
    const bool grundpreis = modus == kGrundpreis;
    const bool einzelpreis = modus != kStaffel;
    stBeschriftung(12)->SetVisible(grundpreis);
    efGrundpreis->SetVisible(grundpreis);
    stBeschriftung(3)->SetVisible(einzelpreis);
    efPreis->SetVisible(einzelpreis);
    pbTabelle->SetVisible(modus == kStaffel);
    lblVarPreis->SetText(modus == kStaffel ? Preisspanne(Artikel().Preisliste()) : QString());
    // The hidden fields would otherwise keep values the article no longer
    // holds and write them back at their next commit.
    efPreis->SetWert(Artikel().Einzelpreis());
    efGrundpreis->SetWert(Artikel().Grundpreis());
}

// The dialog works on a local table parsed from the article's text, so the article stays untouched
// while the dialog is open. The table must outlive the modal run; afterwards it is turned back
// into text and the label is refreshed from the stored result.
void ArtikeleditorNeu::pbTabelle_Action() {
    Preistabelle tabelle(Artikel().Preisliste());
    auto* dialog = new Preislisteneditor(tabelle);
    // The dialog edits the table in place and has no cancel: whatever it
    // applied is taken.
    dialog->ShowModal();
    Artikel().SetPreisliste(tabelle.ToString());
    lblVarPreis->SetText(Preisspanne(Artikel().Preisliste()));
}

}  // namespace merix
