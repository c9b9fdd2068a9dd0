/*
 * Lets the user edit the grouped positions of a document: a list of groups with their fields on
 * top, and below it the positions of the selected group with theirs. The handlers write straight
 * into the groups and positions reached through Gruppenliste and then refill the lists, whose row
 * numbers serve as indexes into the vectors behind them. A changed group selection runs
 * lbGruppen_Change, which fills the position list, and that in turn fills the position's detail
 * fields. Flags such as mPositionZeigen keep this filling from being stored as input. Gruppenliste
 * has to be set before Event_Open, which registers the editor with it and fills the lists.
 */
#include "controls/CoCoGruppeneditor.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "controls/Bearbeitungsstand.h"
#include "controls/Einheitenmenue.h"
#include "controls/Rabatteingabedialog.h"
#include "controls/Ziehbilder.h"
#include "controls/pmStatistikgruppenwaehler.h"
#include "database/Aenderungsmelder.h"
#include "database/Anwendungswerte.h"
#include "database/Arbeitseinheit.h"
#include "database/Grunddaten.h"
#include "database/Kundenauswahl.h"
#include "database/Wertehilfen.h"
#include "documents/Bausteine.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Bilder.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Gruppenrahmen.h"
#include "platform/gui/Kombinationsfeld.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Leinwand.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Seitenfeld.h"
#include "platform/gui/Tastatur.h"
#include "platform/gui/Textbereich.h"
#include "platform/gui/Textfeld.h"
#include "platform/gui/Ziehtypen.h"
#include "preferences/Prefs.h"
#include "records/Artikelklasse.h"
#include "records/Editorrueckmeldung.h"
#include "records/EinheitenListenKlasse.h"
#include "records/Kundenklasse.h"
#include "records/PositionsGruppenKlasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/PositionsKlasse.h"

// The pictures live in the program's resources, which a static library does
// not bring in by itself.
static void GruppeneditorbilderLaden() {
    // Q_INIT_RESOURCE declares a function of its own, so it cannot be used inside a namespace.
    // That is why this helper stands before merix is opened.
    Q_INIT_RESOURCE(Listenbilder);
    Q_INIT_RESOURCE(Gruppeneditorbilder);
}

namespace merix {

namespace {

// The cell pictures, loaded on first use and kept for the run.
const QImage& Zellbild(const QString& name) {
    // Whatever the first lookup of a name yields stays in the hash, so a picture is converted once
    // and painting a cell costs just a lookup. The reference returned points into the hash: use it
    // at once and do not hold it across another call, which may insert an entry.
    static QHash<QString, QImage> bilder;
    auto gefunden = bilder.find(name);
    if (gefunden == bilder.end()) gefunden = bilder.insert(name, Bilder::Bild(name).toImage());
    return *gefunden;
}

// Scales to 85 percent, so 10 points become 8.5. The font has to be sized in points, because
// pointSizeF answers -1 for one sized in pixels.
QFont SmallSystem(QFont schrift) {
    schrift.setPointSizeF(schrift.pointSizeF() * 0.85);
    return schrift;
}

// Creates a control and places it. The parent widget owns it, so nobody deletes it by hand. The
// four flags anchor its left, top, right and bottom edges; T needs a constructor taking the parent
// as well as the kit's SetName, Platzieren and SetAnker.
template <typename T>
T* Neu(QWidget* eltern, const char* name, int left, int top, int width, int height, bool l, bool t,
       bool r, bool b) {
    auto* element = new T(eltern);
    element->SetName(QString::fromLatin1(name));
    element->Platzieren(left, top, width, height);
    element->SetAnker(l, t, r, b);
    return element;
}

Beschriftung* Bezeichner(QWidget* eltern, const char* name, int left, int top, int width,
                         int height, bool l, bool t, bool r, bool b, const QString& text,
                         bool rechtsbuendig) {
    auto* beschriftung = Neu<Beschriftung>(eltern, name, left, top, width, height, l, t, r, b);
    beschriftung->SetText(text);
    if (rechtsbuendig) beschriftung->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return beschriftung;
}

Bevelknopf* Knopf(QWidget* eltern, const char* name, int left, int top, int width, bool l, bool t,
                  bool r, bool b, const char* bild) {
    auto* knopf = Neu<Bevelknopf>(eltern, name, left, top, width, 20, l, t, r, b);
    knopf->SetIcon(QString::fromLatin1(bild));
    // A click on such a button leaves the focus where it was and so does not end an edit by
    // itself. Handlers that need the typed value stored first call FokusEntziehen.
    knopf->setFocusPolicy(Qt::NoFocus);
    return knopf;
}

Textbereich* Textflaeche(QWidget* eltern, const char* name, int left, int top, int width,
                         int height, bool l, bool t, bool r, bool b) {
    auto* feld = Neu<Textbereich>(eltern, name, left, top, width, height, l, t, r, b);
    // A bar that is there from the start keeps the width for the text the same, so lines do not
    // wrap anew once the text outgrows the field.
    feld->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return feld;
}

// The look both lists share: lines between rows and columns, a heading, one
// selected row at most, rows dragged out but not reordered.
void Listenoptik(Listenfeld& liste) {
    liste.SetHasHeading(true);
    liste.SetGridLines(Listenfeld::Gitter::Beide);
    liste.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    liste.SetEnableDrag(true);
}

// Moves the element at `von` to the place `nach` (the end when beyond it);
// the others keep their order.
template <typename T>
void Verschieben(std::vector<T>& elemente, std::size_t von, std::size_t nach) {
    // Rotates only the stretch between the two places. With A B C D, moving 0 to 2 rotates the
    // first three and gives B C A D; moving 3 to 1 rotates the last three and gives A D B C. Equal
    // places change nothing. The vector must not be empty, since size() - 1 would wrap around, and
    // von must be a valid index.
    const auto anfang = elemente.begin();
    nach = std::min(nach, elemente.size() - 1);
    if (von < nach)
        std::rotate(anfang + von, anfang + von + 1, anfang + nach + 1);
    else
        std::rotate(anfang + nach, anfang + von, anfang + von + 1);
}

}  // namespace

CoCoGruppeneditor::CoCoGruppeneditor(QWidget* parent) : QWidget(nullptr), Steuerelement(this) {
    // The static initialiser runs once in the process, with the first editor, and before
    // CreateControls asks for the first icon.
    static const bool geladen = [] {
        GruppeneditorbilderLaden();
        return true;
    }();
    Q_UNUSED(geladen);
    // The controls are placed in the container's own coordinates, which the
    // kit counts from the nearest window: the container is one until all its
    // controls stand.
    resize(640, 508);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    CreateControls();
    // Bound after the controls are created, so the first settings made there, such as the selected
    // row of pmGruppenanzeige, do not reach the handlers.
    HandlerBinden();
    // Changing the parent hides a widget in Qt, hence the explicit show. Without a parent the
    // editor stays a hidden window until its owner shows it.
    if (parent) {
        setParent(parent);
        show();
    }
}

CoCoGruppeneditor::~CoCoGruppeneditor() {
    // The list is released only if it still reports to this editor. Another editor may have
    // registered with the same list since, and its link must survive.
    if (Gruppenliste && Gruppenliste->ReportTo == this) Gruppenliste->ReportTo = nullptr;
}

// Drops the link without touching the rows. From then on GewaehlteGruppe answers nullptr, so
// handlers that ask it find nothing to change, and the next filling leaves the group list empty.
void CoCoGruppeneditor::Gruppenlisteentfernt() {
    Gruppenliste = nullptr;
}

// Nested controls are given in the container's coordinates too, not in those of their frame:
// lbPosten at 10,190 stands 10 below the upper edge of gbPosten, which begins at 180. A control
// moved into another frame therefore keeps its numbers.
void CoCoGruppeneditor::CreateControls() {
    gbPosten = Neu<Gruppenrahmen>(this, "gbPosten", 0, 180, 640, 328, true, true, true, true);

    lbPosten = Neu<Listenfeld>(gbPosten, "lbPosten", 10, 190, 620, 158, true, true, true, true);
    Listenoptik(*lbPosten);
    lbPosten->SetColumnCount(10);
    lbPosten->SetColumnWidths(QStringLiteral("3.5*,1.5*,2*,2*,2.5*,1*,1*,2*,1*,1*"));
    {
        // The order here is repeated in three other places: enum Spalte, the cells added in
        // PositionslisteFuellen and the column numbers in lbPosten_CellTextPaint. A column
        // inserted or moved has to be changed in each of them, along with the widths and
        // alignments.
        const char* const ueberschriften[] = {"Position", "Menge", "Einheit", "Einzeln",
                                              "Gesamt",   "Zeig.", "Ber.",    "Warengrp.",
                                              "USt.",     "Rabatt"};
        for (int i = 0; i < 10; ++i) lbPosten->SetHeading(i, QString::fromUtf8(ueberschriften[i]));
        const Qt::Alignment ausrichtung[] = {
            Qt::AlignLeft,    Qt::AlignRight,   Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight,
            Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignLeft,  Qt::AlignLeft};
        for (int i = 0; i < 10; ++i) lbPosten->SetColumnAlignment(i, ausrichtung[i]);
    }
    lbPosten->SetDefaultRowHeight(16);
    lbPosten->setFont(SmallSystem(lbPosten->font()));

    StaticText3 = Bezeichner(gbPosten, "StaticText3", 10, 358, 100, 20, true, false, false, true,
                             QStringLiteral("Beschreibung:"), false);
    efPostenbeschreibung =
        Textflaeche(gbPosten, "efPostenbeschreibung", 10, 380, 300, 120, true, false, true, true);
    StaticText4 = Bezeichner(gbPosten, "StaticText4", 330, 358, 100, 20, false, false, true, true,
                             QStringLiteral("Notizen:"), false);
    efPostenbemerkung =
        Textflaeche(gbPosten, "efPostenbemerkung", 330, 380, 300, 78, false, false, true, true);
    bbNeuerPosten =
        Knopf(gbPosten, "bbNeuerPosten", 570, 352, 20, false, false, true, true, "Plus.bmp");
    bbPostenDuplizieren = Knopf(gbPosten, "bbPostenDuplizieren", 590, 352, 20, false, false, true,
                                true, "Doppelplus.bmp");
    bbDeletePosten =
        Knopf(gbPosten, "bbDeletePosten", 610, 352, 20, false, false, true, true, "Minus.bmp");
    bbPosUp = Knopf(gbPosten, "bbPosUp", 538, 352, 16, false, false, true, true, "12-em-up.bmp");
    bbPosDown =
        Knopf(gbPosten, "bbPosDown", 554, 352, 16, false, false, true, true, "12-em-down.bmp");

    // Two pages share the same spot. Page 0 holds the purchase price and the supplier, page 1 just
    // the logo, so these two can be hidden from onlookers. A click with the shift key held
    // switches between them.
    PagePanel1 =
        Neu<Seitenfeld>(gbPosten, "PagePanel1", 320, 458, 318, 48, false, false, true, true);
    PagePanel1->SetPanelCount(2);
    PagePanel1->SetValue(0);
    QWidget* seite1 = PagePanel1->Seite(0);
    QWidget* seite2 = PagePanel1->Seite(1);
    StaticText5 = Bezeichner(seite1, "StaticText5", 330, 462, 100, 20, false, false, true, true,
                             QStringLiteral("EK:"), false);
    StaticText5->setToolTip(
        QStringLiteral("Mausklick bei gedrückter Umschalt-Taste blendet den "
                       "Bereich \"EK und Lieferant\" aus."));
    StaticText6 = Bezeichner(seite1, "StaticText6", 442, 462, 100, 20, false, false, true, true,
                             QStringLiteral("Lieferant:"), false);
    efEK = Neu<Textfeld>(seite1, "efEK", 330, 482, 100, 18, false, false, true, true);
    efEK->setFont(SmallSystem(efEK->font()));
    Canvas1 = Neu<Leinwand>(seite2, "Canvas1", 329, 467, 82, 21, false, false, true, true);
    Canvas1->setToolTip(
        QStringLiteral("Mausklick bei gedrückter Umschlalt-Taste blendet den "
                       "Bereich \"EK und Lieferant\" ein."));
    cbLieferant =
        Neu<Kombinationsfeld>(seite1, "cbLieferant", 440, 481, 190, 18, false, false, true, true);
    cbLieferant->setFont(SmallSystem(cbLieferant->font()));

    lbGruppen = Neu<Listenfeld>(this, "lbGruppen", 10, 0, 296, 156, true, true, false, false);
    Listenoptik(*lbGruppen);
    lbGruppen->SetColumnCount(2);
    lbGruppen->SetColumnWidths(QStringLiteral("60%"));
    lbGruppen->SetHeading(0, QStringLiteral("Bereich"));
    lbGruppen->SetHeading(1, QStringLiteral("Wert"));
    bbNeueGruppe = Knopf(this, "bbNeueGruppe", 12, 158, 20, true, true, false, false, "Plus.bmp");
    bbDeleteGruppe =
        Knopf(this, "bbDeleteGruppe", 52, 158, 20, true, true, false, false, "Minus.bmp");
    bbGruppeduplizieren =
        Knopf(this, "bbGruppeduplizieren", 32, 158, 20, true, true, false, false, "Doppelplus.bmp");
    StaticText1 = Bezeichner(this, "StaticText1", 318, 0, 100, 20, true, true, false, false,
                             QStringLiteral("Anzeige:"), true);
    pmGruppenanzeige =
        Neu<Popupmenue>(this, "pmGruppenanzeige", 430, 0, 200, 20, true, true, true, false);
    // Rows to start with: pmGruppenanzeige_Open throws them away and lists the stored group
    // formats instead.
    for (const char* zeile : {"Detailliert", "Block", "Keine", "Detailliert ohne Summe"})
        pmGruppenanzeige->AddRow(QString::fromLatin1(zeile));
    pmGruppenanzeige->SetListIndex(0);
    StaticText2 = Bezeichner(this, "StaticText2", 318, 53, 100, 20, true, true, false, false,
                             QStringLiteral("Beschreibung:"), true);
    efGrpBeschreibung =
        Textflaeche(this, "efGrpBeschreibung", 430, 53, 200, 60, true, true, true, false);
    pmWarengruppe = Neu<pmStatistikgruppenwaehler>(this, "pmWarengruppe", 430, 26, 200, 20, true,
                                                   true, true, false);
    bbGrpUp = Knopf(this, "bbGrpUp", 72, 158, 16, true, true, false, false, "12-em-up.bmp");
    bbGrpDown = Knopf(this, "bbGrpDown", 88, 158, 16, true, true, false, false, "12-em-down.bmp");
    StaticText7 = Bezeichner(this, "StaticText7", 320, 26, 100, 20, true, true, false, false,
                             QStringLiteral("Warengruppe:"), true);
    stAuftragswert = Bezeichner(this, "stAuftragswert", 116, 158, 192, 20, true, true, false, false,
                                QString(), true);
    efGrpAnmerkung =
        Textflaeche(this, "efGrpAnmerkung", 430, 118, 200, 60, true, true, true, false);
    Label1 = Bezeichner(this, "Label1", 318, 114, 100, 20, true, true, false, false,
                        QStringLiteral("Anmerkung:"), true);
    bbProzente = Neu<Bevelknopf>(this, "bbProzente", 318, 146, 24, 22, true, true, false, false);
    bbProzente->SetCaption(QStringLiteral("%"));
    {
        QFont fett = bbProzente->font();
        fett.setBold(true);
        bbProzente->setFont(fett);
    }
    // Unlike the buttons made by Knopf, this one takes the focus by click and by tab. It thereby
    // draws the focus away from a field being edited, and it can have its place in the tab order
    // below.
    bbProzente->setFocusPolicy(Qt::StrongFocus);

    Steuerelement::Tabreihenfolge({lbPosten, efPostenbeschreibung, efPostenbemerkung, efEK,
                                   cbLieferant, lbGruppen, pmGruppenanzeige, efGrpBeschreibung,
                                   pmWarengruppe, efGrpAnmerkung, bbProzente});
}

// The lambdas capture a bare this. That holds as long as the controls are children of the editor
// and go with it; a handler set on an object that outlives the editor would need another way to be
// released.
void CoCoGruppeneditor::HandlerBinden() {
    lbPosten->Change = [this] { lbPosten_Change(); };
    lbPosten->CellLostFocus = [this](int row, int column) { lbPosten_CellLostFocus(row, column); };
    lbPosten->CellGotFocus = [this](int row, int column) { lbPosten_CellGotFocus(row, column); };
    lbPosten->CellClick = [this](int row, int column, int x, int y) {
        return lbPosten_CellClick(row, column, x, y);
    };
    lbPosten->Open = [this] { lbPosten_Open(); };
    lbPosten->CellKeyDown = [this](int row, int column, const QString& key) {
        return lbPosten_CellKeyDown(row, column, key);
    };
    lbPosten->DragRow = [this](int row, Ziehobjekt& drag) { return lbPosten_DragRow(row, drag); };
    lbPosten->DropObject = [this](const Ziehobjekt& obj) { lbPosten_DropObject(obj); };
    lbPosten->CellTextPaint = [this](Zeichnung& g, int row, int column, int x, int y) {
        return lbPosten_CellTextPaint(g, row, column, x, y);
    };
    efPostenbeschreibung->TextChange = [this] { efPostenbeschreibung_TextChange(); };
    efPostenbemerkung->TextChange = [this] { efPostenbemerkung_TextChange(); };
    bbNeuerPosten->Action = [this] { bbNeuerPosten_Action(); };
    bbPostenDuplizieren->Action = [this] { bbPostenDuplizieren_Action(); };
    bbDeletePosten->Action = [this] { bbDeletePosten_Action(); };
    bbPosUp->Action = [this] { bbPosUp_Action(); };
    bbPosDown->Action = [this] { bbPosDown_Action(); };
    PagePanel1->Open = [this] { PagePanel1_Open(); };
    PagePanel1->Close = [this] { PagePanel1_Close(); };
    StaticText5->MouseDown = [this](int x, int y) { return StaticText5_MouseDown(x, y); };
    StaticText5->MouseUp = [this](int x, int y) { StaticText5_MouseUp(x, y); };
    Canvas1->MouseDown = [this](int x, int y) { return Canvas1_MouseDown(x, y); };
    Canvas1->MouseUp = [this](int x, int y) { Canvas1_MouseUp(x, y); };
    // The logo is the page's backdrop, drawn whole at the top left.
    Canvas1->Paint = [](Zeichnung& g) {
        g.DrawPicture(Bilder::Bild(QStringLiteral("MerixMinilogo.bmp")).toImage(), 0, 0, false);
    };
    cbLieferant->Open = [this] { cbLieferant_Open(); };
    // Typing counts as well as choosing: a text without " --> " clears the
    // supplier.
    cbLieferant->TextChange = [this] { cbLieferant_Change(); };
    lbGruppen->Change = [this] { lbGruppen_Change(); };
    lbGruppen->Open = [this] { lbGruppen_Open(); };
    lbGruppen->CellLostFocus = [this](int row, int column) {
        lbGruppen_CellLostFocus(row, column);
    };
    lbGruppen->MouseDown = [this](int x, int y) { return lbGruppen_MouseDown(x, y); };
    lbGruppen->DropObject = [this](const Ziehobjekt& obj) { lbGruppen_DropObject(obj); };
    lbGruppen->DoubleClick = [this] { lbGruppen_DoubleClick(); };
    lbGruppen->DragRow = [this](int row, Ziehobjekt& drag) { return lbGruppen_DragRow(row, drag); };
    bbNeueGruppe->Action = [this] { bbNeueGruppe_Action(); };
    bbDeleteGruppe->Action = [this] { bbDeleteGruppe_Action(); };
    bbGruppeduplizieren->Action = [this] { bbGruppeduplizieren_Action(); };
    pmGruppenanzeige->Change = [this] { pmGruppenanzeige_Change(); };
    pmGruppenanzeige->Open = [this] { pmGruppenanzeige_Open(); };
    // A group format stored meanwhile is offered at once: the settings
    // window, where formats are made, is modal and hands no activation back.
    Merixmodul::Aenderungsmelder::Beobachten(this, Merixmodul::Dokumentliste::Gruppenformate,
                                             [this] { GruppenanzeigenAuffrischen(); });
    efGrpBeschreibung->TextChange = [this] { efGrpBeschreibung_TextChange(); };
    pmWarengruppe->Change = [this] { pmWarengruppe_Change(); };
    bbGrpUp->Action = [this] { bbGrpUp_Action(); };
    bbGrpDown->Action = [this] { bbGrpDown_Action(); };
    efGrpAnmerkung->TextChange = [this] { efGrpAnmerkung_TextChange(); };
    bbProzente->Action = [this] { bbProzente_Action(); };
}

// ---------------------------------------------------------------------------
// Opening, the host link and the own save path

void CoCoGruppeneditor::Event_Open() {
    // Looked up first, because the filling at the end calls CheckChanged, which passes the
    // question on to this window. Where it is null, CheckChanged does nothing.
    Meinfenster = Bearbeitungsstand::EditorVon(this);
    // Built once per editor: product groups added later appear only in
    // editors opened afterwards.
    Statistikgruppenmenue = std::make_unique<Menueeintrag>();
    // If the product groups cannot be read, the menu stays empty and the editor opens all the
    // same.
    for (const auto& gruppe : Merixmodul::StatistikgruppenNachName().value_or(
             std::vector<Merixmodul::Statistikgruppeneintrag>{})) {
        auto* eintrag = new Menueeintrag(QStringLiteral("Statistikgruppe"), gruppe.Name);
        eintrag->SetIndex(Statistikgruppenmenue->Count());
        // The tag carries the ID that lbPosten_CellClick stores in the position. It is kept as
        // qint64 and cast back to quint64 there, so both ends have to change together.
        eintrag->SetTag(qint64(gruppe.ID));
        Statistikgruppenmenue->Append(eintrag);
    }
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* fenster = qobject_cast<Fenster*>(w)) {
            // Formats may have changed while another window was in front, so the popup is read
            // again on activation. The unique connection keeps a second Event_Open from doubling
            // the call.
            connect(fenster, &Fenster::Aktiviert, this,
                    &CoCoGruppeneditor::GruppenanzeigenAuffrischen, Qt::UniqueConnection);
            break;
        }
    Steuerelement::Event_Open();
    if (Gruppenliste) {
        // Gives the list its way back to this editor. Event_Close and the destructor take it back.
        Gruppenliste->ReportTo = this;
        ParentIstAngebot =
            Gruppenliste->Parent && Gruppenliste->Parent->Gruppenschluessel().Angebot;
    }
    Gruppenlistenfuellung();
}

void CoCoGruppeneditor::Event_Close() {
    Steuerelement::Event_Close();
    // Released here as well as in the destructor, since a closed editor may go on existing for a
    // while and should not be reported to.
    if (Gruppenliste && Gruppenliste->ReportTo == this) Gruppenliste->ReportTo = nullptr;
}

// Product group given to newly made groups; it is 0 when the host has set no callback.
quint64 CoCoGruppeneditor::GetStatistikgruppe() const {
    return Wirt.Statistikgruppe ? Wirt.Statistikgruppe() : 0;
}

double CoCoGruppeneditor::GetGrundrabatt() {
    // A host without the callback and a document without a customer both lead to 0, so new
    // positions then start without a discount.
    const QString nummer = Wirt.Kundennummer ? Wirt.Kundennummer() : QString();
    if (nummer.isEmpty()) return 0;
    // Read afresh: a discount the customer editor has just saved counts.
    return Kundenklasse(nummer, false).Rabatt;
}

XmlDocument CoCoGruppeneditor::XML() const {
    // Without a list the caller gets a null document and has to be ready for it.
    return Gruppenliste ? Gruppenliste->XML() : XmlDocument::Null();
}

void CoCoGruppeneditor::RefreshLists() {
    Gruppenlistenfuellung();
}

void CoCoGruppeneditor::CheckChanged() {
    if (Meinfenster) Meinfenster->CheckChanged();
}

PositionsGruppenKlasse* CoCoGruppeneditor::GewaehlteGruppe() const {
    // Relies on the rows standing in the same order as the vector. The range check covers moments
    // when the two differ, for instance when the list has already shrunk but the rows are not yet
    // rebuilt. The vector keeps ownership: the pointer must not be used after the group has been
    // erased.
    const int zeile = lbGruppen->ListIndex();
    if (!Gruppenliste || zeile < 0 || zeile >= Gruppenliste->Count()) return nullptr;
    return Gruppenliste->Gruppen[size_t(zeile)].get();
}

// ---------------------------------------------------------------------------
// Filling the two lists

// None of the filling loops lets the event loop run between rows: a handler
// run in between would find the list half filled.
void CoCoGruppeneditor::Gruppenlistenfuellung() {
    // Clearing the selection makes lbGruppen_Change empty the position list, and setting it again
    // below fills that list anew. One call thus renews both lists, but the selected position is
    // lost on the way; callers that need one selected have to set it afterwards.
    const int gewaehlt = lbGruppen->ListIndex();
    lbGruppen->SetListIndex(-1);
    lbGruppen->DeleteAllRows();
    if (Gruppenliste) {
        const QString standard =
            Prefs::PrefGetString(QStringLiteral("StandardgruppenAnzeige"), QString(), true, false);
        const QString waehrung = Merixmodul::Waehrungsformat();
        for (const auto& gruppe : Gruppenliste->Gruppen) {
            // Showing a group in the default format is no edit: marking it
            // would make a document that was merely looked at ask to be saved.
            gruppe->AnzeigeVorgeben(standard);
            lbGruppen->AddRow(QStringList{gruppe->Name(), Format(gruppe->Gesamtnetto, waehrung)});
        }
        Gesamtpreis = Gruppenliste->Gesamtnetto;
        stAuftragswert->SetText(Format(Gesamtpreis, waehrung));
        // The selection is kept by row number, not by group. If row 2 of three was selected and
        // two rows remain, 2 < 2 fails and nothing is selected. With -1 the test passes and the
        // list stays unselected.
        if (gewaehlt < lbGruppen->ListCount()) lbGruppen->SetListIndex(gewaehlt);
    }
    CheckChanged();
}

void CoCoGruppeneditor::PositionslisteFuellen() {
    // Works like the filling of the group list, but leaves the sums shown there as they are; a
    // change that has to show up in them needs Gruppenlistenfuellung. The selection again goes by
    // row number, so after a reordering the caller has to set it.
    const int gewaehlt = lbPosten->ListIndex();
    lbPosten->SetListIndex(-1);
    lbPosten->DeleteAllRows();
    if (const PositionsGruppenKlasse* gruppe = GewaehlteGruppe()) {
        // Without the unit list, quantity and unit stay blank and the other columns are still
        // filled.
        const auto einheiten = Merixmodul::Einheitenliste();
        const QString bruchwaehrung = Merixmodul::Bruchwaehrung();
        const QString waehrung = Merixmodul::Waehrungsformat();
        for (const auto& p : gruppe->Positionen) {
            // The discount is shown as the cell opens for editing, in the
            // regional notation that reading the cell expects.
            lbPosten->AddRow(QStringList{
                p->Bezeichnung(),
                einheiten ? einheiten->Formatted(p->Menge(), p->Einheit()) : QString(),
                einheiten ? einheiten->SelectedUnit(p->Menge(), p->Einheit()) : QString(),
                Format(p->Einzelpreis(),
                       Merixmodul::Stueckpreisformat(bruchwaehrung, p->Einzelpreis(), p->Menge(),
                                                     p->GesamtpreisNetto)),
                Format(p->GesamtpreisNetto, waehrung), Merixmodul::JaNein(p->Zeigen()),
                Merixmodul::JaNein(p->Berechnen()),
                Merixmodul::Statistikgruppenname(p->Statistikgruppe()),
                QString::number(p->Steuerklasse()), StrRegional(p->Rabatt())});
        }
    }
    if (gewaehlt < lbPosten->ListCount()) lbPosten->SetListIndex(gewaehlt);
    // The detail fields follow the new rows also when no row was selected
    // before or after, which raises no Change.
    if (lbPosten->ListIndex() < 0) lbPosten_Change();
    Gesamtpreis = Gruppenliste ? Gruppenliste->Gesamtnetto : 0;
    CheckChanged();
}

// ---------------------------------------------------------------------------
// The position list and the position area

namespace {

// The columns of the position list.
enum Spalte {
    // These are the list's column numbers. Column 4, the net total, has no name here because it is
    // calculated and no handler edits it.
    kPosition = 0,
    kMenge = 1,
    kEinheit = 2,
    kEinzeln = 3,
    kZeigen = 5,
    kBerechnen = 6,
    kWarengruppe = 7,
    kSteuer = 8,
    kRabatt = 9,
};

const QString kUnlesbar = QStringLiteral("Die abgelegten Daten konnten nicht gelesen werden.");

}  // namespace

PositionsKlasse* CoCoGruppeneditor::Position(int zeile) const {
    // Same rule as in GewaehlteGruppe: row and vector index are one. The -1 of an empty selection
    // gives nullptr, so callers can pass ListIndex unchecked.
    const PositionsGruppenKlasse* gruppe = GewaehlteGruppe();
    if (!gruppe || zeile < 0 || zeile >= gruppe->Count()) return nullptr;
    return gruppe->Positionen[size_t(zeile)].get();
}

PositionsKlasse* CoCoGruppeneditor::GewaehltePosition() const {
    return Position(lbPosten->ListIndex());
}

void CoCoGruppeneditor::Neuzeichnen() {
    // The editor behind Meinfenster is expected to be a widget as well. Without one, the window
    // this control stands in is painted.
    QWidget* fenster = Meinfenster ? dynamic_cast<QWidget*>(Meinfenster) : window();
    // Painted before the handler returns, without letting the event loop run.
    fenster->repaint();
}

void CoCoGruppeneditor::lbPosten_Change() {
    const int s = lbPosten->ListIndex();
    const bool gewaehlt = s >= 0;
    for (Steuerelement* element : std::initializer_list<Steuerelement*>{
             StaticText3, StaticText4, StaticText5, StaticText6, bbDeletePosten,
             bbPostenDuplizieren, efPostenbemerkung, efPostenbeschreibung, efEK, cbLieferant})
        element->SetEnabled(gewaehlt);
    // Of three rows, the first can only go down, the last only up and the middle one both ways. A
    // single row leaves both buttons off.
    bbPosUp->SetEnabled(s > 0);
    bbPosDown->SetEnabled(gewaehlt && s < lbPosten->ListCount() - 1);

    const QString waehrung = Merixmodul::Waehrungsformat();
    const PositionsGruppenKlasse* gruppe = GewaehlteGruppe();
    const PositionsKlasse* p = Position(s);
    // Showing a position is no edit: its texts and supplier go into the
    // fields without coming back through their change handlers.
    mPositionZeigen = true;
    efPostenbeschreibung->SetText(p ? p->Beschreibung() : QString());
    efPostenbemerkung->SetText(p ? p->Anmerkung() : QString());
    // The field shows the purchase cost of the narrowest choice there is: the position, else its
    // group, else the whole document, else 0.
    const double ek = p              ? p->GesamtEK
                      : gruppe       ? gruppe->Einkaufspreis
                      : Gruppenliste ? Gruppenliste->Einkaufspreis
                                     : 0;
    efEK->SetText(Format(ek, waehrung));
    cbLieferant->SetListIndex(-1);
    // Rows are compared by the customer number they contain, not by their whole text. A supplier
    // missing from the rows leaves the field empty, yet the position keeps its number, since
    // mPositionZeigen stops cbLieferant_Change from storing the empty text.
    int lieferant = -1;
    if (p) {
        for (int i = 0; i < cbLieferant->ListCount(); ++i)
            if (Merixmodul::KundennummerAusZeile(cbLieferant->List(i))
                    .compare(p->Lieferant(), Qt::CaseInsensitive) == 0) {
                lieferant = i;
                break;
            }
    }
    if (lieferant >= 0) cbLieferant->SetListIndex(lieferant);
    // The text is set in either case, so that the supplier of the position shown before cannot
    // stay behind in the field.
    cbLieferant->SetText(lieferant >= 0 ? cbLieferant->List(lieferant) : QString());
    mPositionZeigen = false;
}

void CoCoGruppeneditor::lbPosten_CellGotFocus(int row, int column) {
    // The price opens as the bare number it shows, in the regional notation
    // that leaving the cell reads.
    if (column == kEinzeln)
        lbPosten->SetCell(row, column, StrRegional(CDbl(lbPosten->Cell(row, column))));
    // Taken after the price has been rewritten, so that a cell merely visited compares equal on
    // leaving. Were the formatted text remembered instead, a price of 0.12345 shown as 0.12 would
    // be stored as 0.12 by just passing through.
    mZellenanfang = lbPosten->Cell(row, column);
}

void CoCoGruppeneditor::lbPosten_CellLostFocus(int row, int column) {
    // The row may have lost its position before the cell lost the focus, for instance when the
    // group selection was cleared first. The typed text then has no owner and is dropped, and the
    // lists are rebuilt.
    PositionsKlasse* p = Position(row);
    if (!p) {
        Gruppenlistenfuellung();
        return;
    }
    // Read before anything else, because the refills below replace the cells.
    const QString text = lbPosten->Cell(row, column);
    // A cell left as it opened stores nothing: its text may show fewer
    // decimals than the value holds.
    const bool unveraendert = text == mZellenanfang;
    switch (column) {
        case kPosition:
            // A name has no shortened display form, so it needs no check against the text the cell
            // opened with.
            p->SetBezeichnung(text);
            break;
        case kMenge:
            if (!unveraendert) p->SetMenge(CDbl(text));
            PositionslisteFuellen();
            break;
        case kEinzeln: {
            const double preis = CDbl(text);
            // The second test catches a price typed again in another notation, such as 5,00 for 5.
            // The text differs but the value does not, and the position goes on following the
            // quantity prices.
            if (!unveraendert && preis != p->Einzelpreis()) {
                // The price typed in stops following the article's quantity
                // prices.
                p->SetPreisrechner(false);
                p->SetEinzelpreis(preis);
            }
            PositionslisteFuellen();
            break;
        }
        case kRabatt:
            if (!unveraendert) p->SetRabatt(CDbl(text));
            PositionslisteFuellen();
            break;
        default:
            break;
    }
    CheckChanged();
    // Quantity, price and discount bear on the sum in the group list, so that list is renewed too.
    // The position list is left without a selection by this.
    Gruppenlistenfuellung();
}

bool CoCoGruppeneditor::lbPosten_CellClick(int row, int column, int x, int y) {
    Q_UNUSED(x);
    Q_UNUSED(y);
    PositionsKlasse* p = Position(row);
    if (!p) return false;
    // Decides by the text in the cell: "ja" in any case becomes no, and whatever else stands there
    // becomes yes. It updates the cell and returns the new state, which the caller stores in the
    // position.
    const auto umschalten = [this, row, column] {
        const bool ja =
            lbPosten->Cell(row, column).compare(QLatin1String("ja"), Qt::CaseInsensitive) != 0;
        lbPosten->SetCell(row, column, Merixmodul::JaNein(ja));
        return ja;
    };
    switch (column) {
        case kEinheit: {
            // Built anew for each click, unlike the product group menu, so units added in the
            // meantime are on offer. The chosen entry belongs to this local menu, hence its tag is
            // read before the block ends.
            Menueeintrag menue;
            if (const auto einheiten = Merixmodul::Einheitenliste())
                Einheitenmenue::GetValuelist(*einheiten, &menue);
            if (Menueeintrag* gewaehlt = Kontextmenue::Zeigen(menue)) {
                p->SetEinheit(gewaehlt->Tag().toLongLong());
                PositionslisteFuellen();
            }
            return true;
        }
        case kZeigen:
            p->SetZeigen(umschalten());
            PositionslisteFuellen();
            return true;
        case kBerechnen:
            p->SetBerechnen(umschalten());
            // This switch renews the group list with its sums as well, which the one for kZeigen
            // does not.
            Gruppenlistenfuellung();
            PositionslisteFuellen();
            return true;
        case kWarengruppe:
            if (Statistikgruppenmenue)
                if (Menueeintrag* gewaehlt = Kontextmenue::Zeigen(*Statistikgruppenmenue)) {
                    p->SetStatistikgruppe(quint64(gewaehlt->Tag().toLongLong()));
                    PositionslisteFuellen();
                }
            return true;
        case kSteuer: {
            const QString alt = lbPosten->Cell(row, column);
            // Each click goes one step round: 0 to 1, 1 to 2, 2 back to 0. Any other text also
            // ends at 0. The three values match the three pictures in lbPosten_CellTextPaint.
            const QString neu = alt == u"0"   ? QStringLiteral("1")
                                : alt == u"1" ? QStringLiteral("2")
                                              : QStringLiteral("0");
            lbPosten->SetCell(row, column, neu);
            p->SetSteuerklasse(quint8(neu.toInt()));
            PositionslisteFuellen();
            return true;
        }
        case kPosition:
        case kMenge:
        case kEinzeln:
        case kRabatt:
            // A click in an editable cell of the selected row opens it; the
            // first click only selects the row.
            if (row != lbPosten->ListIndex()) return false;
            lbPosten->EditCell(row, column);
            return true;
        default:
            return false;
    }
}

void CoCoGruppeneditor::lbPosten_Open() {
    // These are the four columns that lbPosten_CellClick opens for typing. A further editable
    // column needs its case there, and another in lbPosten_CellLostFocus, or what is typed into it
    // gets lost. The rest change by a click or are calculated.
    for (const int spalte : {kPosition, kMenge, kEinzeln, kRabatt})
        lbPosten->SetColumnType(spalte, Listenfeld::Spaltenart::Bearbeitbar);
    // Costings and articles are the two kinds registered here, and lbPosten_DropObject treats
    // whatever is not a costing as an article. A third kind would need its own branch there.
    lbPosten->AcceptRawDataDrop(Ziehtypen::kKalkulation);
    lbPosten->AcceptRawDataDrop(Ziehtypen::kArtikel);
    // Nothing is selected yet: the position's fields and buttons start off.
    lbPosten_Change();
}

bool CoCoGruppeneditor::lbPosten_CellKeyDown(int row, int column, const QString& key) {
    const bool eingabe = key == QChar(Tastatur::kEingabe);
    if (!eingabe && key != QChar(Tastatur::kTab)) return false;
    // The value is stored, and the rows rebuilt, before the next cell opens.
    lbPosten->EditierenBeenden();
    const bool naechsteZeile = row < lbPosten->ListCount() - 1;
    // Tab goes from the name (0) to the quantity (1), skips the unit, which is chosen from a menu,
    // and reaches the price (3). From the price or any later column it goes on to the name in the
    // next row. Enter takes that step from every column. In the last row the edit ends and nothing
    // further opens.
    if (!eingabe && column < kEinzeln)
        lbPosten->SpaeterOeffnen(row, column == kMenge ? kEinzeln : column + 1);
    else if (naechsteZeile)
        lbPosten->SpaeterOeffnen(row + 1, kPosition);
    return true;
}

bool CoCoGruppeneditor::lbPosten_DragRow(int row, Ziehobjekt& drag) {
    const PositionsKlasse* p = Position(row);
    // Only a position that came from a costing can go back into one.
    if (!p || p->DruckHist().isEmpty()) return false;
    // This is the text from which lbPosten_DropObject builds a position. Dropping it on a position
    // list therefore makes a new position with the customer's current discount, and the dragged
    // row stays where it is.
    drag.SetRawData(Ziehtypen::kKalkulation, p->DruckHist());
    drag.DragPicture = Ziehbilder::Kalkulation();
    drag.Griffpunkt = QPoint(drag.DragPicture.width() / 2, drag.DragPicture.height() / 2);
    return true;
}

void CoCoGruppeneditor::lbPosten_DropObject(const Ziehobjekt& obj) {
    PositionsGruppenKlasse* gruppe = GewaehlteGruppe();
    bool kalkuliert = false;
    if (!gruppe) {
        // A new document has no group yet; the user learns where one is made.
        Dialogs::Current().MsgBox(
            QStringLiteral("Erst eine Gruppe wählen! Eine neue Gruppe legen Sie mit dem „+“ "
                           "unter der Gruppenliste an."));
    } else {
        // Ends an open edit while the rows still match the positions. The refill this may cause
        // rebuilds rows but not the groups, so the pointer fetched above stays valid.
        Steuerelement::FokusEntziehen(window());
        if (obj.RawDataAvailable(Ziehtypen::kKalkulation)) {
            try {
                const QString kalkulation = obj.RawData(Ziehtypen::kKalkulation);
                // A costing without a price would enter the document at a
                // guessed one: refused until its machine has what it lacks.
                if (const QString hindernis = PositionsKlasse::Kalkulationshindernis(kalkulation);
                    !hindernis.isEmpty()) {
                    Dialogs::Current().MsgBox(
                        QStringLiteral("Die Kalkulation wird nicht übernommen.\n\n") + hindernis);
                } else {
                    // The position is fully built before push_back runs. If reading the costing
                    // throws, the vector is as it was.
                    gruppe->Positionen.push_back(std::make_shared<PositionsKlasse>(
                        *gruppe, kalkulation, GetGrundrabatt(), gruppe->Statistikgruppe()));
                    kalkuliert = true;
                }
            } catch (const XmlException&) {
                // Dropped text is outside input: refused, and nothing added.
                Dialogs::Current().MsgBox(kUnlesbar);
            }
        } else {
            PositionAusArtikel(
                *gruppe, Merixmodul::SchluesselAusText(obj.RawData(Ziehtypen::kArtikel).trimmed()));
        }
        // Putting a position into the vector does not add it up. The sums have to be made before
        // the refill, which merely shows Gesamtnetto.
        gruppe->Summieren();
    }
    Gruppenlistenfuellung();
    // The costing just dropped is the one the user goes on with; selected
    // after the refills, which start the position list without a selection.
    if (kalkuliert) {
        lbPosten->SetListIndex(lbPosten->ListCount() - 1);
        if (auto* fenster = dynamic_cast<Fenster*>(Meinfenster)) fenster->Show();
    }
    Neuzeichnen();
}

void CoCoGruppeneditor::PositionAusArtikel(PositionsGruppenKlasse& gruppe, quint64 artikelID) {
    // Copies the article's values into a new position and appends it. Adding up and refilling are
    // left to the caller.
    const Artikelklasse artikel(artikelID, nullptr);
    auto p = std::make_shared<PositionsKlasse>(gruppe);
    p->SetArtikel(artikel.ID);
    p->SetBerechnen(true);
    p->SetBeschreibung(artikel.Beschreibung());
    p->SetBezeichnung(artikel.Bezeichnung());
    p->SetAnmerkung(artikel.Bemerkung());
    p->SetEinkaufspreis(artikel.Einkaufspreis());
    p->SetLieferant(artikel.Lieferant());
    p->SetEinheit(artikel.Einheit());
    // The unit price for one piece, in keeping with the quantity of 1 set next.
    p->SetEinzelpreis(artikel.Stueckpreis(1));
    p->SetMenge(1);
    p->SetZeigen(true);
    p->SetRabatt(GetGrundrabatt());
    p->SetStatistikgruppe(gruppe.Statistikgruppe());
    // From here on the price follows the article's quantity prices, until lbPosten_CellLostFocus
    // stores a different one typed by hand.
    p->SetPreisrechner(true);
    gruppe.Positionen.push_back(std::move(p));
}

bool CoCoGruppeneditor::lbPosten_CellTextPaint(Zeichnung& g, int row, int column, int x, int y) {
    Q_UNUSED(x);
    Q_UNUSED(y);
    const auto gleich = [text = lbPosten->Cell(row, column)](const char* wert) {
        return text.compare(QLatin1String(wert), Qt::CaseInsensitive) == 0;
    };
    // Columns 5 and 6 are kZeigen and kBerechnen, 8 is kSteuer. The picture replaces the text on
    // screen only: "ja" or "0" stays in the cell, where a click reads it. For other columns the
    // result is false and no picture is drawn.
    const char* bild = nullptr;
    if (column == 5 || column == 6)
        bild = gleich("ja") ? "12-em-check.bmp" : "12-em-cross.bmp";
    else if (column == 8)
        bild = gleich("0") ? "Ganzvoll.bmp" : gleich("1") ? "Halbvoll.bmp" : "Ganzleer.bmp";
    if (!bild) return false;
    g.DrawPicture(Zellbild(QLatin1String(bild)), 5, 0);
    return true;
}
void CoCoGruppeneditor::efPostenbeschreibung_TextChange() {
    PositionsKlasse* p = GewaehltePosition();
    if (mPositionZeigen || !p) return;
    // The description has no column in the list, so no refill is needed. One would also set this
    // field anew while the user is typing in it.
    p->SetBeschreibung(efPostenbeschreibung->Text());
    CheckChanged();
}

void CoCoGruppeneditor::efPostenbemerkung_TextChange() {
    PositionsKlasse* p = GewaehltePosition();
    if (mPositionZeigen || !p) return;
    p->SetAnmerkung(efPostenbemerkung->Text());
    CheckChanged();
}

void CoCoGruppeneditor::bbNeuerPosten_Action() {
    PositionsGruppenKlasse* gruppe = GewaehlteGruppe();
    if (!gruppe) return;
    // Starts as a charged, visible position with quantity 1 and price 0 and takes its product
    // group from the group. PositionAnhaengen selects the new row, so the user can fill in the
    // rest.
    auto p = std::make_shared<PositionsKlasse>(*gruppe);
    p->SetArtikel(0);
    p->SetBerechnen(true);
    p->SetBeschreibung(QString());
    p->SetBezeichnung(QString());
    p->SetEinheit(0);
    p->SetEinzelpreis(0);
    p->SetMenge(1);
    p->SetZeigen(true);
    p->SetRabatt(GetGrundrabatt());
    p->SetStatistikgruppe(gruppe->Statistikgruppe());
    PositionAnhaengen(*gruppe, std::move(p));
}

void CoCoGruppeneditor::bbPostenDuplizieren_Action() {
    PositionsGruppenKlasse* gruppe = GewaehlteGruppe();
    const PositionsKlasse* quelle = GewaehltePosition();
    if (!gruppe || !quelle) return;
    // The copy goes to the end of the group, not next to its source.
    PositionAnhaengen(*gruppe, std::make_shared<PositionsKlasse>(*gruppe, *quelle));
}

void CoCoGruppeneditor::PositionAnhaengen(PositionsGruppenKlasse& gruppe,
                                          std::shared_ptr<PositionsKlasse> position) {
    // Expects the selected group, since the refill and the selection below work on what the list
    // shows. The order matters: the sums first, then the rows that show them, then the selection,
    // which needs the new row to exist.
    gruppe.Positionen.push_back(std::move(position));
    gruppe.Summieren();
    PositionslisteFuellen();
    lbPosten->SetListIndex(lbPosten->ListCount() - 1);
    CheckChanged();
}

void CoCoGruppeneditor::bbDeletePosten_Action() {
    Steuerelement::FokusEntziehen(window());
    PositionsGruppenKlasse* gruppe = GewaehlteGruppe();
    // Asked for after the focus was taken away, because storing an open cell refills the lists and
    // can change the selection.
    const int s = lbPosten->ListIndex();
    if (!gruppe || !Position(s)) return;
    gruppe->Positionen.erase(gruppe->Positionen.begin() + s);
    // The group lost a position though none of its positions changed:
    // without the mark, closing would drop the deletion without asking.
    gruppe->SetGeaendert(true);
    // The old number would now mean the position that moved up: with three positions and row 1
    // deleted, row 1 is the former third. A second click on the button must not delete that one
    // unasked.
    lbPosten->SetListIndex(-1);
    gruppe->Summieren();
    Gruppenlistenfuellung();
    CheckChanged();
}

void CoCoGruppeneditor::PositionVerschieben(int nach) {
    PositionsGruppenKlasse* gruppe = GewaehlteGruppe();
    const int s = lbPosten->ListIndex();
    // Going up from the first row asks for -1 and ends here. A target beyond the end is drawn back
    // to the last place instead.
    if (!gruppe || !Position(s) || nach < 0) return;
    nach = std::min(nach, int(gruppe->Count()) - 1);
    Verschieben(gruppe->Positionen, size_t(s), size_t(nach));
    // The order is stored with the document (PosNr): a move is an edit.
    gruppe->SetGeaendert(true);
    PositionslisteFuellen();
    CheckChanged();
    // The refill has restored the old row number, where the neighbour stands now. Setting the
    // target lets the selection follow the moved position, so repeated clicks carry the same one
    // further.
    lbPosten->SetListIndex(nach);
}

void CoCoGruppeneditor::bbPosUp_Action() {
    PositionVerschieben(lbPosten->ListIndex() - 1);
}

void CoCoGruppeneditor::bbPosDown_Action() {
    PositionVerschieben(lbPosten->ListIndex() + 1);
}

void CoCoGruppeneditor::PagePanel1_Open() {
    // The stored number is the page itself, as PagePanel1_Close writes it: 0 shows purchase price
    // and supplier, 1 hides them behind the logo.
    PagePanel1->SetValue(
        int(Prefs::PrefGetInteger(QStringLiteral("HideEKundLieferant"), 0, false, true)));
}

void CoCoGruppeneditor::PagePanel1_Close() {
    Prefs::PrefSetInteger(QStringLiteral("HideEKundLieferant"), false, true, PagePanel1->Value());
}

bool CoCoGruppeneditor::StaticText5_MouseDown(int x, int y) {
    Q_UNUSED(x);
    Q_UNUSED(y);
    // The shift key is asked for at the press. StaticText5_MouseUp switches the page without
    // asking again, so it counts on getting just the releases of presses accepted here.
    return Tastatur::ShiftKey();
}

void CoCoGruppeneditor::StaticText5_MouseUp(int x, int y) {
    Q_UNUSED(x);
    Q_UNUSED(y);
    PagePanel1->SetValue(1);
}

bool CoCoGruppeneditor::Canvas1_MouseDown(int x, int y) {
    return StaticText5_MouseDown(x, y);
}

void CoCoGruppeneditor::Canvas1_MouseUp(int x, int y) {
    Q_UNUSED(x);
    Q_UNUSED(y);
    PagePanel1->SetValue(0);
}

void CoCoGruppeneditor::cbLieferant_Open() {
    cbLieferant->SetListIndex(-1);
    cbLieferant->DeleteAllRows();
    // lbPosten_Change searches these rows for a position's supplier, so they have to be loaded
    // before a position is shown. They are read when the control opens.
    cbLieferant->AddRows(Merixmodul::Kundenzeilen());
}

void CoCoGruppeneditor::cbLieferant_Change() {
    PositionsKlasse* p = GewaehltePosition();
    if (mPositionZeigen || !p) return;
    // The position stores the number taken out of the row, which is the form lbPosten_Change
    // compares with later.
    p->SetLieferant(Merixmodul::KundennummerAusZeile(cbLieferant->Text()));
}

// ---------------------------------------------------------------------------
// The group list and the group area

void CoCoGruppeneditor::lbGruppen_Change() {
    const int r = lbGruppen->ListIndex();
    Steuerelement::FokusEntziehen(window());
    const bool gewaehlt = r >= 0;
    // The frame gbPosten is among them: without a selected group the whole position area is off.
    for (Steuerelement* element : std::initializer_list<Steuerelement*>{
             StaticText1, StaticText2, StaticText7, Label1, pmGruppenanzeige, pmWarengruppe,
             efGrpBeschreibung, efGrpAnmerkung, gbPosten, bbGruppeduplizieren, bbDeleteGruppe})
        element->SetEnabled(gewaehlt);
    bbGrpUp->SetEnabled(r > 0);
    bbGrpDown->SetEnabled(gewaehlt && r < lbGruppen->ListCount() - 1);

    // Cleared first, so a format that is not among the rows leaves the popup empty instead of
    // showing the previous group's. The group keeps its value, since pmGruppenanzeige_Change
    // ignores an index below 0.
    pmGruppenanzeige->SetListIndex(-1);
    if (const PositionsGruppenKlasse* gruppe = GewaehlteGruppe()) {
        for (int i = 0; i < pmGruppenanzeige->ListCount(); ++i)
            if (pmGruppenanzeige->List(i).compare(gruppe->Anzeige(), Qt::CaseInsensitive) == 0) {
                pmGruppenanzeige->SetListIndex(i);
                break;
            }
        efGrpBeschreibung->SetText(gruppe->Beschreibung());
        efGrpAnmerkung->SetText(gruppe->Anmerkung());
        // The popup answers a value it does not list with Change; that is
        // no choice of the user's and must not write 0 into the group.
        mWarengruppeSetzen = true;
        pmWarengruppe->SetWert(gruppe->Statistikgruppe());
        mWarengruppeSetzen = false;
    } else {
        // No group is selected at this point, so the change handlers of the two fields find none
        // and the emptied texts are not stored anywhere.
        efGrpBeschreibung->SetText(QString());
        efGrpAnmerkung->SetText(QString());
        pmWarengruppe->SetListIndex(-1);
    }
    PositionslisteFuellen();
}

void CoCoGruppeneditor::lbGruppen_Open() {
    // The two kinds differ in content: kNeueGruppe carries just a name, kGruppe a whole group as
    // XML, as lbGruppen_DragRow writes it.
    lbGruppen->AcceptRawDataDrop(Ziehtypen::kNeueGruppe);
    lbGruppen->AcceptRawDataDrop(Ziehtypen::kGruppe);
    lbGruppen->SetColumnAlignment(1, Qt::AlignRight);
}

void CoCoGruppeneditor::lbGruppen_CellLostFocus(int row, int column) {
    // Column 1 is the calculated sum. The name goes to the row handed in and not to the selected
    // one, because the selection may already have moved on when the cell is left.
    if (column != 0) return;
    // The cell keeps the text as typed until the next filling.
    if (Gruppenliste && row >= 0 && row < Gruppenliste->Count())
        Gruppenliste->Gruppen[size_t(row)]->SetName(lbGruppen->Cell(row, 0));
    CheckChanged();
}
bool CoCoGruppeneditor::lbGruppen_MouseDown(int x, int y) {
    Q_UNUSED(x);
    // The heading row takes no press: it neither selects nor sorts.
    return y < 16;
}
void CoCoGruppeneditor::lbGruppen_DropObject(const Ziehobjekt& obj) {
    if (!Gruppenliste) return;
    std::shared_ptr<PositionsGruppenKlasse> gruppe;
    if (obj.RawDataAvailable(Ziehtypen::kNeueGruppe)) {
        Steuerelement::FokusEntziehen(window());
        gruppe = std::make_shared<PositionsGruppenKlasse>(*Gruppenliste);
        gruppe->SetStatistikgruppe(GetStatistikgruppe());
        gruppe->SetName(obj.RawData(Ziehtypen::kNeueGruppe));
    } else if (obj.RawDataAvailable(Ziehtypen::kGruppe)) {
        try {
            // Parsed before the focus is taken away, so text that is not XML is refused without
            // ending an edit the user has open.
            const XmlDocument dokument(obj.RawData(Ziehtypen::kGruppe));
            Steuerelement::FokusEntziehen(window());
            gruppe =
                std::make_shared<PositionsGruppenKlasse>(*Gruppenliste, dokument.DocumentElement());
        } catch (const XmlException&) {
            // Dropped text is outside input: refused, and nothing added.
            Dialogs::Current().MsgBox(kUnlesbar);
        }
    }
    // Still null when the text was refused or the object is of neither kind; then nothing is
    // added.
    if (gruppe) GruppeAnhaengen(std::move(gruppe));
    Neuzeichnen();
}
void CoCoGruppeneditor::lbGruppen_DoubleClick() {
    // Opens the name, whichever column was hit, since the sum cannot be typed.
    if (lbGruppen->ListIndex() >= 0) lbGruppen->EditCell(lbGruppen->ListIndex(), 0);
}
bool CoCoGruppeneditor::lbGruppen_DragRow(int row, Ziehobjekt& drag) {
    // The selected group is dragged, whichever row the press was on; without
    // one there is nothing to drag.
    Q_UNUSED(row);
    const PositionsGruppenKlasse* gruppe = GewaehlteGruppe();
    if (!gruppe) return false;
    // The group is written out as it stands when the drag begins. A drop builds a new group from
    // this text, so the result is a copy and the dragged group remains.
    drag.SetRawData(Ziehtypen::kGruppe, gruppe->XML().ToString());
    drag.DragPicture = Ziehbilder::Ziehbild(QStringLiteral("edit-group-bild.png"));
    drag.Griffpunkt = QPoint(drag.DragPicture.width() / 2, drag.DragPicture.height() / 2);
    return true;
}
void CoCoGruppeneditor::bbNeueGruppe_Action() {
    // A name being typed is applied before the rows are rebuilt.
    Steuerelement::FokusEntziehen(window());
    if (!Gruppenliste) return;
    auto gruppe = std::make_shared<PositionsGruppenKlasse>(*Gruppenliste);
    // The group starts with the host's product group and without a name from here; GruppeAnhaengen
    // opens the name cell for typing.
    gruppe->SetStatistikgruppe(GetStatistikgruppe());
    GruppeAnhaengen(std::move(gruppe));
}

void CoCoGruppeneditor::bbDeleteGruppe_Action() {
    Steuerelement::FokusEntziehen(window());
    const int r = lbGruppen->ListIndex();
    // Passing this check also means that Gruppenliste is set and r lies within it, which the erase
    // below depends on.
    if (!GewaehlteGruppe()) return;
    Gruppenliste->Gruppen.erase(Gruppenliste->Gruppen.begin() + r);
    // The list's content changed though no group did: without the mark,
    // closing would drop the deletion without asking.
    Gruppenliste->SetGeaendert(true);
    Gruppenliste->Summieren();
    // Cleared before the refill, which would otherwise select the group that moved up into row r.
    // The position list is emptied along with it.
    lbGruppen->SetListIndex(-1);
    CheckChanged();
    Gruppenlistenfuellung();
}

void CoCoGruppeneditor::bbGruppeduplizieren_Action() {
    const PositionsGruppenKlasse* quelle = GewaehlteGruppe();
    if (!quelle) return;
    GruppeAnhaengen(std::make_shared<PositionsGruppenKlasse>(*Gruppenliste, *quelle));
}

void CoCoGruppeneditor::GruppeAnhaengen(std::shared_ptr<PositionsGruppenKlasse> gruppe) {
    // The callers make sure that Gruppenliste is set and the group is not null. Adding up comes
    // before the refill, which shows the new total of the document.
    Gruppenliste->Gruppen.push_back(std::move(gruppe));
    Gruppenliste->Summieren();
    Gruppenlistenfuellung();
    // The group just added is the one the user goes on with: a new position
    // must not land in the group selected before. Selected before its name
    // opens for typing, since a change of selection ends a cell edit.
    const int neu = lbGruppen->ListCount() - 1;
    lbGruppen->SetListIndex(neu);
    lbGruppen->EditCell(neu, 0);
    CheckChanged();
}

void CoCoGruppeneditor::GruppeVerschieben(int nach) {
    const int r = lbGruppen->ListIndex();
    // Moving up from the first row gives -1, moving down from the last gives Count(). Both are
    // refused here, whereas PositionVerschieben draws a target beyond the end back to the last
    // place.
    if (!GewaehlteGruppe() || nach < 0 || nach >= Gruppenliste->Count()) return;
    Verschieben(Gruppenliste->Gruppen, size_t(r), size_t(nach));
    // The order is stored with the document: a move is an edit of the list.
    Gruppenliste->SetGeaendert(true);
    Gruppenlistenfuellung();
    CheckChanged();
    // As with positions, the refill brings back the old row number, so the selection is moved
    // after the group.
    lbGruppen->SetListIndex(nach);
}

void CoCoGruppeneditor::pmGruppenanzeige_Change() {
    // An index below 0 means the popup was cleared, and the flag means it is being refilled.
    // Neither is a choice, and storing it would overwrite the group's format.
    if (mGruppenanzeigenFuellen || pmGruppenanzeige->ListIndex() < 0) return;
    if (PositionsGruppenKlasse* gruppe = GewaehlteGruppe())
        gruppe->SetAnzeige(pmGruppenanzeige->Text());
    CheckChanged();
}

void CoCoGruppeneditor::pmGruppenanzeige_Open() {
    pmGruppenanzeige->SetListIndex(-1);
    // If the formats cannot be read, the popup ends up empty and the group keeps the format it
    // has.
    const QStringList namen = Merixmodul::GruppenformatnamenNachKennung().value_or(QStringList());
    pmGruppenanzeige->DeleteAllRows();
    const PositionsGruppenKlasse* gruppe = GewaehlteGruppe();
    const QString aktuell = gruppe ? gruppe->Anzeige() : QString();
    for (const QString& name : namen) {
        pmGruppenanzeige->AddRow(name);
        // The current format is found again by its name, ignoring case. Its old row number would
        // not do, since formats added or removed shift the rows.
        if (gruppe && name.compare(aktuell, Qt::CaseInsensitive) == 0)
            pmGruppenanzeige->SetListIndex(pmGruppenanzeige->LastIndex());
    }
}

void CoCoGruppeneditor::GruppenanzeigenAuffrischen() {
    // Finding the group's format again is no choice of the user's.
    const bool vorher = std::exchange(mGruppenanzeigenFuellen, true);
    pmGruppenanzeige_Open();
    mGruppenanzeigenFuellen = vorher;
}

void CoCoGruppeneditor::efGrpBeschreibung_TextChange() {
    PositionsGruppenKlasse* gruppe = GewaehlteGruppe();
    if (!gruppe) return;
    gruppe->SetBeschreibung(efGrpBeschreibung->Text());
    CheckChanged();
}

void CoCoGruppeneditor::pmWarengruppe_Change() {
    // Shuts out the two changes lbGruppen_Change causes itself: showing a group's value, marked by
    // the flag, and clearing the popup, which gives an index below 0.
    if (mWarengruppeSetzen || pmWarengruppe->ListIndex() < 0) return;
    PositionsGruppenKlasse* gruppe = GewaehlteGruppe();
    if (!gruppe) return;
    gruppe->SetStatistikgruppe(pmWarengruppe->Wert());
    PositionslisteFuellen();
    CheckChanged();
}

void CoCoGruppeneditor::bbGrpUp_Action() {
    GruppeVerschieben(lbGruppen->ListIndex() - 1);
}

void CoCoGruppeneditor::bbGrpDown_Action() {
    GruppeVerschieben(lbGruppen->ListIndex() + 1);
}

void CoCoGruppeneditor::efGrpAnmerkung_TextChange() {
    PositionsGruppenKlasse* gruppe = GewaehlteGruppe();
    if (!gruppe) return;
    gruppe->SetAnmerkung(efGrpAnmerkung->Text());
    CheckChanged();
}
void CoCoGruppeneditor::bbProzente_Action() {
    if (Gruppenliste) {
        // The dialog is handed the list itself and the selected row, which is -1 when no group is
        // selected.
        auto* dialog = new Rabatteingabedialog(*Gruppenliste, lbGruppen->ListIndex());
        dialog->ShowModal();
    }
    // Names, prices and sums are read afresh after the dialog, whether or not anything was changed
    // in it.
    RefreshLists();
}

}  // namespace merix
