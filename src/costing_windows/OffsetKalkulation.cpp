/*
 * Builds the window that costs a job on one offset press and keeps its ink grid in step with the
 * costing object. The constructor loads the press and the inks and then creates the controls; the
 * costing comes later through ModellErzeugen, so the handlers that use it test for it first. Input
 * goes from a popup or coverage field into the costing's slots, addressed by side (0 front, 1
 * back) and row, and Berechnungsaenderung then tells the costing. In the other direction
 * FarbenZeigen and ZusammenfassungFuellen write the costing's values into the controls.
 */
#include "costing_windows/OffsetKalkulation.h"

#include <QStringList>
#include <algorithm>

#include "controls/ControlledSelectionEditField.h"
#include "controls/caPapierwaehler.h"
#include "costing/OffsetKalkulationsklasse.h"
#include "database/Stammdatenlisten.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Leinwand.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Seitenfeld.h"
#include "platform/gui/Textbereich.h"
#include "platform/gui/Textfeld.h"
#include "preferences/Ganzzahl.h"
#include "preferences/Prefs.h"
#include "records/Offsetklasse.h"

namespace merix {

namespace {

// Caption of the row that empties a slot. pmFarbe_Change recognises that row by its position, not
// by this text.
const QString kKeine = QStringLiteral("Keine");
// Tooltip of an ink popup without a choice.
const QString kNichtAktiv = QStringLiteral("Nicht aktiv");

// The design geometry of the ink grid: the top of row 0 and the row step.
constexpr int kZeilenoben = 60;
constexpr int kZeilenabstand = 22;

}  // namespace

// A negative key is raised to 0 before the cast, because quint64 would turn -1 into a huge key.
OffsetKalkulation::OffsetKalkulation(qint64 maschinenID)
    : Kalkulationsfensterbasis(QStringLiteral("Offsetkalkulation")),
      DieMaschine(
          std::make_shared<Offsetklasse>(quint64(std::max<qint64>(maschinenID, 0)), nullptr)) {
    SetTitle(QStringLiteral("Kalkulation für ") + DieMaschine->Name());
    // The ink popups fill themselves from the inks when the window opens.
    FarbenLesen();
    CreateControls();
}

// The costing is held by a shared pointer and may outlive the window. Clearing its back pointer
// keeps it from reaching an editor that no longer exists.
OffsetKalkulation::~OffsetKalkulation() {
    if (DieKalkulation) DieKalkulation->MeinEditor = nullptr;
}

qint64 OffsetKalkulation::MaschinenID() const {
    return qint64(DieMaschine->ID);
}

void OffsetKalkulation::FarbenLesen() {
    const auto farben = Merixmodul::Offsetfarben();
    // Without the inks the window opens all the same, offering "Keine" alone.
    if (!farben) return;
    // The order gives GFID its meaning: position 0 is C and position 3 is K. bb4C_Action puts
    // position i into row i, so a change here also moves the inks in the grid.
    const QString grundfarben[] = {QStringLiteral("C"), QStringLiteral("M"), QStringLiteral("Y"),
                                   QStringLiteral("K")};
    // One pass fills both the name list for the popups and the base colours for the 4C buttons. An
    // ink whose Grundfarbe is none of the four letters is still offered in the popups but leaves
    // GFID alone; "c" counts as "C".
    for (const Merixmodul::Offsetfarbeintrag& farbe : *farben) {
        Druckfarben.SetValue(farbe.Name, farbe.ID);
        // In name order, so the ink last by name keeps its base colour.
        for (size_t i = 0; i < GFID.size(); ++i)
            if (farbe.Grundfarbe.compare(grundfarben[i], Qt::CaseInsensitive) == 0)
                GFID[i] = quint64(farbe.ID);
    }
}

// Places the controls at fixed coordinates, then sets the tab order and binds the handlers last.
// The start values set on the way, such as the checked boxes, therefore come before the handlers
// bound at the end.
void OffsetKalkulation::CreateControls() {
    Groesse(400, 562);

    PagePanelAnlegen(231, 306, 166, 20);
    // The label belongs to page 0 of the panel, yet its position is given like that of the
    // window's own controls: 234, 307 lies just inside the panel at 231, 306.
    BeschriftungAnlegen(11, mPagePanel1->Seite(0), 234, 307, 46, 16, QStringLiteral("Marge:"));
    MargeAnlegen(290, 307, 100, 18);
    BeschriftungAnlegen(1, this, 10, 6, 70, 16, QStringLiteral("Material:"));
    BeschriftungAnlegen(5, this, 10, 285, 70, 16, QStringLiteral("Auflage:"));
    BeschriftungAnlegen(6, this, 10, 329, 70, 16, QStringLiteral("Einzelpreis:"));
    mEinzelpreis = PreisfeldAnlegen(QStringLiteral("efEinzelpreis"), 90, 329, 100, 18);
    mGesamtpreis = PreisfeldAnlegen(QStringLiteral("efGesamtpreis"), 290, 329, 100, 18);
    BeschriftungAnlegen(7, this, 210, 329, 70, 16, QStringLiteral("Ges.-preis:"));
    BeschriftungAnlegen(9, this, 210, 285, 70, 16, QStringLiteral("Umfang:"));
    BeschriftungAnlegen(10, this, 10, 307, 70, 16, QStringLiteral("Seiten/Blatt:"));
    ZusammenfassungAnlegen(10, 447, 380, 106,
                           {QStringLiteral("Platten"), QStringLiteral("Druckfarbe"),
                            QStringLiteral("Bögen"), QStringLiteral("Stunden"),
                            QStringLiteral("Einrichtungspauschale"), QStringLiteral("Summe")});
    BeschriftungAnlegen(12, this, 4, 351, 76, 16, QStringLiteral("Bezeichnung:"));
    BezeichnungAnlegen(90, 351, 300, 18, QStringLiteral("Offsetdruck"));
    BeschriftungAnlegen(13, this, 10, 373, 70, 16, QStringLiteral("Beschr.:"));
    BeschriftungAnlegen(14, this, 202, 241, 20, 16, QStringLiteral("B:"));
    BeschriftungAnlegen(15, this, 300, 241, 18, 16, QStringLiteral("H:"));
    mEndbreite = EingabefeldAnlegen(QStringLiteral("efEndbreite"), 228, 241, 60, 18);
    mEndhoehe = EingabefeldAnlegen(QStringLiteral("efEndhoehe"), 330, 241, 60, 18);
    EndformatAnlegen(90, 241, 100, 18);
    BeschriftungAnlegen(16, this, 10, 241, 70, 16, QStringLiteral("Endformat:"));
    mAnschnitt = EingabefeldAnlegen(QStringLiteral("efAnschnitt"), 90, 263, 100, 18);
    mMarkenraum = EingabefeldAnlegen(QStringLiteral("efMarkenraum"), 290, 263, 100, 18);
    BeschriftungAnlegen(17, this, 10, 263, 70, 16, QStringLiteral("Anschnitt:"));
    BeschriftungAnlegen(18, this, 208, 263, 70, 16, QStringLiteral("Rand:"));
    mEP = KontrollkaestchenAnlegen(QStringLiteral("cbEP"), 200, 307, 40, 16, QStringLiteral("EP"));
    mEP->SetValue(true);
    mAutoNutzen = KontrollkaestchenAnlegen(QStringLiteral("cbAutoNutzen"), 90, 307, 20, 20, {});
    mAutoNutzen->SetValue(true);
    // The box alone writes in the normal system font.
    mAutoNutzen->setFont(QFont());
    PapierwahlAnlegen(90, 6, 300, 32);
    mAuflage = EingabefeldAnlegen(QStringLiteral("efAuflage"), 90, 285, 100, 18);
    mUmfang = EingabefeldAnlegen(QStringLiteral("efUmfang"), 290, 285, 100, 18);
    mNutzen = EingabefeldAnlegen(QStringLiteral("efNutzen"), 114, 307, 76, 18);
    // Starts at 1 and locked, to match the automatic box checked above.
    mNutzen->SetText(QStringLiteral("1"));
    mNutzen->SetEnabled(false);
    BeschreibungAnlegen(90, 373, 300, 70);

    // The grid: per side a heading over the ink column and a "4C" button
    // over the coverage column; the back side is the front moved 195 right.
    // The ink columns take the width from the window's left edge, which the
    // grid leaves free, so that an ink's name ("Euroskala Magenta") is read
    // whole; the front's heading stands right of "Berech.", which reaches
    // into its line.
    Beschriftung* schoen =
        BeschriftungAnlegen(3, this, 84, 42, 70, 16, QStringLiteral("Schöndruck"));
    Beschriftung* wider =
        BeschriftungAnlegen(4, this, 205, 42, 145, 16, QStringLiteral("Widerdruck"));
    for (Beschriftung* kopf : {schoen, wider}) kopf->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const auto vierfarbknopf = [this](const QString& name, int links) {
        auto* knopf = new Bevelknopf(this);
        knopf->SetName(name);
        knopf->Platzieren(links, 42, 40, 16);
        knopf->SetCaption(QStringLiteral("4C"));
        return knopf;
    };
    mVierfarbSchoen = vierfarbknopf(QStringLiteral("bb4CSchoen"), 155);
    mVierfarbWider = vierfarbknopf(QStringLiteral("bb4Cwider"), 350);
    for (int i = 0; i < kZeilen; ++i) {
        // The last row starts at 60 + 22 * 7 = 214 and its coverage field, 19 high, ends at 233,
        // just above the end size line at 241. A ninth row would start at 236 and run into that
        // line.
        const int oben = kZeilenoben + kZeilenabstand * i;
        // The index has to be the row number: the handlers take it from Index() and use it to
        // address the costing's slots.
        for (auto [spalte, links] : {std::pair{&mFarbeSchoen, 10}, std::pair{&mFarbeWider, 205}})
            spalte->Hinzufuegen(i, new Popupmenue(this))->Platzieren(links, oben, 145, 18);
        for (auto [spalte, links] :
             {std::pair{&mDeckungSchoen, 155}, std::pair{&mDeckungWider, 350}}) {
            Textfeld* feld = spalte->Hinzufuegen(i, new Textfeld(this));
            feld->Platzieren(links, oben, 40, 19);
            // Locked at first because the row has no ink yet; pmFarbe_Change and bb4C_Action
            // unlock it.
            feld->SetEnabled(false);
        }
    }
    mBerechnen = new Druckknopf(this);
    mBerechnen->SetName(QStringLiteral("PushButton1"));
    mBerechnen->Platzieren(10, 28, 70, 20);
    mBerechnen->SetCaption(QStringLiteral("Berech."));

    // Row 0 of the grid comes before the button, the other rows after it,
    // column by column.
    Steuerelement::Tabreihenfolge(
        {mPagePanel1,       mMarge,           mEinzelpreis,    mGesamtpreis,
         mZusammenfassung,  mBezeichnung,     mEndbreite,      mEndhoehe,
         mEndformat,        mAnschnitt,       mMarkenraum,     mEP,
         mAutoNutzen,       mPapierselect,    mAuflage,        mUmfang,
         mNutzen,           mBeschreibung,    mFarbeSchoen(0), mFarbeWider(0),
         mDeckungSchoen(0), mDeckungWider(0), mBerechnen});
    QWidget* vorher = mBerechnen;
    // Captures vorher by reference, so each call goes on where the one before ended: from the
    // button to rows 1 to 7 of the first column, then to row 1 of the next. Row 0 is left out
    // because the list above already holds it.
    const auto danach = [&vorher](const auto& spalte) {
        for (int i = 1; i < kZeilen; ++i) {
            QWidget::setTabOrder(vorher, spalte(i));
            vorher = spalte(i);
        }
    };
    danach(mFarbeSchoen);
    danach(mDeckungSchoen);
    danach(mFarbeWider);
    danach(mDeckungWider);

    GemeinsameHandlerBinden();
    // The side is fixed when a column is bound, while the row is read from the control at each
    // event. The captured reference stays valid because the handler is a member of the very
    // control it refers to.
    const auto farbspalte = [this](Steuerelementfeld<Popupmenue>& feld, int seite) {
        feld.Binden([this, seite](Popupmenue& popup) {
            popup.Open = [this, &popup] { pmFarbe_Open(popup); };
            popup.Change = [this, seite, &popup] { pmFarbe_Change(seite, popup.Index()); };
        });
    };
    const auto deckungsspalte = [this](Steuerelementfeld<Textfeld>& feld, int seite) {
        feld.Binden([this, seite](Textfeld& ef) {
            ef.GotFocus = [this, &ef] { efDeckung_GotFocus(ef); };
            ef.LostFocus = [this, seite, &ef] { efDeckung_LostFocus(seite, ef.Index()); };
        });
    };
    farbspalte(mFarbeSchoen, 0);
    farbspalte(mFarbeWider, 1);
    deckungsspalte(mDeckungSchoen, 0);
    deckungsspalte(mDeckungWider, 1);
    mVierfarbSchoen->Action = [this] { bb4C_Action(0); };
    mVierfarbWider->Action = [this] { bb4C_Action(1); };
    mBerechnen->Action = [this] { PushButton1_Action(); };
}

// --- Opening and the model

void OffsetKalkulation::NachDerMarge() {
    // Until this hook has run, the default coverage is 0, the member's initial value. Both
    // pmFarbe_Change and bb4C_Action fill new slots from it.
    Deckungsvoreinstellung =
        Prefs::PrefGetInteger(QStringLiteral("StandardFarbdeckungOffset"), 10, true, true);
}

// Lends the costing to the base class without giving up ownership; null until ModellErzeugen has
// run.
Kalkulationsbasis* OffsetKalkulation::Modell() const {
    return DieKalkulation.get();
}

void OffsetKalkulation::ModellErzeugen() {
    DieKalkulation = std::make_shared<OffsetKalkulationsklasse>(QString(), this, DieMaschine);
}

// Needs an existing costing, as do ModellLaden and the two display methods below, so
// ModellErzeugen has to come first.
XmlDocument OffsetKalkulation::ModellXML() const {
    return DieKalkulation->XML();
}

void OffsetKalkulation::ModellLaden(const XmlDocument& dokument) {
    // Reading comes before setting the press; the other way round, a press named in the document
    // could replace the window's own.
    DieKalkulation->SetXML(dokument);
    // The job is costed on this window's press, whatever press it names.
    DieKalkulation->SetMaschine(DieMaschine);
}

// Side 0 is the front and any other value the back. The same pair of side and row addresses the
// costing's slots, so popup, field and slot stay matched.
Popupmenue* OffsetKalkulation::Farbpopup(int seite, int zeile) const {
    return seite == 0 ? mFarbeSchoen(zeile) : mFarbeWider(zeile);
}

Textfeld* OffsetKalkulation::Deckungsfeld(int seite, int zeile) const {
    return seite == 0 ? mDeckungSchoen(zeile) : mDeckungWider(zeile);
}

// --- Showing

void OffsetKalkulation::FarbenZeigen() {
    // Finds each stored ink by its id among the row tags, so the popups must already have been
    // filled by pmFarbe_Open.
    const OffsetKalkulationsklasse& k = *DieKalkulation;
    for (int zeile = 0; zeile < kZeilen; ++zeile) {
        for (int seite = 0; seite < 2; ++seite) {
            Popupmenue* popup = Farbpopup(seite, zeile);
            // Cleared before the search, so an id that no row carries leaves the popup without a
            // choice instead of showing the ink it had before. The id in the costing is not
            // changed.
            popup->SetListIndex(-1);
            const qint64 id = k.DruckfarbenIDs[size_t(seite)][size_t(zeile)];
            // "Keine" carries 0: an empty slot shows no choice.
            if (id <= 0) continue;
            for (int i = 0; i < popup->ListCount(); ++i)
                if (popup->RowTag(i).toLongLong() == id) {
                    popup->SetListIndex(i);
                    break;
                }
        }
        // The text follows the popup, not the stored coverage: a slot with id 0 and 10 percent
        // shows an empty field. The popups of the row must therefore be set first.
        for (int seite = 0; seite < 2; ++seite)
            Deckungsfeld(seite, zeile)
                ->SetText(
                    Farbpopup(seite, zeile)->ListIndex() < 0
                        ? QString()
                        : Deckungstext(double(k.Druckfarbdeckung[size_t(seite)][size_t(zeile)])));
    }
}

void OffsetKalkulation::ZusammenfassungFuellen() {
    OffsetKalkulationsklasse& k = *DieKalkulation;
    // The row numbers follow the order of the captions given to ZusammenfassungAnlegen in
    // CreateControls; a new or moved row has to be changed in both places. The last two rows have
    // a cost but no quantity.
    Zusammenfassungszeile(0, Str(k.Plattenzahl()), Bruchbetrag(k.Plattenkosten(false)));
    Zusammenfassungszeile(1, StrRegional(k.QuadratmeterDruck()) + QStringLiteral(" qm"),
                          Bruchbetrag(k.Farbkosten(false)));
    Zusammenfassungszeile(2, Str(k.Blattzahl()), Bruchbetrag(k.Papierkosten(false)));
    Zusammenfassungszeile(3, Stundentext(k.Stunden()), Betrag(k.Zeitkosten(false)));
    Zusammenfassungszeile(4, QString(), Betrag(k.Einrichtungspauschale()));
    Zusammenfassungszeile(5, QString(), Betrag(k.Zeilenpreis(false)));
}

// --- Inks and coverage

void OffsetKalkulation::pmFarbe_Open(Popupmenue& popup) {
    // Emptied first, so that filling a popup again does not double its rows.
    popup.DeleteAllRows();
    for (const auto& [name, id] : Druckfarben) popup.AddRow(name, quint64(id));
    // Has to stay the last row, since pmFarbe_Change takes whatever row is last for the empty
    // choice.
    popup.AddRow(kKeine, qint64(0));
}

void OffsetKalkulation::pmFarbe_Change(int seite, int zeile) {
    // While Eingabenaktiv() is false a change of the popup leaves the slot as it is, so only input
    // that counts as the user's resets the coverage.
    if (!DieKalkulation || !Eingabenaktiv() || zeile < 0 || zeile >= kZeilen) return;
    Popupmenue* popup = Farbpopup(seite, zeile);
    Textfeld* feld = Deckungsfeld(seite, zeile);
    OffsetKalkulationsklasse& k = *DieKalkulation;
    const size_t s = size_t(seite);
    const size_t z = size_t(zeile);
    // With five inks the list has six rows and "Keine" is index 5; without inks it is the only
    // row, index 0, and the test below still finds it.
    const int gewaehlt = popup->ListIndex();
    // "Keine" is the last row; choosing it leaves the popup without a choice.
    if (gewaehlt >= 0 && gewaehlt == popup->ListCount() - 1) popup->SetListIndex(-1);
    // Asks the popup again instead of using gewaehlt, because the line above may just have cleared
    // the choice.
    if (popup->ListIndex() < 0) {
        feld->SetText(QString());
        feld->SetEnabled(false);
        k.DruckfarbenIDs[s][z] = 0;
        k.Druckfarbdeckung[s][z] = 0;
    } else {
        // A chosen ink starts at the default coverage, whatever the slot held.
        feld->SetText(Deckungstext(double(Deckungsvoreinstellung)));
        feld->SetEnabled(true);
        k.DruckfarbenIDs[s][z] = popup->RowTag(popup->ListIndex()).toLongLong();
        k.Druckfarbdeckung[s][z] = Deckungsvoreinstellung;
    }
    popup->setToolTip(popup->ListIndex() < 0 ? kNichtAktiv : popup->Text());
    // Id and coverage are both written by now, so what follows never meets a new ink with the old
    // slot's coverage.
    Geometrieberechnung();
    k.Berechnungsaenderung();
}

void OffsetKalkulation::efDeckung_GotFocus(Textfeld& feld) {
    // Only the number is edited, not the percent sign.
    feld.SetText(Str(Val(feld.Text())));
    // Selects the bare number as a whole, so that typing replaces it.
    AllesWaehlen(feld);
}

void OffsetKalkulation::efDeckung_LostFocus(int seite, int zeile) {
    // The row comes from the control's index and is checked before it addresses a field or a slot.
    if (!DieKalkulation || zeile < 0 || zeile >= kZeilen) return;
    Textfeld* feld = Deckungsfeld(seite, zeile);
    const double prozent = Val(feld->Text());
    // The costing keeps whole percents and the fraction is cut off, not rounded: 12.7 is stored as
    // 12.
    DieKalkulation->Druckfarbdeckung[size_t(seite)][size_t(zeile)] =
        Prefs::Abgeschnitten<qint64>(prozent);
    feld->SetText(Deckungstext(prozent));
    // Told even when the number is the same as before; leaving the field is enough.
    DieKalkulation->Berechnungsaenderung();
}

void OffsetKalkulation::bb4C_Action(int seite) {
    if (!DieKalkulation) return;
    Useredits = false;
    OffsetKalkulationsklasse& k = *DieKalkulation;
    const size_t s = size_t(seite);
    // Replaces the whole side: rows 0 to 3 take C, M, Y and K, and rows 4 to 7 are emptied even if
    // they held an ink. The other side is untouched. The loop sets the slots and the coverage
    // fields but not the popups.
    for (int zeile = 0; zeile < kZeilen; ++zeile) {
        const size_t z = size_t(zeile);
        Textfeld* feld = Deckungsfeld(seite, zeile);
        // A base colour without an ink keeps its slot at the default
        // coverage with id 0, which neither counts nor costs.
        const bool grundfarbe = zeile < int(GFID.size());
        k.DruckfarbenIDs[s][z] = grundfarbe ? qint64(GFID[z]) : 0;
        k.Druckfarbdeckung[s][z] = grundfarbe ? Deckungsvoreinstellung : 0;
        feld->SetEnabled(grundfarbe);
        feld->SetText(grundfarbe ? Deckungstext(double(Deckungsvoreinstellung)) : QString());
    }
    // Through the costing rather than a bare redisplay, so that its colour
    // counts (and with them the description) follow the new inks.
    k.Berechnungsaenderung();
}

// Recalculates on demand without changing an input; does nothing before the costing exists.
void OffsetKalkulation::PushButton1_Action() {
    if (DieKalkulation) DieKalkulation->Berechnungsaenderung();
}

}  // namespace merix
