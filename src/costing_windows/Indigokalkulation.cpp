#include "costing_windows/Indigokalkulation.h"

#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <limits>

#include "controls/ControlledSelectionEditField.h"
#include "controls/caPapierwaehler.h"
#include "costing/IndigoKalkulationsklasse.h"
#include "database/Anwendungswerte.h"
#include "database/Stammdatenlisten.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Leinwand.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Seitenfeld.h"
#include "platform/gui/Textbereich.h"
#include "platform/gui/Textfeld.h"
#include "preferences/Ganzzahl.h"
#include "preferences/Prefs.h"
#include "records/Indigoklasse.h"

namespace merix {

namespace {

const QString kKeine = QStringLiteral("Keine");
const QString kVierfarbig = QStringLiteral("4C");
const QString kSchwarz = QStringLiteral("1C");
const QString kLeer = QStringLiteral("Leer");

// The design geometry of the ink rows' templates (the row of inking unit 0).
constexpr int kZeilenoben = 60;

// Anchored to the bottom edge: moves down when the window grows.
void Unten(std::initializer_list<Steuerelement*> elemente) {
    for (Steuerelement* element : elemente) element->SetAnker(true, false, false, true);
}

}  // namespace

Indigokalkulation::Indigokalkulation(qint64 maschinenID)
    : Kalkulationsfensterbasis(QStringLiteral("Indigokalkulation")),
      DieMaschine(std::make_shared<Indigoklasse>(quint64(std::max<qint64>(maschinenID, 0)))) {
    SetTitle(QStringLiteral("Kalkulation für ") + DieMaschine->Name);
    CreateControls();
}

Indigokalkulation::~Indigokalkulation() {
    if (DieKalkulation) DieKalkulation->MeinEditor = nullptr;
}

qint64 Indigokalkulation::MaschinenID() const {
    return qint64(DieMaschine->ID);
}

void Indigokalkulation::CreateControls() {
    Groesse(400, kMindesthoehe);

    PagePanelAnlegen(231, 152, 166, 20);
    BeschriftungAnlegen(11, mPagePanel1->Seite(0), 234, 153, 46, 16, QStringLiteral("Marge:"));
    MargeAnlegen(290, 153, 100, 18);
    BeschriftungAnlegen(1, this, 10, 6, 70, 16, QStringLiteral("Material:"));
    Beschriftung* auflage =
        BeschriftungAnlegen(5, this, 10, 131, 70, 16, QStringLiteral("Auflage:"));
    Beschriftung* einzelpreis =
        BeschriftungAnlegen(6, this, 10, 175, 70, 16, QStringLiteral("Einzelpreis:"));
    mEinzelpreis = PreisfeldAnlegen(QStringLiteral("efEinzelpreis"), 90, 175, 100, 18);
    mGesamtpreis = PreisfeldAnlegen(QStringLiteral("efGesamtpreis"), 290, 175, 100, 18);
    Beschriftung* gesamtpreis =
        BeschriftungAnlegen(7, this, 210, 175, 70, 16, QStringLiteral("Ges.-preis:"));
    Beschriftung* umfang =
        BeschriftungAnlegen(9, this, 210, 131, 70, 16, QStringLiteral("Umfang:"));
    Beschriftung* nutzen =
        BeschriftungAnlegen(10, this, 10, 153, 70, 16, QStringLiteral("Seiten/Blatt:"));
    ZusammenfassungAnlegen(10, 293, 380, 106,
                           {QStringLiteral("Impressions"), QStringLiteral("Druckfarbe"),
                            QStringLiteral("Bögen"), QStringLiteral("Stunden"),
                            QStringLiteral("Einrichtungspauschale"), QStringLiteral("Summe")});
    Beschriftung* bezeichnung =
        BeschriftungAnlegen(12, this, 4, 197, 76, 16, QStringLiteral("Bezeichnung:"));
    BezeichnungAnlegen(90, 197, 300, 18, QStringLiteral("Digitaldruck"));
    Beschriftung* beschreibung =
        BeschriftungAnlegen(13, this, 10, 219, 70, 16, QStringLiteral("Beschr.:"));
    Beschriftung* b = BeschriftungAnlegen(14, this, 202, 87, 20, 16, QStringLiteral("B:"));
    Beschriftung* h = BeschriftungAnlegen(15, this, 300, 87, 18, 16, QStringLiteral("H:"));
    mEndbreite = EingabefeldAnlegen(QStringLiteral("efEndbreite"), 228, 87, 60, 18);
    mEndhoehe = EingabefeldAnlegen(QStringLiteral("efEndhoehe"), 330, 87, 60, 18);
    EndformatAnlegen(90, 87, 100, 18);
    Beschriftung* endformat =
        BeschriftungAnlegen(16, this, 10, 87, 70, 16, QStringLiteral("Endformat:"));
    mAnschnitt = EingabefeldAnlegen(QStringLiteral("efAnschnitt"), 90, 109, 100, 18);
    mMarkenraum = EingabefeldAnlegen(QStringLiteral("efMarkenraum"), 290, 109, 100, 18);
    Beschriftung* anschnitt =
        BeschriftungAnlegen(17, this, 10, 109, 70, 16, QStringLiteral("Anschnitt:"));
    Beschriftung* rand = BeschriftungAnlegen(18, this, 208, 109, 70, 16, QStringLiteral("Rand:"));
    mEP = KontrollkaestchenAnlegen(QStringLiteral("cbEP"), 200, 153, 40, 16, QStringLiteral("EP"));
    mEP->SetValue(true);
    mAutoNutzen = KontrollkaestchenAnlegen(QStringLiteral("cbAutoNutzen"), 90, 153, 20, 20, {});
    mAutoNutzen->SetValue(true);
    PapierwahlAnlegen(90, 6, 300, 32);
    mAuflage = EingabefeldAnlegen(QStringLiteral("efAuflage"), 90, 131, 100, 18);
    mUmfang = EingabefeldAnlegen(QStringLiteral("efUmfang"), 290, 131, 100, 18);
    mNutzen = EingabefeldAnlegen(QStringLiteral("efNutzen"), 114, 153, 76, 18);
    mNutzen->SetText(QStringLiteral("1"));
    mNutzen->SetEnabled(false);
    BeschreibungAnlegen(90, 219, 300, 70);
    Unten({mPagePanel1, auflage,     einzelpreis,      mEinzelpreis, mGesamtpreis, gesamtpreis,
           umfang,      nutzen,      mZusammenfassung, bezeichnung,  mBezeichnung, beschreibung,
           b,           h,           mEndbreite,       mEndhoehe,    mEndformat,   endformat,
           mAnschnitt,  mMarkenraum, anschnitt,        rand,         mEP,          mAutoNutzen,
           mAuflage,    mUmfang,     mNutzen,          mBeschreibung});

    Beschriftung* schoen =
        BeschriftungAnlegen(3, this, 90, 42, 100, 16, QStringLiteral("Schöndruck"));
    Beschriftung* wider =
        BeschriftungAnlegen(4, this, 250, 42, 100, 16, QStringLiteral("Widerdruck"));
    for (Beschriftung* kopf : {schoen, wider}) kopf->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // A row made at run time is made like the template of its column.
    const auto popupspalte = [this](Steuerelementfeld<Popupmenue>& feld, int links) {
        feld.SetErzeugung([this, links] {
            auto* popup = new Popupmenue(this);
            popup->Platzieren(links, kZeilenoben, 100, 18);
            return popup;
        });
    };
    const auto deckungsspalte = [this](Steuerelementfeld<Textfeld>& feld, int links) {
        feld.SetErzeugung([this, links] {
            auto* ef = new Textfeld(this);
            ef->Platzieren(links, kZeilenoben, 40, 19);
            ef->SetEnabled(false);
            return ef;
        });
    };
    popupspalte(mFarbeSchoen, 90);
    deckungsspalte(mDeckungSchoen, 190);
    popupspalte(mFarbeWider, 250);
    deckungsspalte(mDeckungWider, 350);
    mFarbeSchoen.Neu(0);
    mFarbeWider.Neu(0);

    mStufe = new Popupmenue(this);
    mStufe->SetName(QStringLiteral("pmStufe"));
    mStufe->Platzieren(10, 30, 79, 18);
    for (const char* stufe : {"1. Staffel", "2. Staffel", "3. Staffel", "4. Staffel"})
        mStufe->AddRow(QString::fromUtf8(stufe));
    mStufe->SetListIndex(0);
    QFont klein = mStufe->font();
    klein.setPointSize(9);
    mStufe->setFont(klein);

    mDeckungSchoen.Neu(0);
    mDeckungWider.Neu(0);
    const auto vorgabeknopf = [this](const QString& name, int links) {
        auto* knopf = new Bevelknopf(this);
        knopf->SetName(name);
        knopf->Platzieren(links, 42, 40, 16);
        knopf->SetCaption(QStringLiteral("Auto"));
        return knopf;
    };
    mAutoSchoen = vorgabeknopf(QStringLiteral("bb4CSchoen"), 190);
    mAutoWider = vorgabeknopf(QStringLiteral("bb4Cwider"), 350);
    mBerechnen = new Druckknopf(this);
    mBerechnen->SetName(QStringLiteral("PushButton1"));
    mBerechnen->Platzieren(10, 59, 70, 20);
    mBerechnen->SetCaption(QStringLiteral("Berech."));

    Steuerelement::Tabreihenfolge({mPagePanel1,       mMarge,           mEinzelpreis,
                                   mGesamtpreis,      mZusammenfassung, mBezeichnung,
                                   mEndbreite,        mEndhoehe,        mEndformat,
                                   mAnschnitt,        mMarkenraum,      mEP,
                                   mAutoNutzen,       mPapierselect,    mAuflage,
                                   mUmfang,           mNutzen,          mBeschreibung,
                                   mFarbeSchoen(0),   mFarbeWider(0),   mStufe,
                                   mDeckungSchoen(0), mDeckungWider(0), mBerechnen});

    GemeinsameHandlerBinden();
    const auto farbspalte = [this](Steuerelementfeld<Popupmenue>& feld, int seite) {
        feld.Binden([this, seite](Popupmenue& popup) {
            popup.Open = [this, &popup] { pmFarbe_Open(popup); };
            popup.Change = [this, seite, &popup] { pmFarbe_Change(seite, popup.Index()); };
        });
    };
    const auto deckungsbindung = [this](Steuerelementfeld<Textfeld>& feld, int seite) {
        feld.Binden([this, seite](Textfeld& ef) {
            ef.GotFocus = [this, &ef] { efDeckung_GotFocus(ef); };
            ef.LostFocus = [this, seite, &ef] { efDeckung_LostFocus(seite, ef.Index()); };
        });
    };
    farbspalte(mFarbeSchoen, 0);
    farbspalte(mFarbeWider, 1);
    deckungsbindung(mDeckungSchoen, 0);
    deckungsbindung(mDeckungWider, 1);
    mStufe->Change = [this] { pmStufe_Change(); };
    mAutoSchoen->MouseDown = [this](int, int) { return bb4C_MouseDown(0); };
    mAutoWider->MouseDown = [this](int, int) { return bb4C_MouseDown(1); };
    mBerechnen->Action = [this] { PushButton1_Action(); };
}

// --- Opening

void Indigokalkulation::VorDemModell() {
    FarbzeilenAnlegen();
    GrundfarbenLesen();
    Deckungsvoreinstellung = int(std::clamp<qint64>(
        Prefs::PrefGetInteger(QStringLiteral("StandardFarbdeckungIndigo"), 10, true, true), 0,
        std::numeric_limits<int>::max()));
}

void Indigokalkulation::FarbzeilenAnlegen() {
    const qint64 werke = DieMaschine->Farbwerke;
    // A press of more units than fit keeps the highest height; one of none
    // keeps the layout's row, which then has no unit to hold an ink.
    const qint64 zeilen = std::clamp<qint64>(werke, 1, kHoechsthoehe / kZeilenabstand);
    setMaximumHeight(kHoechsthoehe);
    Groesse(400,
            int(std::min<qint64>(kMindesthoehe + kZeilenabstand * (zeilen - 1), kHoechsthoehe)));
    for (int i = 1; i < werke; ++i) {
        for (auto* spalte : {&mFarbeSchoen, &mFarbeWider}) {
            Popupmenue* vorlage = (*spalte)(0);
            Popupmenue* popup = spalte->Neu(i);
            popup->Platzieren(vorlage->x(), vorlage->y() + kZeilenabstand * i, 100, 18);
            // The window's Open has passed; the row fills itself as its
            // template did.
            pmFarbe_Open(*popup);
            popup->show();
        }
        for (auto* spalte : {&mDeckungSchoen, &mDeckungWider}) {
            Textfeld* vorlage = (*spalte)(0);
            Textfeld* ef = spalte->Neu(i);
            ef->Platzieren(vorlage->x(), vorlage->y() + kZeilenabstand * i, 40, 19);
            ef->show();
        }
    }
    if (werke < 1)
        for (Steuerelement* vorlage : std::initializer_list<Steuerelement*>{
                 mFarbeSchoen(0), mFarbeWider(0), mDeckungSchoen(0), mDeckungWider(0)})
            vorlage->SetEnabled(false);
}

void Indigokalkulation::GrundfarbenLesen() {
    const char* grundfarben[] = {"C", "M", "Y", "K"};
    for (size_t i = 0; i < GFID.size(); ++i)
        if (const auto id = Merixmodul::IndigoGrundfarbe(QString::fromUtf8(grundfarben[i])))
            GFID[i] = *id;
}

// --- The model

Kalkulationsbasis* Indigokalkulation::Modell() const {
    return DieKalkulation.get();
}

void Indigokalkulation::ModellErzeugen() {
    DieKalkulation = std::make_shared<IndigoKalkulationsklasse>(QString(), this, DieMaschine);
}

XmlDocument Indigokalkulation::ModellXML() const {
    return DieKalkulation->XML();
}

void Indigokalkulation::ModellLaden(const XmlDocument& dokument) {
    DieKalkulation->SetXML(dokument);
    // Widens the ink tables to this press's units; what lies beyond them is
    // neither shown, counted nor written out. The counts of the dropped
    // press's units are stale until the costing is recalculated for this one.
    DieKalkulation->SetMaschine(DieMaschine);
    DieKalkulation->Berechnungsaenderung();
}

int Indigokalkulation::Farbwerke() const {
    qint64 werke = std::max<qint64>(DieMaschine->Farbwerke, 0);
    werke = std::min<qint64>(werke, mFarbeSchoen.Count());
    if (DieKalkulation)
        for (const auto* tabelle :
             {&DieKalkulation->DruckfarbenIDs, &DieKalkulation->Druckfarbdeckung})
            for (const auto& zeile : *tabelle)
                werke = std::min<qint64>(werke, qint64(zeile.size()));
    return int(werke);
}

Popupmenue* Indigokalkulation::Farbpopup(int seite, int werk) const {
    return seite == 0 ? mFarbeSchoen(werk) : mFarbeWider(werk);
}

Textfeld* Indigokalkulation::Deckungsfeld(int seite, int werk) const {
    return seite == 0 ? mDeckungSchoen(werk) : mDeckungWider(werk);
}

// --- Showing

void Indigokalkulation::FarbenZeigen() {
    const IndigoKalkulationsklasse& k = *DieKalkulation;
    for (int werk = 0; werk < Farbwerke(); ++werk) {
        for (int seite = 0; seite < 2; ++seite) {
            Popupmenue* popup = Farbpopup(seite, werk);
            popup->SetListIndex(-1);
            const qint64 id = k.DruckfarbenIDs[size_t(seite)][size_t(werk)];
            for (int zeile = 0; zeile < popup->ListCount(); ++zeile)
                if (popup->RowTag(zeile).toLongLong() == id) {
                    popup->SetListIndex(zeile);
                    break;
                }
        }
        for (int seite = 0; seite < 2; ++seite)
            Deckungsfeld(seite, werk)
                ->SetText(
                    Farbpopup(seite, werk)->ListIndex() < 0
                        ? QString()
                        : Deckungstext(double(k.Druckfarbdeckung[size_t(seite)][size_t(werk)])));
    }
    // A tier outside the four is priced at the nearest one and kept; no row
    // claims it.
    mStufe->SetListIndex(k.Stufe >= 0 && k.Stufe < mStufe->ListCount() ? int(k.Stufe) : -1);
}

void Indigokalkulation::ZusammenfassungFuellen() {
    IndigoKalkulationsklasse& k = *DieKalkulation;
    Zusammenfassungszeile(0, Str(k.Gesamtimpressionzahl()),
                          Bruchbetrag(k.Gesamtimpressionpreis(false)));
    Zusammenfassungszeile(1, QString(), Bruchbetrag(k.Farbkosten(false)));
    Zusammenfassungszeile(2, Str(k.Blattzahl()), Bruchbetrag(k.Papierkosten(false)));
    Zusammenfassungszeile(3, Stundentext(k.Stunden()), Betrag(k.Zeitkosten(false)));
    Zusammenfassungszeile(4, QString(), Betrag(k.Einrichtungspauschale()));
    Zusammenfassungszeile(5, QString(), Betrag(k.Zeilenpreis(false)));
}

// --- Inks, coverage, presets and tier

void Indigokalkulation::pmFarbe_Open(Popupmenue& popup) {
    popup.DeleteAllRows();
    if (const auto farben = Merixmodul::Indigofarben())
        for (const Merixmodul::Indigofarbeintrag& farbe : *farben)
            popup.AddRow(farbe.Name, farbe.ID);
    popup.AddRow(kKeine, qint64(0));
}

void Indigokalkulation::pmFarbe_Change(int seite, int werk) {
    // A unit the costing has no place for takes no ink.
    if (!DieKalkulation || !Eingabenaktiv() || werk >= Farbwerke()) return;
    Popupmenue* popup = Farbpopup(seite, werk);
    Textfeld* feld = Deckungsfeld(seite, werk);
    IndigoKalkulationsklasse& k = *DieKalkulation;
    const auto leeren = [&] {
        feld->SetText(QString());
        feld->SetEnabled(false);
        k.DruckfarbenIDs[size_t(seite)][size_t(werk)] = 0;
        k.Druckfarbdeckung[size_t(seite)][size_t(werk)] = 0;
    };
    const int zeile = popup->ListIndex();
    if (zeile >= 0 && zeile == popup->ListCount() - 1) {
        popup->SetListIndex(-1);
        leeren();
    } else if (zeile < 0) {
        leeren();
    } else {
        feld->SetText(Deckungstext(Deckungsvoreinstellung));
        feld->SetEnabled(true);
        k.DruckfarbenIDs[size_t(seite)][size_t(werk)] = popup->RowTag(zeile).toLongLong();
        k.Druckfarbdeckung[size_t(seite)][size_t(werk)] = Deckungsvoreinstellung;
    }
    Geometrieberechnung();
    k.Berechnungsaenderung();
}

void Indigokalkulation::efDeckung_GotFocus(Textfeld& feld) {
    feld.SetText(Str(Val(feld.Text())));
    AllesWaehlen(feld);
}

void Indigokalkulation::efDeckung_LostFocus(int seite, int werk) {
    if (!DieKalkulation || werk >= Farbwerke()) return;
    Textfeld* feld = Deckungsfeld(seite, werk);
    const double prozent = Val(feld->Text());
    DieKalkulation->Druckfarbdeckung[size_t(seite)][size_t(werk)] =
        Prefs::Abgeschnitten<qint64>(prozent);
    feld->SetText(Deckungstext(prozent));
    DieKalkulation->Berechnungsaenderung();
}

void Indigokalkulation::pmStufe_Change() {
    if (!DieKalkulation || !Eingabenaktiv() || mStufe->ListIndex() < 0) return;
    DieKalkulation->Stufe = mStufe->ListIndex();
    DieKalkulation->Berechnungsaenderung();
}

bool Indigokalkulation::bb4C_MouseDown(int seite) {
    Menueeintrag menue;
    for (const QString& vorgabe : {kVierfarbig, kSchwarz, kLeer}) menue.AddRow(vorgabe, vorgabe);
    if (Menueeintrag* gewaehlt = Kontextmenue::Zeigen(menue))
        Vorbelegen(seite, gewaehlt->Tag().toString());
    return false;
}

void Indigokalkulation::Vorbelegen(int seite, const QString& vorgabe) {
    const int werke = Farbwerke();
    // Each choice below writes, recalculates and shows at once.
    for (int werk = 0; werk < werke; ++werk) Farbpopup(seite, werk)->SetListIndex(-1);
    const auto waehlen = [&](int werk, quint64 farbe) {
        // A base colour whose unit the press lacks is left out.
        if (werk >= werke) return;
        Popupmenue* popup = Farbpopup(seite, werk);
        for (int zeile = 0; zeile < popup->ListCount(); ++zeile)
            if (popup->RowTag(zeile).toULongLong() == farbe) {
                popup->SetListIndex(zeile);
                return;
            }
    };
    if (vorgabe == kVierfarbig)
        for (int grundfarbe = 0; grundfarbe < 4; ++grundfarbe)
            waehlen(grundfarbe, GFID[size_t(grundfarbe)]);
    else if (vorgabe == kSchwarz)
        waehlen(0, GFID[3]);
}

void Indigokalkulation::PushButton1_Action() {
    if (DieKalkulation) DieKalkulation->Berechnungsaenderung();
}

}  // namespace merix
