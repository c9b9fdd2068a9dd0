/*
 * Runs the shared part of a costing window: it builds the controls, ties their events to the
 * costing model and writes the model's figures back into them. A derived window lays out its
 * controls and then binds the handlers; the opening restores the bounds, has the model made, gives
 * it the margin and fills the window. After that an edit travels from a control through its
 * handler into the job inputs, and results return through Basisanzeige and Aktualisierung.
 * Useredits and a count of running shows keep the window's own writes from being taken for edits.
 * Input kept over a client switch lies in a map the windows share.
 */
#include "costing_windows/Kalkulationsfensterbasis.h"

#include <QMdiSubWindow>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>

#include "controls/ControlledSelectionEditField.h"
#include "controls/PrefsFenster.h"
#include "controls/Ziehbilder.h"
#include "controls/caPapierwaehler.h"
#include "costing/Bogenkalkulation.h"
#include "database/Anwendungswerte.h"
#include "database/Stammdatenlisten.h"
#include "database/Wertehilfen.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Bilder.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Leinwand.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Seitenfeld.h"
#include "platform/gui/Tastatur.h"
#include "platform/gui/Textbereich.h"
#include "platform/gui/Textfeld.h"
#include "platform/gui/Zeichnung.h"
#include "platform/gui/Ziehen.h"
#include "platform/gui/Ziehtypen.h"
#include "preferences/Ganzzahl.h"
#include "preferences/Prefs.h"

namespace merix {

const QString Kalkulationsfensterbasis::kMargenversteck =
    QStringLiteral("Kalkulationsmargenversteck");
const QString Kalkulationsfensterbasis::kUnlesbar =
    QStringLiteral("Die abgelegten Daten konnten nicht gelesen werden.");

namespace {

// A number typed into a field for a whole-numbered input: the leading number,
// cut toward zero.
qint64 Ganzzahl(const Textfeld& feld) {
    return Prefs::Abgeschnitten<qint64>(Val(feld.Text()));
}

}  // namespace

Kalkulationsfensterbasis::Kalkulationsfensterbasis(QString grenzenpraefix)
    : Fenster(Rahmenart::Dokument, QStringLiteral("Druckkalkulation")),
      mGrenzenpraefix(std::move(grenzenpraefix)) {
    // The costing windows write in the small system font throughout.
    QFont schrift = font();
    schrift.setPointSizeF(schrift.pointSizeF() * 0.85);
    // Set before a derived constructor makes any control, so that the controls inherit the font
    // from the window through Qt. A 10 pt font becomes 8.5 pt.
    setFont(schrift);
}

// The controls are raw pointers to children of the window or of the panel's pages. They go with
// their Qt parents, so nothing is deleted here.
Kalkulationsfensterbasis::~Kalkulationsfensterbasis() = default;

void Kalkulationsfensterbasis::AllesWaehlen(Textfeld& feld) {
    feld.SetSelStart(0);
    feld.SetSelLength(int(feld.Text().size()));
}

// The cast gives nullptr both before the model exists and for a model of another type, so callers
// need only one test for the two cases.
Bogenkalkulation* Kalkulationsfensterbasis::Bogen() const {
    return dynamic_cast<Bogenkalkulation*>(Modell());
}

// Makes a new adapter around the current model on each call. The handlers hold it for the length
// of one event; it must not be kept beyond the life of the model it was made from.
std::unique_ptr<Auftragseingaben> Kalkulationsfensterbasis::Eingaben() const {
    Bogenkalkulation* k = Bogen();
    if (!k) return nullptr;
    return std::make_unique<Auftragseingabenvon<Bogenkalkulation>>(*k);
}

// Machine 12 under the prefix P gives "P12". The key serves the stored bounds in Event_Open and
// Event_Close and also, through Merkschluessel, the kept input. Two kinds of window therefore need
// different prefixes, or their machines with equal IDs would share both.
QString Kalkulationsfensterbasis::Grenzenschluessel() const {
    return mGrenzenpraefix + QString::number(MaschinenID());
}

// Does nothing when Bogen() is nullptr. A window whose model is not a Bogenkalkulation has to
// override this, or neither the preset nor the typed margin reaches its model.
void Kalkulationsfensterbasis::MargeSetzen(double marge) {
    if (Bogenkalkulation* k = Bogen()) k->SetMarge(marge);
}

// --- Layout

void Kalkulationsfensterbasis::Groesse(int breite, int hoehe) {
    const QSize groesse(breite, hoehe);
    resize(groesse);
    // Inside an MDI area the frame has to grow with the content. Its margins depend on the style,
    // so it is polished before they are read: with margins of 4 at the left, right and bottom and
    // 24 at the top, a content of 400 x 300 needs a frame of 408 x 328.
    if (QMdiSubWindow* rahmen = Rahmen()) {
        rahmen->ensurePolished();
        rahmen->resize(groesse.grownBy(rahmen->contentsMargins()));
    }
    // Also makes the design height the minimum height, which Event_Open later uses to correct a
    // restored height.
    setFixedSize(groesse);
    SetMaximierbar(false);
}

// Has to run before MargeAnlegen, which puts its controls on the two pages made here. Page 0 is
// only the starting value; PagePanel1_Open replaces it with the stored page.
void Kalkulationsfensterbasis::PagePanelAnlegen(int l, int t, int w, int h) {
    mPagePanel1 = new Seitenfeld(this);
    mPagePanel1->SetName(QStringLiteral("PagePanel1"));
    mPagePanel1->SetPanelCount(2);
    mPagePanel1->Platzieren(l, t, w, h);
    mPagePanel1->SetValue(0);
}

Beschriftung* Kalkulationsfensterbasis::BeschriftungAnlegen(int index, QWidget* eltern, int l,
                                                            int t, int w, int h,
                                                            const QString& text) {
    auto* b = new Beschriftung(eltern);
    b->Platzieren(l, t, w, h);
    b->SetText(text);
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return mBeschriftungen.Hinzufuegen(index, b);
}

// Field and logo get the same rectangle on different pages, so the logo appears exactly where the
// margin stood.
void Kalkulationsfensterbasis::MargeAnlegen(int l, int t, int w, int h) {
    mMarge = new ControlledSelectionEditField(mPagePanel1->Seite(0));
    mMarge->SetName(QStringLiteral("efMarge"));
    mMarge->Platzieren(l, t, w, h);
    mMarge->setAlignment(Qt::AlignRight);
    // A placeholder until Basisanzeige writes the model's margin. It equals the default that
    // Event_Open uses when no preset is stored.
    mMarge->SetText(QStringLiteral("35"));
    mCanvas1 = new Leinwand(mPagePanel1->Seite(1));
    mCanvas1->SetName(QStringLiteral("Canvas1"));
    mCanvas1->Platzieren(l, t, w, h);
    // The logo is the page's backdrop, drawn whole at the top left.
    mCanvas1->Paint = [](Zeichnung& g) {
        g.DrawPicture(Bilder::Bild(QStringLiteral("MerixMinilogo.bmp")).toImage(), 0, 0, false);
    };
}

// Returns the field without keeping it. The derived window must store it in mEinzelpreis or
// mGesamtpreis before GemeinsameHandlerBinden runs; otherwise it gets no handler and
// Aktualisierung has no field to write to.
ControlledSelectionEditField* Kalkulationsfensterbasis::PreisfeldAnlegen(const QString& name, int l,
                                                                         int t, int w, int h) {
    auto* ef = new ControlledSelectionEditField(this);
    ef->SetName(name);
    ef->Platzieren(l, t, w, h);
    ef->SetReadOnly(true);
    ef->setAlignment(Qt::AlignRight);
    return ef;
}

// As with the price fields, the caller assigns the result to the matching member. The name given
// here plays no part in the binding, which goes by the members alone.
Textfeld* Kalkulationsfensterbasis::EingabefeldAnlegen(const QString& name, int l, int t, int w,
                                                       int h) {
    auto* ef = new Textfeld(this);
    ef->SetName(name);
    ef->Platzieren(l, t, w, h);
    ef->setAlignment(Qt::AlignRight);
    return ef;
}

// The texts in zeilen become column 0, and their order fixes the row numbers that
// ZusammenfassungFuellen has to pass to Zusammenfassungszeile. With both scroll bars off, h must
// hold the heading and every row: ten rows of 14 take 140 besides the heading.
void Kalkulationsfensterbasis::ZusammenfassungAnlegen(int l, int t, int w, int h,
                                                      const QStringList& zeilen) {
    mZusammenfassung = new Listenfeld(this);
    mZusammenfassung->SetName(QStringLiteral("lbZusammenfassung"));
    mZusammenfassung->Platzieren(l, t, w, h);
    mZusammenfassung->SetColumnCount(3);
    mZusammenfassung->SetHasHeading(true);
    mZusammenfassung->SetHeading(0, QStringLiteral("Was"));
    mZusammenfassung->SetHeading(1, QStringLiteral("Menge"));
    mZusammenfassung->SetHeading(2, QStringLiteral("Gesamt"));
    mZusammenfassung->SetDefaultRowHeight(14);
    mZusammenfassung->SetGridLines(Listenfeld::Gitter::Beide);
    mZusammenfassung->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mZusammenfassung->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const QString& zeile : zeilen) mZusammenfassung->AddRow(zeile);
}

void Kalkulationsfensterbasis::BezeichnungAnlegen(int l, int t, int w, int h, const QString& text) {
    mBezeichnung = new ControlledSelectionEditField(this);
    mBezeichnung->SetName(QStringLiteral("efBezeichnung"));
    mBezeichnung->Platzieren(l, t, w, h);
    mBezeichnung->SetText(text);
}

void Kalkulationsfensterbasis::BeschreibungAnlegen(int l, int t, int w, int h) {
    mBeschreibung = new Textbereich(this);
    mBeschreibung->SetName(QStringLiteral("efBeschreibung"));
    mBeschreibung->Platzieren(l, t, w, h);
    mBeschreibung->SetReadOnly(true);
    mBeschreibung->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void Kalkulationsfensterbasis::EndformatAnlegen(int l, int t, int w, int h) {
    mEndformat = new Popupmenue(this);
    mEndformat->SetName(QStringLiteral("pmEndformat"));
    mEndformat->Platzieren(l, t, w, h);
}

Kontrollkaestchen* Kalkulationsfensterbasis::KontrollkaestchenAnlegen(const QString& name, int l,
                                                                      int t, int w, int h,
                                                                      const QString& caption) {
    auto* cb = new Kontrollkaestchen(this);
    cb->SetName(name);
    cb->Platzieren(l, t, w, h);
    cb->SetCaption(caption);
    return cb;
}

void Kalkulationsfensterbasis::PapierwahlAnlegen(int l, int t, int w, int h) {
    mPapierselect = new caPapierwaehler(this);
    mPapierselect->SetName(QStringLiteral("caPapierselect"));
    mPapierselect->Platzieren(l, t, w, h);
}

// Call this after the layout is complete. Each member is tested because a window may leave
// controls out, and a control assigned to its member later stays without these handlers.
void Kalkulationsfensterbasis::GemeinsameHandlerBinden() {
    mBeschriftungen.Binden([this](Beschriftung& b) {
        b.MouseDown = [this, &b](int x, int y) {
            return stBeschriftung_MouseDown(b.Index(), x, y);
        };
        b.MouseUp = [this, &b](int x, int y) { stBeschriftung_MouseUp(b.Index(), x, y); };
    });
    if (mPagePanel1) {
        mPagePanel1->Open = [this] { PagePanel1_Open(); };
        mPagePanel1->Close = [this] { PagePanel1_Close(); };
        mPagePanel1->Change = [this] { PagePanel1_Change(); };
    }
    if (mCanvas1) {
        mCanvas1->MouseDown = [this](int x, int y) { return Canvas1_MouseDown(x, y); };
        mCanvas1->MouseUp = [this](int x, int y) { Canvas1_MouseUp(x, y); };
    }
    // Ties a field that selects its whole text on entry to the handler that takes the value over
    // on leaving. Only focus events are bound, not text changes, so a SetText during a show does
    // not by itself write to the model. For a missing field the handler is simply dropped.
    const auto waehlend = [](Textfeld* feld, std::function<void()> verlassen) {
        if (!feld) return;
        feld->GotFocus = [feld] { AllesWaehlen(*feld); };
        feld->LostFocus = std::move(verlassen);
    };
    waehlend(mMarge, [this] { efMarge_LostFocus(); });
    waehlend(mEndbreite, [this] { efEndbreite_LostFocus(); });
    waehlend(mEndhoehe, [this] { efEndhoehe_LostFocus(); });
    waehlend(mAnschnitt, [this] { efAnschnitt_LostFocus(); });
    waehlend(mMarkenraum, [this] { efMarkenraum_LostFocus(); });
    waehlend(mAuflage, [this] { efAuflage_LostFocus(); });
    waehlend(mUmfang, [this] { efUmfang_LostFocus(); });
    if (mNutzen) {
        mNutzen->GotFocus = [this] { efNutzen_GotFocus(); };
        mNutzen->LostFocus = [this] { efNutzen_LostFocus(); };
    }
    // The element type is spelled out because the pointers have different classes, from which the
    // loop could not deduce a common one.
    for (Steuerelement* weiter : std::initializer_list<Steuerelement*>{mEinzelpreis, mGesamtpreis,
                                                                       mBezeichnung, mBeschreibung})
        if (weiter) weiter->GotFocus = [this] { ZurAuflage(); };
    if (mZusammenfassung) {
        mZusammenfassung->MouseDown = [this](int x, int y) {
            return lbZusammenfassung_MouseDown(x, y);
        };
        mZusammenfassung->Open = [this] { lbZusammenfassung_Open(); };
    }
    if (mEndformat) {
        mEndformat->Open = [this] { pmEndformat_Open(); };
        mEndformat->Change = [this] { pmEndformat_Change(); };
    }
    if (mEP) mEP->Action = [this] { cbEP_Action(); };
    if (mAutoNutzen) mAutoNutzen->Action = [this] { cbAutoNutzen_Action(); };
    if (mPapierselect) mPapierselect->Changed = [this] { caPapierselect_Changed(); };
}

namespace {

// Keys: the client's index, a tab, the bounds key (kind and machine).
std::map<QString, QString>& Gemerkt() {
    // Lives as long as the process and is never written to disk, so kept input does not survive a
    // restart.
    static std::map<QString, QString> eingaben;
    return eingaben;
}

// The client is the one current at the moment of the call: client 2 and bounds key "P12" give "2",
// a tab and "P12". EingabenMerken must therefore run while the old client is still current, and
// the window looks the entry up once that client is current again.
QString Merkschluessel(const QString& grenzenschluessel) {
    return QString::number(Prefs::AktuellerMandantenIndex()) + u'\t' + grenzenschluessel;
}

}  // namespace

void Kalkulationsfensterbasis::EingabenMerken() {
    for (Fenster* fenster : Fensterliste::Alle()) {
        auto* kalkulation = qobject_cast<Kalkulationsfensterbasis*>(fenster);
        if (!Fenster::IstOffen(kalkulation) || !kalkulation->Modell()) continue;
        // A figure still being typed belongs to the costing as well.
        Steuerelement::FokusEntziehen(kalkulation);
        // An existing entry under the same key is overwritten, so the newest input wins.
        Gemerkt()[Merkschluessel(kalkulation->Grenzenschluessel())] =
            kalkulation->ModellXML().ToString();
    }
}

void Kalkulationsfensterbasis::EingabenVergessen() {
    // Only what this client's refused switch kept: another client's input,
    // kept at an earlier switch, still waits for the user's return there.
    const QString praefix = Merkschluessel(QString());
    // An empty bounds key leaves the client's index and the tab. The tab ends the number: the
    // prefix of client 1 does not match the entries of client 12.
    std::erase_if(Gemerkt(),
                  [&praefix](const auto& eintrag) { return eintrag.first.startsWith(praefix); });
}

// --- Window events

void Kalkulationsfensterbasis::Event_Open() {
    Fenstergeometrie(this);
    AcceptRawDataDrop(Ziehtypen::kKalkulation);
    Useredits = false;
    Prefs::PrefRestoreWindowBounds(this, false, true, Grenzenschluessel());
    // A stored height below the fixed one is raised again: 420 restored into a window designed for
    // 500 becomes 500.
    SetHeight(std::max(Height(), minimumHeight()));
    VorDemModell();
    ModellErzeugen();
    // Given before any kept input is loaded, so that the preset cannot overwrite a margin that the
    // loading sets.
    MargeSetzen(
        double(Prefs::PrefGetInteger(QStringLiteral("MargenVoreinstellung"), 35, true, true)));
    NachDerMarge();
    // What was typed before a client switch replaces the fresh costing before
    // it is shown, so that the window is filled once.
    if (const auto gemerkt = Gemerkt().find(Merkschluessel(Grenzenschluessel()));
        gemerkt != Gemerkt().end()) {
        // Copied first, because the erase destroys the entry. Erasing before the loading also
        // means that a text which cannot be parsed is not tried again at the next opening.
        const QString text = gemerkt->second;
        Gemerkt().erase(gemerkt);
        try {
            ModellLaden(XmlDocument(text));
        } catch (const XmlException&) {
            // Not well-formed: the fresh costing stays.
        }
    }
    Basisanzeige();
}

void Kalkulationsfensterbasis::Event_Activate() {
    // Papers entered elsewhere meanwhile are offered at once.
    if (mPapierselect) mPapierselect->LoadList(true, true, 0, 0);
}

void Kalkulationsfensterbasis::Event_Close() {
    Prefs::PrefSaveWindowBounds(Grenzenschluessel(), false, true, this);
    // The costing ends with the window; nothing of it may call back.
    if (Kalkulationsbasis* modell = Modell()) modell->MeinEditor = nullptr;
}

bool Kalkulationsfensterbasis::Event_MouseDown(int x, int y) {
    Q_UNUSED(x);
    Q_UNUSED(y);
    if (!Modell()) return false;
    // A press on the window itself starts the drag. The object carries the costing as it stands in
    // the model and is held by the middle of its picture.
    Ziehobjekt ziehen;
    ziehen.SetRawData(Ziehtypen::kKalkulation, ModellXML().ToString());
    ziehen.DragPicture = Ziehbilder::Kalkulation();
    ziehen.Griffpunkt = QPoint(ziehen.DragPicture.width() / 2, ziehen.DragPicture.height() / 2);
    Ziehen::Starten(this, ziehen);
    return false;
}

void Kalkulationsfensterbasis::Event_DropObject(const Ziehobjekt& objekt) {
    if (!objekt.RawDataAvailable(Ziehtypen::kKalkulation) || !Modell()) return;
    // Starts as a null document so that only the parsing stands inside the try. ModellLaden runs
    // afterwards, outside it, and an error of its own is not reported as unreadable text.
    XmlDocument dokument = XmlDocument::Null();
    try {
        dokument = XmlDocument(objekt.RawData(Ziehtypen::kKalkulation));
    } catch (const XmlException&) {
        // Dropped text is outside input: refused before the costing is touched.
        Dialogs::Current().MsgBox(kUnlesbar);
        return;
    }
    ModellLaden(dokument);
    Basisanzeige();
}

// --- Showing the costing

void Kalkulationsfensterbasis::Basisanzeige() {
    Useredits = false;
    Bogenkalkulation* k = Bogen();
    if (!k) {
        Useredits = true;
        return;
    }
    // From here on there is no null test: a window with a Bogenkalkulation must have made every
    // control this method fills, unless it overrides the method.
    Anzeigeabschnitt abschnitt(*this);
    mPapierselect->SetWert(k->PapierID());
    FarbenZeigen();
    mEndbreite->SetText(StrRegional(k->Endbreite()));
    mEndhoehe->SetText(StrRegional(k->Endhoehe()));
    // Needs both size fields filled already, because it compares their text and not the model's
    // values.
    Endformatsuche();
    // Ended by hand because only the steps up to the end format are counted. Endformatsuche has
    // left Useredits true, so unless an outer show is still counting, Eingabenaktiv holds again
    // from here.
    abschnitt.Beenden();
    mAnschnitt->SetText(StrRegional(k->Beschnittzugabe()));
    mMarkenraum->SetText(StrRegional(k->Markenzugabe()));
    mAuflage->SetText(Str(k->Auflage()));
    mUmfang->SetText(Str(k->Umfang()));
    mAutoNutzen->SetValue(k->Autonutzenverwenden);
    mEP->SetValue(k->EPverwenden());
    // With the box ticked, showing also writes to the model: the count is worked out anew from the
    // inputs. Otherwise the stored count is shown as it is.
    if (mAutoNutzen->Value())
        Geometrieberechnung();
    else
        mNutzen->SetText(Str(k->SeitenProBlatt()));
    mMarge->SetText(StrRegional(k->Marge()));
    Aktualisierung();
    Useredits = true;
}

void Kalkulationsfensterbasis::Geometrieberechnung() {
    const auto k = Eingaben();
    if (!k || !mAutoNutzen->Value()) return;
    k->SetSeitenProBlatt(k->Autonutzen());
    // Read back from the model, so the field shows what the model holds after the setter and not
    // merely what was asked for.
    mNutzen->SetText(Str(k->SeitenProBlatt()));
}

void Kalkulationsfensterbasis::Aktualisierung() {
    Useredits = false;
    Kalkulationsbasis* modell = Modell();
    if (!modell) return;
    // Emptied first, so that a row which is not filled this time shows nothing instead of the
    // figure from the previous calculation. Column 0 keeps its label.
    for (int zeile = 0; zeile < mZusammenfassung->ListCount(); ++zeile) {
        mZusammenfassung->SetCell(zeile, 1, QString());
        mZusammenfassung->SetCell(zeile, 2, QString());
    }
    if (modell->Papier) ZusammenfassungFuellen();
    // A costing that cannot be priced shows no price, and says why and what
    // to enter where the description stands.
    const QString hindernis = modell->Preishindernis();
    // The summary filled above stays visible in this case; only the two prices are blanked. The
    // hint comes first, with the model's own description below it after an empty line.
    if (!hindernis.isEmpty()) {
        mEinzelpreis->SetText(QString());
        mGesamtpreis->SetText(QString());
        const QString beschreibung = modell->Beschreibung();
        mBeschreibung->SetText(
            beschreibung.isEmpty() ? hindernis : hindernis + QStringLiteral("\n\n") + beschreibung);
        Useredits = true;
        return;
    }
    // The unit price reads as the total: a run of 5000 at 196,66 € shows
    // 0,039332 €, not 0,0393 €. The total is the one the document's line
    // will charge for the run at that unit price.
    const double einzelpreis = modell->Einzelpreis(false);
    const double gesamtpreis = modell->Zeilenpreis(false);
    mEinzelpreis->SetText(
        Format(einzelpreis, Merixmodul::Stueckpreisformat(Merixmodul::Bruchwaehrung(), einzelpreis,
                                                          double(modell->Auflage()), gesamtpreis)));
    mGesamtpreis->SetText(Betrag(gesamtpreis));
    mBeschreibung->SetText(modell->Beschreibung());
    Useredits = true;
}

void Kalkulationsfensterbasis::Endformatsuche() {
    Useredits = false;
    mEndformat->SetListIndex(-1);
    // The fields hold regional text and are read with CDbl, while the row tags are read with Val.
    const double breite = CDbl(mEndbreite->Text());
    const double hoehe = CDbl(mEndhoehe->Text());
    for (int zeile = 0; zeile < mEndformat->ListCount(); ++zeile) {
        // A tag holds width and height with a tab between them. value() yields an empty string for
        // a missing part, so a short tag does not index past the end of the list.
        const QStringList masse = mEndformat->RowTag(zeile).toString().split(QLatin1Char('\t'));
        if (Val(masse.value(0)) == breite && Val(masse.value(1)) == hoehe) {
            mEndformat->SetListIndex(zeile);
            break;
        }
    }
    Useredits = true;
}

void Kalkulationsfensterbasis::Zusammenfassungszeile(int zeile, const QString& menge,
                                                     const QString& gesamt) {
    mZusammenfassung->SetCell(zeile, 1, menge);
    mZusammenfassung->SetCell(zeile, 2, gesamt);
}

// Hours and the amounts made from them are no number while the machine has
// no speed for the job: their cells stay empty.
QString Kalkulationsfensterbasis::Betrag(double betrag) {
    return std::isfinite(betrag) ? Format(betrag, Merixmodul::Waehrungsformat()) : QString();
}

QString Kalkulationsfensterbasis::Bruchbetrag(double betrag) {
    return std::isfinite(betrag) ? Format(betrag, Merixmodul::Bruchwaehrung()) : QString();
}

QString Kalkulationsfensterbasis::Stundentext(double stunden) {
    return std::isfinite(stunden) ? Format(stunden, QStringLiteral("#,##0.###")) : QString();
}

// The backslashes make the space and the percent sign plain characters, so 12 is shown as "12 %"
// and is not scaled like a fraction.
QString Kalkulationsfensterbasis::Deckungstext(double prozent) {
    return Format(prozent, QStringLiteral("##0\\ \\%"));
}

// --- The shared handlers

void Kalkulationsfensterbasis::PagePanel1_Open() {
    // Takes up the page that PagePanel1_Close stored; without a stored value the margin is
    // visible.
    mPagePanel1->SetValue(int(Prefs::PrefGetInteger(kMargenversteck, 0, false, true)));
}

void Kalkulationsfensterbasis::PagePanel1_Close() {
    Prefs::PrefSetInteger(kMargenversteck, false, true, mPagePanel1->Value());
}

void Kalkulationsfensterbasis::PagePanel1_Change() {
    if (mPagePanel1->Value() == 1 && mCanvas1) mCanvas1->Invalidate();
}

// The Shift test stands only here; the matching MouseUp handler turns the page without asking
// again. The index is ignored, so any bound caption can hide the margin.
bool Kalkulationsfensterbasis::stBeschriftung_MouseDown(int index, int x, int y) {
    Q_UNUSED(index);
    Q_UNUSED(x);
    Q_UNUSED(y);
    return Tastatur::ShiftKey();
}

void Kalkulationsfensterbasis::stBeschriftung_MouseUp(int index, int x, int y) {
    Q_UNUSED(index);
    Q_UNUSED(x);
    Q_UNUSED(y);
    mPagePanel1->SetValue(1);
}

bool Kalkulationsfensterbasis::Canvas1_MouseDown(int x, int y) {
    Q_UNUSED(x);
    Q_UNUSED(y);
    return Tastatur::ShiftKey();
}

// The way back from the logo to the margin field, with its Shift test likewise in the MouseDown
// handler.
void Kalkulationsfensterbasis::Canvas1_MouseUp(int x, int y) {
    Q_UNUSED(x);
    Q_UNUSED(y);
    mPagePanel1->SetValue(0);
}

// Goes through the MargeSetzen hook and not through Eingaben(), so it also serves windows that
// override the hook for another model.
void Kalkulationsfensterbasis::efMarge_LostFocus() {
    MargeSetzen(CDbl(mMarge->Text()));
}

bool Kalkulationsfensterbasis::lbZusammenfassung_MouseDown(int x, int y) {
    Q_UNUSED(x);
    Q_UNUSED(y);
    return true;
}

void Kalkulationsfensterbasis::lbZusammenfassung_Open() {
    mZusammenfassung->SetColumnAlignment(1, Qt::AlignRight);
    mZusammenfassung->SetColumnAlignment(2, Qt::AlignRight);
}

// The popup is searched again after the change, since a typed width may now match another format
// or none.
void Kalkulationsfensterbasis::efEndbreite_LostFocus() {
    const auto k = Eingaben();
    if (!k || !Eingabenaktiv()) return;
    k->SetEndbreite(CDbl(mEndbreite->Text()));
    Endformatsuche();
}

void Kalkulationsfensterbasis::efEndhoehe_LostFocus() {
    const auto k = Eingaben();
    if (!k || !Eingabenaktiv()) return;
    k->SetEndhoehe(CDbl(mEndhoehe->Text()));
    Endformatsuche();
}

void Kalkulationsfensterbasis::pmEndformat_Open() {
    mEndformat->SetListIndex(-1);
    // Emptied first, so that running this again does not list the formats twice.
    mEndformat->DeleteAllRows();
    const auto formate = Merixmodul::Endformate();
    // Without formats the end size can still be typed.
    if (!formate) return;
    for (const Merixmodul::Endformat& format : *formate) {
        mEndformat->AddRow(format.Name);
        // The tag is what Endformatsuche and pmEndformat_Change take the size from; all three have
        // to agree on width first, tab, height. A format of 210 by 297 is kept as "210", a tab and
        // "297".
        mEndformat->SetRowTag(mEndformat->LastIndex(),
                              format.Breite + QLatin1Char('\t') + format.Hoehe);
    }
}

void Kalkulationsfensterbasis::pmEndformat_Change() {
    const auto k = Eingaben();
    if (!k || !Eingabenaktiv() || mEndformat->ListIndex() < 0) return;
    Useredits = false;
    // Both measures are taken before the first setter. A setter can make the model show itself,
    // and Endformatsuche then moves the selection: going from 210 x 297 to 100 x 200, it would
    // look for 100 x 297 after the width alone and might leave no row chosen.
    const QStringList masse =
        mEndformat->RowTag(mEndformat->ListIndex()).toString().split(QLatin1Char('\t'));
    k->SetEndbreite(Val(masse.value(0)));
    k->SetEndhoehe(Val(masse.value(1)));
    Geometrieberechnung();
    Basisanzeige();
    Useredits = true;
}

// Writes whenever there is a model, without asking Eingabenaktiv, and no search for an end format
// follows because the trim allowance is not part of the end size.
void Kalkulationsfensterbasis::efAnschnitt_LostFocus() {
    if (const auto k = Eingaben()) k->SetBeschnittzugabe(CDbl(mAnschnitt->Text()));
}

void Kalkulationsfensterbasis::efMarkenraum_LostFocus() {
    if (const auto k = Eingaben()) k->SetMarkenzugabe(CDbl(mMarkenraum->Text()));
}

// The comparison takes the place of a Useredits test: when Basisanzeige puts the model's own value
// into the box, both sides are equal and nothing is set.
void Kalkulationsfensterbasis::cbEP_Action() {
    const auto k = Eingaben();
    if (k && k->EPverwenden() != mEP->Value()) k->SetEPverwenden(mEP->Value());
}

void Kalkulationsfensterbasis::cbAutoNutzen_Action() {
    const auto k = Eingaben();
    if (!k || !Useredits) return;
    k->SetAutonutzenverwenden(mAutoNutzen->Value());
    // Comes before the return below, so that unticking the box opens the field for typing again.
    // The last automatic count then stays in the field and in the model as the starting value.
    mNutzen->SetEnabled(!mAutoNutzen->Value());
    if (!mAutoNutzen->Value()) return;
    mNutzen->SetText(Str(k->Autonutzen()));
    k->SetSeitenProBlatt(Ganzzahl(*mNutzen));
}

void Kalkulationsfensterbasis::caPapierselect_Changed() {
    const auto k = Eingaben();
    if (!k || !Eingabenaktiv()) return;
    // Limited before the cast, because a negative value would wrap: -1 would become paper
    // 4294967295, whereas the limit turns it into 0.
    k->SetPapierID(
        quint32(std::clamp<qint64>(mPapierselect->Wert(), 0, std::numeric_limits<quint32>::max())));
    // Asks the model, not the control. With ID 0 the count of pages per sheet is not worked out
    // again and this handler does not refill the window.
    if (k->PapierID() == 0) return;
    Geometrieberechnung();
    Basisanzeige();
}

// The text is cut to a whole number, so "1000" gives 1000 and a fraction is dropped, not rounded.
// The field itself is not rewritten here.
void Kalkulationsfensterbasis::efAuflage_LostFocus() {
    if (const auto k = Eingaben()) k->SetAuflage(Ganzzahl(*mAuflage));
}

void Kalkulationsfensterbasis::efUmfang_LostFocus() {
    if (const auto k = Eingaben()) k->SetUmfang(Ganzzahl(*mUmfang));
}

void Kalkulationsfensterbasis::efNutzen_GotFocus() {
    // An automatic count is not typed over.
    if (mAutoNutzen->Value())
        mNutzen->clearFocus();
    else
        AllesWaehlen(*mNutzen);
}

void Kalkulationsfensterbasis::efNutzen_LostFocus() {
    if (const auto k = Eingaben()) k->SetSeitenProBlatt(Ganzzahl(*mNutzen));
}

// The test covers a layout without a run length field; the focus then stays where it is.
void Kalkulationsfensterbasis::ZurAuflage() {
    if (mAuflage) mAuflage->SetFocus();
}

}  // namespace merix
