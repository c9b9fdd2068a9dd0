/*
 * Builds and runs the window that costs a job on one machine by its clicks, in colour or black and
 * white on each side. The constructor loads the machine and lays out the controls; the costing
 * comes later, from ModellErzeugen, and the colour handlers do nothing until it exists.
 * VorDemModell gives the two colour popups rows that carry a colour code as their tag.
 * FarbenZeigen turns the costing's codes into chosen rows, and the handlers turn a chosen row back
 * into a code.
 */
#include "costing_windows/Maschinenkalkulation.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>

#include "controls/ControlledSelectionEditField.h"
#include "controls/caPapierwaehler.h"
#include "costing/Kalkulationsklasse.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Leinwand.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Seitenfeld.h"
#include "platform/gui/Textbereich.h"
#include "platform/gui/Textfeld.h"
#include "records/Maschinenklasse.h"

namespace merix {

namespace {

const QString kFarbe = QStringLiteral("Farbe");
const QString kSchwarzWeiss = QStringLiteral("Schwarz-Weiss");
const QString kKeine = QStringLiteral("Keine");

// Selects the row of the side's colour code, read from the costing after the
// choice was cleared; a code the popup does not offer is shown as its last
// row, whose code the costing then takes (returned).
std::optional<qint64> FarbmodusZeigen(Popupmenue& popup, const std::function<qint64()>& code) {
    popup.SetListIndex(-1);
    for (int zeile = 0; zeile < popup.ListCount(); ++zeile)
        if (popup.RowTag(zeile).toLongLong() == code()) {
            popup.SetListIndex(zeile);
            return std::nullopt;
        }
    // An empty popup has no row to fall back on, so the costing keeps its code.
    if (popup.ListCount() == 0) return std::nullopt;
    // Example: a job with code 4 on a machine without colour. The front popup then holds only code
    // 1, so its single row is selected and 1 is returned; the reverse popup holds 0 and 1 and ends
    // at 1 as well.
    popup.SetListIndex(popup.ListCount() - 1);
    return popup.RowTag(popup.ListCount() - 1).toLongLong();
}

// The chosen row's colour code; 0 without a choice.
qint64 Farbmodus(const Popupmenue& popup) {
    // 0 is also the code VorDemModell gives the row "Keine", so a reverse popup without a choice
    // reads the same as that row.
    return popup.ListIndex() < 0 ? 0 : popup.RowTag(popup.ListIndex()).toLongLong();
}

}  // namespace

// A negative id becomes 0 before the cast to unsigned, where it would turn into a huge number. No
// costing is made here, so code that can run before ModellErzeugen has to test DieKalkulation
// first.
Maschinenkalkulation::Maschinenkalkulation(qint64 maschinenID)
    : Kalkulationsfensterbasis(QStringLiteral("Maschinenkalkulation")),
      DieMaschine(std::make_shared<Maschinenklasse>(quint64(std::max<qint64>(maschinenID, 0)))) {
    SetTitle(QStringLiteral("Kalkulation für ") + DieMaschine->Name);
    CreateControls();
}

Maschinenkalkulation::~Maschinenkalkulation() {
    // A window destroyed before ModellErzeugen ran has no costing to detach. Otherwise the shared
    // costing can outlive the window and must not keep a pointer to it.
    if (DieKalkulation) DieKalkulation->MeinEditor = nullptr;
}

qint64 Maschinenkalkulation::MaschinenID() const {
    return qint64(DieMaschine->ID);
}

void Maschinenkalkulation::CreateControls() {
    Groesse(400, 430);

    PagePanelAnlegen(231, 129, 166, 20);
    BeschriftungAnlegen(11, mPagePanel1->Seite(0), 234, 130, 46, 16, QStringLiteral("Marge:"));
    MargeAnlegen(290, 130, 100, 18);
    BeschriftungAnlegen(1, this, 10, 6, 70, 16, QStringLiteral("Material:"));
    BeschriftungAnlegen(3, this, 10, 42, 70, 16, QStringLiteral("Schön:"));
    BeschriftungAnlegen(4, this, 210, 42, 70, 16, QStringLiteral("Wider:"));
    BeschriftungAnlegen(5, this, 10, 108, 70, 16, QStringLiteral("Auflage:"));
    BeschriftungAnlegen(6, this, 10, 152, 70, 16, QStringLiteral("Einzelpreis:"));

    mSchoen = new Popupmenue(this);
    mSchoen->SetName(QStringLiteral("pmSchoen"));
    mSchoen->Platzieren(90, 42, 100, 16);
    // The rows made here for both popups are given no colour code; VorDemModell replaces them with
    // tagged rows before a choice can be matched to the costing.
    for (const QString& zeile : {kFarbe, kSchwarzWeiss}) mSchoen->AddRow(zeile);
    mSchoen->SetListIndex(0);
    mWider = new Popupmenue(this);
    mWider->SetName(QStringLiteral("pmWider"));
    mWider->Platzieren(290, 42, 100, 16);
    for (const QString& zeile : {kKeine, kFarbe, kSchwarzWeiss}) mWider->AddRow(zeile);
    mWider->SetListIndex(0);

    mEinzelpreis = PreisfeldAnlegen(QStringLiteral("efEinzelpreis"), 90, 152, 100, 18);
    mGesamtpreis = PreisfeldAnlegen(QStringLiteral("efGesamtpreis"), 290, 152, 100, 18);
    BeschriftungAnlegen(7, this, 210, 152, 70, 16, QStringLiteral("Ges.-preis:"));
    BeschriftungAnlegen(9, this, 210, 108, 70, 16, QStringLiteral("Umfang:"));
    BeschriftungAnlegen(10, this, 10, 130, 70, 16, QStringLiteral("Seiten/Blatt:"));
    // ZusammenfassungFuellen addresses these rows by number, 0 to 8, so the order here and the
    // numbers there have to change together.
    ZusammenfassungAnlegen(
        10, 270, 380, 150,
        {QStringLiteral("Klicks Farbe A4"), QStringLiteral("Klicks Farbe A3"),
         QStringLiteral("Klicks SW A4"), QStringLiteral("Klicks SW A3"),
         QStringLiteral("Klicks gesamt"), QStringLiteral("Bögen"), QStringLiteral("Stunden"),
         QStringLiteral("Einrichtungspauschale"), QStringLiteral("Summe")});
    BeschriftungAnlegen(12, this, 4, 174, 76, 16, QStringLiteral("Bezeichnung:"));
    BezeichnungAnlegen(90, 174, 300, 18, QStringLiteral("Digitaldruck"));
    BeschriftungAnlegen(13, this, 10, 196, 70, 16, QStringLiteral("Beschr.:"));
    BeschriftungAnlegen(14, this, 202, 64, 20, 16, QStringLiteral("B:"));
    BeschriftungAnlegen(15, this, 300, 64, 18, 16, QStringLiteral("H:"));
    mEndbreite = EingabefeldAnlegen(QStringLiteral("efEndbreite"), 228, 64, 60, 18);
    mEndhoehe = EingabefeldAnlegen(QStringLiteral("efEndhoehe"), 330, 64, 60, 18);
    EndformatAnlegen(90, 64, 100, 16);
    BeschriftungAnlegen(16, this, 10, 64, 70, 16, QStringLiteral("Endformat:"));
    mAnschnitt = EingabefeldAnlegen(QStringLiteral("efAnschnitt"), 90, 86, 100, 18);
    mMarkenraum = EingabefeldAnlegen(QStringLiteral("efMarkenraum"), 290, 86, 100, 18);
    BeschriftungAnlegen(17, this, 10, 86, 70, 16, QStringLiteral("Anschnitt:"));
    BeschriftungAnlegen(18, this, 208, 86, 70, 16, QStringLiteral("Rand:"));
    mEP = KontrollkaestchenAnlegen(QStringLiteral("cbEP"), 200, 130, 40, 16, QStringLiteral("EP"));
    mEP->SetValue(true);
    mAutoNutzen = KontrollkaestchenAnlegen(QStringLiteral("cbAutoNutzen"), 90, 130, 20, 20, {});
    mAutoNutzen->SetValue(true);
    // The box alone writes in the normal system font.
    mAutoNutzen->setFont(QFont());
    PapierwahlAnlegen(90, 6, 300, 32);
    mAuflage = EingabefeldAnlegen(QStringLiteral("efAuflage"), 90, 108, 100, 18);
    mUmfang = EingabefeldAnlegen(QStringLiteral("efUmfang"), 290, 108, 100, 18);
    mNutzen = EingabefeldAnlegen(QStringLiteral("efNutzen"), 114, 130, 76, 18);
    mNutzen->SetText(QStringLiteral("1"));
    // The automatic box starts checked, so the number of pages per sheet is not open to typing at
    // first.
    mNutzen->SetEnabled(false);
    BeschreibungAnlegen(90, 196, 300, 70);

    Steuerelement::Tabreihenfolge({mPagePanel1,  mMarge,       mSchoen,          mWider,
                                   mEinzelpreis, mGesamtpreis, mZusammenfassung, mBezeichnung,
                                   mEndbreite,   mEndhoehe,    mEndformat,       mAnschnitt,
                                   mMarkenraum,  mEP,          mAutoNutzen,      mPapierselect,
                                   mAuflage,     mUmfang,      mNutzen,          mBeschreibung});

    GemeinsameHandlerBinden();
    // Both handlers are bound after the popups got their first selection, so that laying out the
    // window does not run them.
    mSchoen->Change = [this] { pmSchoen_Change(); };
    mWider->Change = [this] { pmWider_Change(); };
}

Kalkulationsbasis* Maschinenkalkulation::Modell() const {
    return DieKalkulation.get();
}

// The window passes itself as the costing's editor, the pointer that the destructor clears again.
// The machine is shared with the costing, not loaded a second time.
void Maschinenkalkulation::ModellErzeugen() {
    DieKalkulation = std::make_shared<Kalkulationsklasse>(QString(), this, DieMaschine);
}

XmlDocument Maschinenkalkulation::ModellXML() const {
    return DieKalkulation->XML();
}

void Maschinenkalkulation::ModellLaden(const XmlDocument& dokument) {
    DieKalkulation->SetXML(dokument);
    // Comes after the document was read, so that the job is costed on this window's machine
    // whatever the document brought along.
    DieKalkulation->SetMaschine(DieMaschine);
}

// Fills the popups with the sides' colour codes as tags: 0 for "Keine", 4 for colour, 1 for black
// and white. The front has no row for 0, and a machine without colour offers only 1 on the front
// and 0 or 1 on the reverse.
void Maschinenkalkulation::VorDemModell() {
    mSchoen->DeleteAllRows();
    mWider->DeleteAllRows();
    mWider->AddRow(kKeine, qint64(0));
    if (DieMaschine->Farbe) {
        mSchoen->AddRow(kFarbe, qint64(4));
        mWider->AddRow(kFarbe, qint64(4));
    }
    // Black and white has to stay the last row of both popups, because FarbmodusZeigen falls back
    // to the last row; with colour in its place, a code that is not offered would be costed as
    // colour.
    mSchoen->AddRow(kSchwarzWeiss, qint64(1));
    mWider->AddRow(kSchwarzWeiss, qint64(1));
}

// The costing is written only when its code had no row in the popup, so that the popup and the
// price agree on the colour. A code that was found leaves the costing untouched.
void Maschinenkalkulation::FarbenZeigen() {
    Kalkulationsklasse& k = *DieKalkulation;
    if (const auto code = FarbmodusZeigen(*mSchoen, [&k] { return k.Schoendruck(); }))
        k.SetSchoendruck(*code);
    if (const auto code = FarbmodusZeigen(*mWider, [&k] { return k.Widerdruck(); }))
        k.SetWiderdruck(*code);
}

void Maschinenkalkulation::ZusammenfassungFuellen() {
    Kalkulationsklasse& k = *DieKalkulation;
    Zusammenfassungszeile(0, Str(k.A4Farbe), Bruchbetrag(k.KostenA4Farbe(false)));
    Zusammenfassungszeile(1, Str(k.A3Farbe), Bruchbetrag(k.KostenA3Farbe(false)));
    Zusammenfassungszeile(2, Str(k.A4SW), Bruchbetrag(k.KostenA4SW(false)));
    Zusammenfassungszeile(3, Str(k.A3SW), Bruchbetrag(k.KostenA3SW(false)));
    Zusammenfassungszeile(4, Str(k.Gesamtklickzahl()), Bruchbetrag(k.Gesamtklickkosten(false)));
    Zusammenfassungszeile(5, Str(k.Blattzahl()), Bruchbetrag(k.Papierkosten(false)));
    Zusammenfassungszeile(6, Stundentext(k.Stunden()), Betrag(k.Zeitkosten(false)));
    // The set-up charge and the total have no quantity, so the quantity is left empty in these
    // last two rows.
    Zusammenfassungszeile(7, QString(), Betrag(k.Einrichtungspauschale()));
    Zusammenfassungszeile(8, QString(), Betrag(k.Zeilenpreis(false)));
}

// FarbenZeigen clears the choice for a moment, and Farbmodus would read that as code 0; a change
// is therefore passed on only while Eingabenaktiv holds.
void Maschinenkalkulation::pmSchoen_Change() {
    if (DieKalkulation && Eingabenaktiv()) DieKalkulation->SetSchoendruck(Farbmodus(*mSchoen));
}

void Maschinenkalkulation::pmWider_Change() {
    if (DieKalkulation && Eingabenaktiv()) DieKalkulation->SetWiderdruck(Farbmodus(*mWider));
}

}  // namespace merix
