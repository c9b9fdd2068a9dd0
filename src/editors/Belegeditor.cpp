/*
 * Supplies the controls, bindings and default reactions that the document windows share. A derived
 * window gives access to its record through Kopf, SetKopf, Gruppen and Leiste, creates its
 * controls with the helpers here and then calls KopfBinden. Open callbacks fill a control from the
 * record and change callbacks write the edit back, after which CheckChanged can compare the
 * record. Filling the product group runs under mLaden, so that showing a value does not count as
 * an edit. When Gruppen returns null, the notes, the product group and the group editor are not
 * filled.
 */
#include "editors/Belegeditor.h"

#include <utility>

#include "controls/CoCoAnschriften.h"
#include "controls/CoCoGruppeneditor.h"
#include "controls/CoCoKundeAP.h"
#include "controls/CoCoTextMitBausteinen.h"
#include "controls/ccDatum.h"
#include "controls/ccUhrzeit.h"
#include "controls/efStrukturText.h"
#include "controls/efStrukturTextArea.h"
#include "controls/pmStatistikgruppenwaehler.h"
#include "database/Wertehilfen.h"
#include "platform/gui/Registerfeld.h"
#include "platform/gui/Werkzeugknopf.h"

namespace merix {

// With true, each edit of a bound text or address runs CheckChanged at once. With false the edit
// still reaches the record, but these callbacks do not start the comparison.
Belegeditor::Belegeditor(bool textaenderungMelden) : mTextaenderungMelden(textaenderungMelden) {}

// The derived window's own members are already gone here, and ObjectToEdit still keeps the
// document alive. Deleting the editor takes it out of its parent's children, so Qt does not delete
// it again; a null pointer is fine for delete.
Belegeditor::~Belegeditor() {
    // The group editor lets go of the document's group list when it goes,
    // and the list goes with the document (ObjectToEdit), before the
    // window's children.
    delete ccGruppeneditor1;
}

void Belegeditor::Open() {
    CheckChanged();
}

// The save button stays enabled whether or not there are changes. The null checks cover calls made
// before the derived window has created its toolbar.
void Belegeditor::SetChangeState(bool changed) {
    Q_UNUSED(changed);
    if (Dokumenttoolbar* leiste = Leiste(); leiste && leiste->SichernButton)
        leiste->SichernButton->setEnabled(true);
}

// Ignores case, so "AuftragsButton" also matches an item named "Auftragsbutton".
bool Belegeditor::Ist(const Werkzeugknopf& item, const char* name) {
    return item.Name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

bool Belegeditor::Sicherungstexte(const QString& dokument, QString& message, QString& explanation) {
    message = QStringLiteral("Möchten Sie die Änderungen an %1 sichern?").arg(dokument);
    explanation = QStringLiteral(
        "Wenn Sie die Änderungen verwerfen werden eventuell früher gespeicherte Daten "
        "beibehalten. Ansonsten können Sie die Änderungen speichern oder mit der Bearbeitung "
        "des Datensatzes fortfahren.");
    return true;
}

// The derived window must have created its toolbar before this call, since Leiste() is
// dereferenced at once. Help is answered here for all documents, and every other button goes to
// Leistenaktion.
void Belegeditor::LeisteAnlegen() {
    Dokumenttoolbar& leiste = *Leiste();
    LeisteEinrichten(leiste, kBreite, kHoehe);
    leiste.Action = [this](Werkzeugknopf& item) {
        if (Ist(item, "HilfeButton"))
            Dokumenttoolbar::HilfeOeffnen(HelpURL);
        else
            Leistenaktion(item);
    };
    // The toolbar translates the menu entry into a print choice; an entry that yields none prints
    // nothing.
    leiste.DropDownMenuAction = [this](Werkzeugknopf& item, Menueeintrag& gewaehlt) {
        if (const auto wahl = Leiste()->GewaehlteDrucksache(item, gewaehlt)) Drucken(*wahl);
    };
}

void Belegeditor::RegisterAnlegen(int top, const QStringList& seiten) {
    tpMain = new Registerfeld(this);
    tpMain->SetName(QStringLiteral("tpMain"));
    Platzieren(*tpMain, 20, top, 660, 566);
    tpMain->SetAnker(true, true, true, true);
    tpMain->SetTabs(seiten);
}

// Places the customer field 32 below the title, so top 60 gives rows 60 and 92. The derived window
// has to place its labels to match.
void Belegeditor::KopfAnlegen(QWidget* seite, int top, int hoehe) {
    efTitel = new efStrukturText(seite);
    efTitel->SetName(QStringLiteral("efTitel"));
    Platzieren(*efTitel, 152, top, 508, hoehe);
    efTitel->SetAnker(true, true, true, false);
    efTitel->SetMaximumCharacterCount(80);

    CoCoKundeAP1 = new CoCoKundeAP(seite);
    CoCoKundeAP1->SetName(QStringLiteral("CoCoKundeAP1"));
    Platzieren(*CoCoKundeAP1, 152, top + 32, 508, hoehe);
    CoCoKundeAP1->SetAnker(true, true, true, false);
}

void Belegeditor::WarengruppeAnlegen(QWidget* seite, const QString& name, int left, int top,
                                     int width) {
    pmWarengruppe = new pmStatistikgruppenwaehler(seite);
    pmWarengruppe->SetName(name);
    Platzieren(*pmWarengruppe, left, top, width, 20);
    // In the left half of the window the popup is held on both sides and stretches; in the right
    // half it is held on the right only and moves with the edge.
    pmWarengruppe->SetAnker(left < kBreite / 2, true, true, false);
}

void Belegeditor::GruppeneditorAnlegen(QWidget* seite, int top, int hoehe) {
    ccGruppeneditor1 = new CoCoGruppeneditor(seite);
    ccGruppeneditor1->SetName(QStringLiteral("ccGruppeneditor1"));
    Platzieren(*ccGruppeneditor1, 30, top, 640, hoehe);
    ccGruppeneditor1->SetAnker(true, true, true, true);
}

// For numbers that are shown but not typed: the field is read-only and keeps its width when the
// window grows.
efStrukturText* Belegeditor::Nummernfeld(QWidget* seite, const QString& name, int top, int width) {
    auto* feld = new efStrukturText(seite);
    feld->SetName(name);
    Platzieren(*feld, 152, top, width, 22);
    feld->SetAnker(true, true, false, false);
    feld->SetReadOnly(true);
    feld->SetMaximumCharacterCount(20);
    return feld;
}

ccDatum* Belegeditor::Datumsfeld(QWidget* seite, const QString& name, int top, bool editierbar) {
    auto* feld = new ccDatum(seite);
    feld->SetName(name);
    Platzieren(*feld, 434, top, 122, 22);
    feld->SetAnker(false, true, true, false);
    feld->Editable = editierbar;
    return feld;
}

// Fits beside a Datumsfeld of the same top: the date ends at 434 + 122 = 556 and the time starts
// 12 further on, at 568.
ccUhrzeit* Belegeditor::Uhrzeitfeld(QWidget* seite, const QString& name, int top, bool editierbar) {
    auto* feld = new ccUhrzeit(seite);
    feld->SetName(name);
    Platzieren(*feld, 568, top, 92, 22);
    feld->SetAnker(false, true, true, false);
    feld->Editable = editierbar;
    return feld;
}

// Needs the title, customer, billing address, notes, product group and group editor controls to
// exist, because their callbacks are assigned right here.
void Belegeditor::KopfBinden() {
    efTitel->Open = [this] { efTitel->SetText(Kopf().Titel); };
    // The title goes into the record before TitelGeaendert, so an override that composes the
    // window title from the record finds the new text.
    efTitel->TextChange = [this] {
        KopffeldSetzen(&Dokumentkopf::Titel, efTitel->Text());
        TitelGeaendert();
    };

    // Both address controls are handed over before Initialisierung, so they are in place when the
    // customer is set. CoCoLieferanschrift is read only when this callback runs.
    CoCoKundeAP1->Open = [this] {
        CoCoKundeAP1->Rechnungsadresse = CoCoRechnungsanschrift;
        CoCoKundeAP1->Lieferadresse = CoCoLieferanschrift;
        const Dokumentkopf kopf = Kopf();
        CoCoKundeAP1->Initialisierung(kopf.Kunde, kopf.Ansprechpartner);
    };
    CoCoKundeAP1->Kundenaenderung = [this] {
        KopffeldSetzen(&Dokumentkopf::Kunde, CoCoKundeAP1->Kundennummer());
    };
    CoCoKundeAP1->APAenderung = [this] {
        KopffeldSetzen(&Dokumentkopf::Ansprechpartner, CoCoKundeAP1->AnsprechpartnerID());
    };

    AnschriftBinden(
        *CoCoRechnungsanschrift, QStringLiteral("Rechnungsadr.:"),
        [this] { return Kopf().Rechnungsadresse; },
        [this](const QString& text) { KopffeldSetzen(&Dokumentkopf::Rechnungsadresse, text); });

    // Without groups an invoice has no order whose notes it could show.
    efNotizen->Open = [this] {
        if (Gruppen()) efNotizen->SetText(Kopf().Bemerkungen);
    };
    efNotizen->TextChange = [this] {
        KopffeldSetzen(&Dokumentkopf::Bemerkungen, efNotizen->Text());
    };

    pmWarengruppe->Open = [this] { Warengruppe_Open(); };
    pmWarengruppe->Change = [this] { Warengruppe_Change(); };
    ccGruppeneditor1->Open = [this] { Gruppeneditor_Open(); };
}

// Connects a text control to one text of the document. The edit is written before CheckChanged
// runs; the other way round, the comparison would miss the latest change. The control is captured
// by reference, so it has to outlive its callbacks.
void Belegeditor::TextBinden(CoCoTextMitBausteinen& text, const QString& caption,
                             const QString& kennung, std::function<QString()> lesen,
                             std::function<void(const QString&)> schreiben) {
    text.Open = [&text, caption, kennung, lesen] {
        text.SetCaption(caption);
        text.BSKennung = kennung;
        text.SetText(lesen());
    };
    text.TextChange = [this, &text, schreiben = std::move(schreiben)] {
        schreiben(text.Text());
        if (mTextaenderungMelden) CheckChanged();
    };
}

void Belegeditor::AnschriftBinden(CoCoAnschriften& anschrift, const QString& caption,
                                  std::function<QString()> lesen,
                                  std::function<void(const QString&)> schreiben) {
    anschrift.Open = [&anschrift, caption, lesen = std::move(lesen)] {
        anschrift.stCaption->SetText(caption);
        anschrift.efInhalt->SetText(lesen());
    };
    anschrift.TextChange = [this, &anschrift, schreiben = std::move(schreiben)] {
        schreiben(anschrift.Text());
        if (mTextaenderungMelden) CheckChanged();
    };
}

// Lets two fields edit one date value. Without a writer only the Open callbacks are set, and the
// pair just displays the value.
void Belegeditor::TerminBinden(ccDatum& datum, ccUhrzeit& uhrzeit,
                               std::function<DateOrNone()> lesen,
                               std::function<void(const DateOrNone&)> schreiben) {
    datum.Open = [&datum, lesen] { datum.SetAktdatum(Merixmodul::DatumKopie(lesen())); };
    uhrzeit.Open = [&uhrzeit, lesen] { uhrzeit.SetBezug(lesen()); };
    if (!schreiben) return;
    // The new date is written first and then read back for the time field; otherwise a later
    // change of the time would build on the old day.
    datum.Changed = [this, &datum, &uhrzeit, lesen, schreiben] {
        if (mLaden) return;
        schreiben(Merixmodul::DatumKopie(datum.Aktdatum()));
        uhrzeit.SetBezug(lesen());
    };
    // The time field is given the date the record holds now, and its result replaces the whole
    // value.
    uhrzeit.Changed = [this, &uhrzeit, lesen, schreiben] {
        if (!mLaden) schreiben(uhrzeit.getFromDate(lesen()));
    };
}

// The two Wirt callbacks read the document when the group editor calls them, so a product group
// changed after opening takes effect without connecting again.
void Belegeditor::Gruppeneditor_Open() {
    PositionsGruppenListenKlasse* gruppen = Gruppen();
    if (!gruppen) return;
    ccGruppeneditor1->Gruppenliste = gruppen;
    ccGruppeneditor1->Wirt.Statistikgruppe = [this] { return Kopf().Statistikgruppe; };
    ccGruppeneditor1->Wirt.Kundennummer = [this] { return Positionskunde(); };
}

void Belegeditor::Warengruppe_Open() {
    if (!Gruppen()) return;
    // Setting the value may report a change; the flag makes Warengruppe_Change ignore it. It has
    // to be cleared right afterwards, or the user's own picks would be ignored as well.
    mLaden = true;
    pmWarengruppe->SetWert(Kopf().Statistikgruppe);
    mLaden = false;
}

void Belegeditor::Warengruppe_Change() {
    // Showing a document never changes it: a product group the popup does
    // not list (one deleted since) stays until the user picks another.
    if (mLaden || !Gruppen()) return;
    KopffeldSetzen(&Dokumentkopf::Statistikgruppe, pmWarengruppe->Wert());
    // Has to follow the write above, because the group editor gets the product group through
    // Wirt.Statistikgruppe, which reads it from the record.
    ccGruppeneditor1->RefreshLists();
    // Runs regardless of mTextaenderungMelden, which covers only texts and addresses.
    CheckChanged();
}

}  // namespace merix
