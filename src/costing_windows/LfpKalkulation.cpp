/*
 * Builds and runs the window that costs a job on one large-format printer. The constructor loads
 * the printer, makes the costing and then lays out the controls; Basisanzeige copies the costing
 * into the controls, and the handlers write the user's changes back into it. The number of inks
 * decides how many coverage rows are made, and the costing's switch for single inks decides how
 * many of them show and how tall the window is. Useredits lets the handlers of the triangle and
 * the reverse box tell a user's click from a value the window sets itself.
 */
#include "costing_windows/LfpKalkulation.h"

#include <QStringList>
#include <algorithm>
#include <initializer_list>

#include "controls/ControlledSelectionEditField.h"
#include "controls/caPapierwaehler.h"
#include "costing/LfpKalkulationsklasse.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Ausklappdreieck.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Leinwand.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Seitenfeld.h"
#include "platform/gui/Textbereich.h"
#include "platform/gui/Textfeld.h"
#include "preferences/Ganzzahl.h"
#include "records/LFPklasse.h"

namespace merix {

namespace {

const QString kAlle = QStringLiteral("Alle:");
const QString kMengenformat = QStringLiteral("###,###,##0.0###");

// The design geometry of coverage row 0 (fields, and the caption two lower).
constexpr int kZeilenoben = 64;
constexpr int kSchoenLinks = 170;
constexpr int kWiderLinks = 282;

// Anchored to the bottom edge: moves with it when the window's height changes.
void Unten(std::initializer_list<Steuerelement*> elemente) {
    for (Steuerelement* element : elemente) element->SetAnker(true, false, false, true);
}

}  // namespace

// A negative id becomes 0 before the cast, since quint64(-1) would be 18446744073709551615.
// DieKalkulation is assigned only after the costing's constructor has returned, so a report sent
// from inside that constructor reaches Basisanzeige while the pointer is still null.
LfpKalkulation::LfpKalkulation(qint64 maschinenID)
    : Kalkulationsfensterbasis(QStringLiteral("LfpKalkulation")),
      DieMaschine(std::make_shared<LFPklasse>(quint64(std::max<qint64>(maschinenID, 0)), nullptr)) {
    // The costing reports to the window at once; its first report finds no
    // costing here yet and shows nothing.
    DieKalkulation = std::make_shared<LfpKalkulationsklasse>(QString(), this, DieMaschine);
    SetTitle(QStringLiteral("Kalkulation für ") + DieMaschine->Name());
    CreateControls();
}

LfpKalkulation::~LfpKalkulation() {
    // The costing is held by a shared pointer and can outlast the window, so its pointer back to
    // the window is cleared here; otherwise a later report would go to a destroyed object.
    if (DieKalkulation) DieKalkulation->MeinEditor = nullptr;
}

qint64 LfpKalkulation::MaschinenID() const {
    return qint64(DieMaschine->ID);
}

void LfpKalkulation::CreateControls() {
    // The positions below hold for the design height of 500. Controls anchored by Unten shift when
    // HoeheSetzen picks another height: at 428 they stand 72 higher, so the end-format row moves
    // from 164 to 92, just below coverage row 0, which ends at 83.
    Groesse(400, kEntwurfshoehe);

    PagePanelAnlegen(231, 229, 166, 20);
    BeschriftungAnlegen(11, mPagePanel1->Seite(0), 234, 230, 46, 16, QStringLiteral("Marge:"));
    MargeAnlegen(290, 230, 100, 18);
    BeschriftungAnlegen(1, this, 10, 6, 70, 16, QStringLiteral("Material:"));
    Beschriftung* auflage =
        BeschriftungAnlegen(5, this, 10, 208, 70, 16, QStringLiteral("Auflage:"));
    Beschriftung* einzelpreis =
        BeschriftungAnlegen(6, this, 10, 252, 70, 16, QStringLiteral("Einzelpreis:"));
    mEinzelpreis = PreisfeldAnlegen(QStringLiteral("efEinzelpreis"), 90, 252, 100, 18);
    mGesamtpreis = PreisfeldAnlegen(QStringLiteral("efGesamtpreis"), 290, 252, 100, 18);
    Beschriftung* gesamtpreis =
        BeschriftungAnlegen(7, this, 210, 252, 70, 16, QStringLiteral("Ges.-preis:"));
    Beschriftung* umfang =
        BeschriftungAnlegen(9, this, 210, 208, 70, 16, QStringLiteral("Umfang:"));
    Beschriftung* nutzen =
        BeschriftungAnlegen(10, this, 10, 230, 70, 16, QStringLiteral("Seiten/Blatt:"));
    // The order of these captions fixes the row numbers 0 to 6 that ZusammenfassungFuellen writes
    // to, so a new caption means renumbering there.
    ZusammenfassungAnlegen(10, 370, 380, 120,
                           {QStringLiteral("Quadratmeter Druck"), QStringLiteral("Lfd. m Kante"),
                            QStringLiteral("Tinte/Toner"), QStringLiteral("Papier Blatt/Lfd. m"),
                            QStringLiteral("Stunden"), QStringLiteral("Einrichtungspauschale"),
                            QStringLiteral("Summe")});
    Beschriftung* bezeichnung =
        BeschriftungAnlegen(12, this, 4, 274, 76, 16, QStringLiteral("Bezeichnung:"));
    BezeichnungAnlegen(90, 274, 300, 18, QStringLiteral("Digitaldruck"));
    Beschriftung* beschreibung =
        BeschriftungAnlegen(13, this, 10, 296, 70, 16, QStringLiteral("Beschr.:"));
    Beschriftung* b = BeschriftungAnlegen(14, this, 202, 164, 20, 16, QStringLiteral("B:"));
    Beschriftung* h = BeschriftungAnlegen(15, this, 300, 164, 18, 16, QStringLiteral("H:"));
    mEndbreite = EingabefeldAnlegen(QStringLiteral("efEndbreite"), 228, 164, 60, 18);
    mEndhoehe = EingabefeldAnlegen(QStringLiteral("efEndhoehe"), 330, 164, 60, 18);
    EndformatAnlegen(90, 164, 100, 18);
    Beschriftung* endformat =
        BeschriftungAnlegen(16, this, 10, 164, 70, 16, QStringLiteral("Endformat:"));
    mAnschnitt = EingabefeldAnlegen(QStringLiteral("efAnschnitt"), 90, 186, 100, 18);
    mMarkenraum = EingabefeldAnlegen(QStringLiteral("efMarkenraum"), 290, 186, 100, 18);
    Beschriftung* anschnitt =
        BeschriftungAnlegen(17, this, 10, 186, 70, 16, QStringLiteral("Anschnitt:"));
    Beschriftung* rand = BeschriftungAnlegen(18, this, 208, 186, 70, 16, QStringLiteral("Rand:"));
    mEP = KontrollkaestchenAnlegen(QStringLiteral("cbEP"), 200, 230, 40, 16, QStringLiteral("EP"));
    mEP->SetValue(true);
    mAutoNutzen = KontrollkaestchenAnlegen(QStringLiteral("cbAutoNutzen"), 90, 230, 20, 20, {});
    mAutoNutzen->SetValue(true);
    // The boxes without a caption write in the normal system font.
    mAutoNutzen->setFont(QFont());
    PapierwahlAnlegen(90, 6, 300, 32);
    mAuflage = EingabefeldAnlegen(QStringLiteral("efAuflage"), 90, 208, 100, 18);
    mUmfang = EingabefeldAnlegen(QStringLiteral("efUmfang"), 290, 208, 100, 18);
    mNutzen = EingabefeldAnlegen(QStringLiteral("efNutzen"), 114, 230, 76, 18);
    mNutzen->SetText(QStringLiteral("1"));
    // Locked to match the automatic box, which was checked above: the count is then worked out,
    // not typed.
    mNutzen->SetEnabled(false);
    BeschreibungAnlegen(90, 296, 300, 70);
    // The paper picker, the quality popup and the coverage rows are not in this list and keep
    // their distance from the top. The gap that opens between them and the anchored block when the
    // window grows is where the further coverage rows go.
    Unten({mPagePanel1, auflage,     einzelpreis,      mEinzelpreis, mGesamtpreis, gesamtpreis,
           umfang,      nutzen,      mZusammenfassung, bezeichnung,  mBezeichnung, beschreibung,
           b,           h,           mEndbreite,       mEndhoehe,    mEndformat,   endformat,
           mAnschnitt,  mMarkenraum, anschnitt,        rand,         mEP,          mAutoNutzen,
           mAuflage,    mUmfang,     mNutzen,          mBeschreibung});

    BeschriftungAnlegen(3, this, kSchoenLinks, 45, 100, 16, QStringLiteral("Schöndruck"));
    BeschriftungAnlegen(4, this, kWiderLinks, 45, 100, 16, QStringLiteral("Widerdruck"));

    // The print qualities are the shop's own names ("Standardqualität hoch"),
    // longer than the digital press's tiers: beside the paper picker there is
    // no room for them, so the popup stands on the free left of the headings'
    // row, as wide as the room before "Schöndruck", in the window's small font.
    mStufe = new Popupmenue(this);
    mStufe->SetName(QStringLiteral("pmStufe"));
    mStufe->Platzieren(10, 43, 155, 18);
    // These rows last only until Basisanzeige first runs with a costing; it deletes them and lists
    // the printer's own qualities.
    for (const char* stufe : {"1. Staffel", "2. Staffel", "3. Staffel", "4. Staffel"})
        mStufe->AddRow(QString::fromUtf8(stufe));
    mStufe->SetListIndex(0);

    // A row made at run time is made like row 0 of the layout.
    const auto deckungsspalte = [this](Steuerelementfeld<Textfeld>& feld, int links, bool aktiv) {
        // The position and the enabled state are captured by value, because the function is kept
        // and runs again in DeckungszeilenAnlegen, long after this method has returned.
        feld.SetErzeugung([this, links, aktiv] {
            auto* ef = new Textfeld(this);
            ef->Platzieren(links, kZeilenoben, 100, 19);
            ef->SetEnabled(aktiv);
            return ef;
        });
    };
    deckungsspalte(mDeckungSchoen, kSchoenLinks, true);
    // The reverse column starts locked; DeckungenZeigen unlocks it when the costing prints the
    // reverse side.
    deckungsspalte(mDeckungWider, kWiderLinks, false);
    mFarbname.SetErzeugung([this] {
        auto* st = new Beschriftung(this);
        st->Platzieren(10, kZeilenoben + 2, 150, 16);
        st->SetText(kAlle);
        st->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return st;
    });
    // Row 0 has to exist before the tab order below names it and before DeckungszeilenAnlegen
    // copies its position and size for the further rows.
    mDeckungSchoen.Neu(0);
    mDeckungWider.Neu(0);
    Beschriftung* alle = mFarbname.Neu(0);
    // Over the left part of row 0's caption, which it belongs to.
    BeschriftungAnlegen(19, alle, 0, 0, 58, 16, QStringLiteral("Deckung:"));

    mEinzelfarben = new Ausklappdreieck(this);
    mEinzelfarben->SetName(QStringLiteral("dtEinzelfarben"));
    mEinzelfarben->Platzieren(70, kZeilenoben + 1, 16, 16);
    mEinzelfarben->setFocusPolicy(Qt::NoFocus);
    mWiderdruck =
        KontrollkaestchenAnlegen(QStringLiteral("cbWiderdruck"), kWiderLinks, 43, 20, 20, {});
    mWiderdruck->setFont(QFont());

    Steuerelement::Tabreihenfolge(
        {mPagePanel1,  mMarge,        mEinzelpreis, mGesamtpreis,      mZusammenfassung,
         mBezeichnung, mEndbreite,    mEndhoehe,    mEndformat,        mAnschnitt,
         mMarkenraum,  mEP,           mAutoNutzen,  mAuflage,          mUmfang,
         mNutzen,      mBeschreibung, mStufe,       mDeckungSchoen(0), mDeckungWider(0),
         mWiderdruck});

    GemeinsameHandlerBinden();
    // Bound only after the first row was selected above, so that building the window does not run
    // the handler.
    mStufe->Change = [this] { pmStufe_Change(); };
    const auto deckungsbindung = [this](Steuerelementfeld<Textfeld>& feld, int seite) {
        feld.Binden([this, seite](Textfeld& ef) {
            ef.GotFocus = [this, &ef] { efDeckung_GotFocus(ef); };
            ef.LostFocus = [this, seite, &ef] { efDeckung_LostFocus(seite, ef); };
        });
    };
    // The number is the side's index in Druckfarbdeckung, 0 for the front and 1 for the reverse,
    // and has to agree with the indices used in DeckungenZeigen.
    deckungsbindung(mDeckungSchoen, 0);
    deckungsbindung(mDeckungWider, 1);
    // The coverage captions hide the margin as the other captions do.
    mFarbname.Binden([this](Beschriftung& st) {
        st.MouseDown = [this, &st](int x, int y) {
            return stBeschriftung_MouseDown(st.Index(), x, y);
        };
        st.MouseUp = [this, &st](int x, int y) { stBeschriftung_MouseUp(st.Index(), x, y); };
    });
    mEinzelfarben->Action = [this] { dtEinzelfarben_Action(); };
    mWiderdruck->Action = [this] { cbWiderdruck_Action(); };
}

// --- Opening

void LfpKalkulation::NachDerMarge() {
    DeckungszeilenAnlegen();
}

// Starts at 1 because row 0 belongs to the layout, so a printer with one ink or none gets no
// further row. Each row is placed relative to row 0, 22 lower per ink: with four inks the fields
// stand at 64, 86, 108 and 130.
void LfpKalkulation::DeckungszeilenAnlegen() {
    const int tinten = int(DieMaschine->Tinten.Count());
    for (int i = 1; i < tinten; ++i) {
        for (auto* spalte : {&mDeckungSchoen, &mDeckungWider}) {
            const Textfeld* vorlage = (*spalte)(0);
            Textfeld* ef = spalte->Neu(i);
            ef->Platzieren(vorlage->x(), vorlage->y() + kZeilenabstand * i, vorlage->width(),
                           vorlage->height());
            // Qt keeps a child hidden when it is added to a parent that is already visible, so a
            // new control has to be shown explicitly.
            ef->show();
        }
        const Beschriftung* vorlage = mFarbname(0);
        Beschriftung* st = mFarbname.Neu(i);
        st->Platzieren(vorlage->x(), vorlage->y() + kZeilenabstand * i, vorlage->width(),
                       vorlage->height());
        st->show();
    }
}

void LfpKalkulation::Event_Activate() {
    // Papers entered elsewhere meanwhile are offered at once.
    mPapierselect->LoadList(DieMaschine->KannBlatt());
}

// --- The model

Kalkulationsbasis* LfpKalkulation::Modell() const {
    return DieKalkulation.get();
}

XmlDocument LfpKalkulation::ModellXML() const {
    return DieKalkulation->XML();
}

// The printer is set after the document was read, so that nothing in the document can leave
// another printer in the costing.
void LfpKalkulation::ModellLaden(const XmlDocument& dokument) {
    DieKalkulation->SetXML(dokument);
    // The window's printer prices the job, with its own inks.
    DieKalkulation->SetMaschine(DieMaschine);
}

std::unique_ptr<Auftragseingaben> LfpKalkulation::Eingaben() const {
    if (!DieKalkulation) return nullptr;
    return std::make_unique<Auftragseingabenvon<LfpKalkulationsklasse>>(*DieKalkulation);
}

void LfpKalkulation::MargeSetzen(double marge) {
    if (DieKalkulation) DieKalkulation->SetMarge(marge);
}

// The smaller of two counts, so that no caller reaches for a row that was not made. Before
// DeckungszeilenAnlegen has run, a printer with six inks gives 1, as only row 0 exists; a printer
// without inks gives 0, although row 0 is there.
int LfpKalkulation::Deckungszeilen() const {
    return std::min(int(DieMaschine->Tinten.Count()), mDeckungSchoen.Count());
}

// --- Showing

void LfpKalkulation::Basisanzeige() {
    // The handlers of the triangle and the reverse box do nothing while this is false. Both
    // controls are set below from the costing, and an answer from dtEinzelfarben_Action would call
    // this method again from within itself.
    Useredits = false;
    // The costing's first report comes before the window holds it.
    if (!DieKalkulation) {
        Useredits = true;
        return;
    }
    Anzeigeabschnitt abschnitt(*this);
    LfpKalkulationsklasse& k = *DieKalkulation;
    mStufe->DeleteAllRows();
    if (const auto& drucker = k.Maschine()) {
        // The row just added is the last one, hence LastIndex for the selection. The comparison
        // ignores case, so a job that holds "entwurf" still selects a row named "Entwurf".
        for (const auto& [stufe, rate] : drucker->Qualitaetsstufen) {
            mStufe->AddRow(stufe);
            if (stufe.compare(k.Qualitaet(), Qt::CaseInsensitive) == 0)
                mStufe->SetListIndex(mStufe->LastIndex());
        }
    }
    // A quality the printer does not list is kept by the costing; the popup
    // offers the first.
    if (mStufe->ListIndex() < 0 && mStufe->ListCount() > 0) mStufe->SetListIndex(0);
    mPapierselect->SetWert(k.PapierID());
    mEinzelfarben->SetValue(k.Einzelfarbdeckungen());
    DeckungenZeigen();
    mEndbreite->SetText(StrRegional(k.Endbreite()));
    mEndhoehe->SetText(StrRegional(k.Endhoehe()));
    Endformatsuche();
    abschnitt.Beenden();
    mAnschnitt->SetText(StrRegional(k.Beschnittzugabe()));
    mMarkenraum->SetText(StrRegional(k.Markenzugabe()));
    mAuflage->SetText(Str(k.Auflage()));
    mUmfang->SetText(Str(k.Umfang()));
    mAutoNutzen->SetValue(k.Autonutzenverwenden());
    mEP->SetValue(k.EPverwenden());
    mWiderdruck->SetValue(k.Widerdruck());
    // With the automatic box checked the pages per sheet are worked out afresh; otherwise the
    // number held by the costing is shown as it is. The box therefore has to be set from the
    // costing first.
    if (mAutoNutzen->Value())
        Geometrieberechnung();
    else
        mNutzen->SetText(Str(k.SeitenProBlatt()));
    mMarge->SetText(StrRegional(k.Marge()));
    Aktualisierung();
    Useredits = true;
}

// Row i shows ink i in both columns, in the order of the printer's Tinten. With one coverage for
// all inks, row 0 alone stays visible and shows the value of ink 0, which stands for the others
// because efDeckung_LostFocus then writes the same value to each ink.
void LfpKalkulation::DeckungenZeigen() {
    const LfpKalkulationsklasse& k = *DieKalkulation;
    const int tinten = int(DieMaschine->Tinten.Count());
    // While a drop is read the costing may hold another printer's table.
    const auto deckung = [&k](int seite, int tinte) {
        const auto& zeile = k.Druckfarbdeckung[size_t(seite)];
        // A table shorter than the printer's ink list gives an empty field for the missing inks
        // instead of a read past its end.
        return size_t(tinte) < zeile.size() ? Deckungstext(double(zeile[size_t(tinte)]))
                                            : QString();
    };
    const auto zeigen = [&](int zeile, const QString& name) {
        mDeckungSchoen(zeile)->SetVisible(true);
        mDeckungSchoen(zeile)->SetText(deckung(0, zeile));
        mDeckungWider(zeile)->SetVisible(true);
        mDeckungWider(zeile)->SetText(deckung(1, zeile));
        mDeckungWider(zeile)->SetEnabled(k.Widerdruck());
        mFarbname(zeile)->SetVisible(true);
        mFarbname(zeile)->SetText(name);
    };
    if (k.Einzelfarbdeckungen()) {
        // The minimum height already holds one row, so only the rows after the first add to it:
        // four inks give 428 + 22 * 3 = 494. No inks give 406, which HoeheSetzen raises to 428.
        HoeheSetzen(kMindesthoehe + kZeilenabstand * (tinten - 1));
        int zeile = 0;
        for (const auto& [name, tinte] : DieMaschine->Tinten) {
            // The printer can have more inks than the window has rows so far; the inks beyond the
            // last row are left out.
            if (zeile >= Deckungszeilen()) break;
            // An ink entry without a record is labelled with its key in the list.
            zeigen(zeile, (tinte ? tinte->Farbname : name) + u':');
            ++zeile;
        }
        return;
    }
    HoeheSetzen(kMindesthoehe);
    zeigen(0, kAlle);
    // The further rows are hidden, not deleted, so that switching back to single inks only has to
    // show them again. Row 0 stays outside the loop and is visible even for a printer without
    // inks.
    for (int zeile = 1; zeile < Deckungszeilen(); ++zeile) {
        mDeckungSchoen(zeile)->SetVisible(false);
        mDeckungWider(zeile)->SetVisible(false);
        mFarbname(zeile)->SetVisible(false);
    }
}

// Qt holds a resize within the widget's limits, so the full range is set before the new size; a
// narrower limit left from elsewhere would cut the height short.
void LfpKalkulation::HoeheSetzen(int hoehe) {
    // Eighteen inks and more keep the highest height; their last rows run
    // into the end-format block.
    setMinimumHeight(kMindesthoehe);
    setMaximumHeight(kHoechsthoehe);
    // Seventeen inks ask for 428 + 22 * 16 = 780 and still fit; eighteen ask for 802 and get 800.
    Groesse(400, std::clamp(hoehe, kMindesthoehe, kHoechsthoehe));
}

// Leaves a count entered by hand alone. The null test covers a call that comes before
// CreateControls has made the box.
void LfpKalkulation::Geometrieberechnung() {
    if (!mAutoNutzen || !mAutoNutzen->Value()) return;
    Useredits = false;
    Kalkulationsfensterbasis::Geometrieberechnung();
    Useredits = true;
}

void LfpKalkulation::ZusammenfassungFuellen() {
    LfpKalkulationsklasse& k = *DieKalkulation;
    Zusammenfassungszeile(0, Format(k.Gesamtquadratmeter(), kMengenformat),
                          Bruchbetrag(k.Klickkosten(false)));
    Zusammenfassungszeile(1, Format(k.Gesamtsaum(), kMengenformat), QString());
    Zusammenfassungszeile(2, QString(), Bruchbetrag(k.Farbkosten(false)));
    // Papier is dereferenced here, so the summary may be filled only while the costing holds a
    // paper.
    const bool rolle = k.Papier->Rollenware;
    // The caption from CreateControls names both units. It is rewritten at each filling, because
    // the chosen paper can change between roll and sheets, and the quantity in the next call
    // changes its unit with it.
    mZusammenfassung->SetCell(3, 0,
                              rolle ? QStringLiteral("Laufende Meter") : QStringLiteral("Blatt"));
    Zusammenfassungszeile(3, rolle ? Format(k.LaufendeMeter(), kMengenformat) : Str(k.Blattzahl()),
                          Bruchbetrag(k.Papierkosten(false)));
    Zusammenfassungszeile(4, Stundentext(k.Stunden()), Betrag(k.Zeitkosten(false)));
    Zusammenfassungszeile(5, QString(), Betrag(k.Einrichtungspauschale()));
    Zusammenfassungszeile(6, QString(), Betrag(k.Zeilenpreis(false)));
}

// --- Quality, coverage and sides

void LfpKalkulation::pmStufe_Change() {
    // Without a chosen row the costing keeps its quality. What is stored is the row's text, not
    // its number, since Basisanzeige finds the row again by comparing names.
    if (!DieKalkulation || !Eingabenaktiv() || mStufe->ListIndex() < 0) return;
    DieKalkulation->SetQualitaet(mStufe->Text());
    DieKalkulation->Berechnungsaenderung();
}

void LfpKalkulation::efDeckung_GotFocus(Textfeld& feld) {
    // On entry the display form made by Deckungstext is reduced to the plain number. The selection
    // comes afterwards so that it covers the new text and typing replaces it.
    feld.SetText(Str(Val(feld.Text())));
    AllesWaehlen(feld);
}

// Stores the field's coverage for one ink or for a whole side. The costing keeps a whole number,
// while the text put back into the field is made from the number as typed.
void LfpKalkulation::efDeckung_LostFocus(int seite, Textfeld& feld) {
    if (!DieKalkulation) return;
    LfpKalkulationsklasse& k = *DieKalkulation;
    const double prozent = Val(feld.Text());
    const qint64 wert = Prefs::Abgeschnitten<qint64>(prozent);
    auto& zeile = k.Druckfarbdeckung[size_t(seite)];
    // Only the table's columns are written: a printer without inks has none.
    const size_t tinten = std::min(size_t(DieMaschine->Tinten.Count()), zeile.size());
    if (k.Einzelfarbdeckungen()) {
        if (size_t(feld.Index()) < tinten) zeile[size_t(feld.Index())] = wert;
    } else {
        // One field stands for the whole side here: 15 typed for a printer with four inks stores
        // 15, 15, 15, 15. The other side keeps its values.
        std::fill_n(zeile.begin(), tinten, wert);
    }
    feld.SetText(Deckungstext(prozent));
    // The table was written directly and not through a setter of the costing, so the costing has
    // to be told of the change here.
    k.Berechnungsaenderung();
}

void LfpKalkulation::dtEinzelfarben_Action() {
    if (!DieKalkulation || !Useredits) return;
    DieKalkulation->SetEinzelfarbdeckungen(mEinzelfarben->Value());
    // The whole display is renewed because the visible rows, their captions and the window's
    // height all depend on this switch.
    Basisanzeige();
}

void LfpKalkulation::cbWiderdruck_Action() {
    if (DieKalkulation && Useredits) DieKalkulation->SetWiderdruck(mWiderdruck->Value());
}

}  // namespace merix
