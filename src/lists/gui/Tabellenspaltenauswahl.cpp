/*
 * Lets the user choose, order, align and format the columns of a list. Each row of lbSpalten
 * carries its whole state: the check box says whether the column is shown, the tags of cells 0, 1
 * and 2 hold the column, its format and its width, and the text of cell 2 is the alignment code.
 * Fuellen builds the rows from a stored layout, the handlers change them, and Belegung turns them
 * back into text. Event_Open and Event_Close do this with the configuration of Parent,
 * GetNewColumns with a layout handed in.
 */
#include "lists/gui/Tabellenspaltenauswahl.h"

#include <QFontDatabase>
#include <QHeaderView>

#include "controls/Helpbutton.h"
#include "database/Wertehilfen.h"
#include "lists/Listenzellen.h"
#include "lists/gui/ccSQLMainliste.h"
#include "platform/Date.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Bilder.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Leinwand.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Optionsfeld.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Seitenfeld.h"
#include "platform/gui/Textfeld.h"
#include "platform/gui/Zeichnung.h"

// The pictures live in the program's resources, which a static library does
// not bring in by itself.
static void SpaltenbilderLaden() {
    // Q_INIT_RESOURCE must not be expanded inside a namespace, which is why this helper stands
    // ahead of merix.
    Q_INIT_RESOURCE(Textformatbilder);
    Q_INIT_RESOURCE(Hilfebilder);
}

namespace merix {

namespace {

// Names of types and formats match regardless of case, so a stored "Shortdatetime" finds the entry
// "ShortDateTime".
bool Gleich(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The names in these lists are what a row stores as its format; their order is the order of the
// popup rows.
const QStringList kDatumsformate = {QStringLiteral("ShortDate"), QStringLiteral("AbbreviatedDate"),
                                    QStringLiteral("LongDate"), QStringLiteral("SQLDate")};
const QStringList kZeitformate = {QStringLiteral("LongTime"), QStringLiteral("ShortTime"),
                                  QStringLiteral("OwnShort")};
const QStringList kDatetimeformate =
    kDatumsformate + QStringList{QStringLiteral("LongTime"), QStringLiteral("ShortTime"),
                                 QStringLiteral("ShortDateTime"), QStringLiteral("SQLDateTime")};
// The position is the index of the radio button: rbBoolean_Action reads this list by index, and
// lbSpalten_Change maps "OK" to 1 and "Pict" to 2. Buttons, list and mapping have to change
// together.
const QStringList kBooleanformate = {QStringLiteral("JaNein"), QStringLiteral("OK"),
                                     QStringLiteral("Pict")};

// The page of the format editor by column type; 0 for a type without one.
int SeiteVon(const QString& typ) {
    // The numbers are the pages on which the constructor places the fields, so both must agree.
    // Double and Currency share page 2 and with it one pattern field.
    static const struct {
        const char* Typ;
        int Seite;
    } kSeiten[] = {{"Integer", 1}, {"Double", 2},   {"Currency", 2}, {"Date", 3},
                   {"Time", 4},    {"Datetime", 5}, {"Boolean", 6}};
    for (const auto& s : kSeiten)
        if (Gleich(typ, QLatin1String(s.Typ))) return s.Seite;
    return 0;
}

QStringList Tooltip(const QString& art, bool dezimalstelle) {
    QStringList zeilen{
        QStringLiteral("Hier können Sie ein Format für die %1 angeben. Dabei können folgende "
                       "Zeichen verwendet werden:")
            .arg(art),
        QStringLiteral("# steht für eine Ziffer, falls vorhanden"),
        QStringLiteral("0 steht für eine Ziffer oder 0 wenn keine vorhanden"),
        QStringLiteral(",  steht für eine Tausendertrennung")};
    // Left out for whole numbers, whose pattern is described without a decimal point.
    if (dezimalstelle) zeilen << QStringLiteral(".  steht für die Dezimalstelle");
    zeilen << QStringLiteral("(  steht für eine öffnende Klammer")
           << QStringLiteral(")  steht für eine schließende Klammer")
           << QStringLiteral("+ zeigt vor der Zahl + oder - für positive bzw. negative Zahlen an")
           << QStringLiteral("-  zeigt nur vor negativen Zahlen ein Minus an")
           << QStringLiteral("\\Zeichen zeigt das Zeichen als Text an")
           << QStringLiteral(
                  "Das Format kann aus bis zu drei durch Semikolon voneinander getrennten "
                  "Formaten bestehen, davon dient das erste zur Anzeige von positiven Zahlen, "
                  "das zweite für Negative und das dritte für die Null.");
    return zeilen;
}

template <typename T>
T* AufSeite(Seitenfeld* panel, int seite, int links, int oben, int breite, int hoehe) {
    // The page becomes the parent, so the element shows and hides with it. The positions passed in
    // match the panel's span in the window: an element at 228 with height 20 ends at 248, within
    // the panel's 218 to 255.
    T* element = new T(panel->Seite(seite));
    element->Platzieren(links, oben, breite, hoehe);
    return element;
}

Beschriftung* Formatbeschriftung(Seitenfeld* panel, int seite, const char* name) {
    auto* text = AufSeite<Beschriftung>(panel, seite, 20, 228, 60, 20);
    text->SetName(QLatin1String(name));
    text->SetText(QStringLiteral("Format:"));
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return text;
}

Textfeld* Zahlenformatfeld(Seitenfeld* panel, int seite, const char* name,
                           const QStringList& tooltip) {
    auto* feld = AufSeite<Textfeld>(panel, seite, 92, 228, 388, 20);
    feld->SetName(QLatin1String(name));
    feld->setToolTip(tooltip.join(QStringLiteral("\r\n")));
    return feld;
}

Popupmenue* Formatpopup(Seitenfeld* panel, int seite, const char* name) {
    auto* popup = AufSeite<Popupmenue>(panel, seite, 92, 228, 388, 20);
    popup->SetName(QLatin1String(name));
    return popup;
}

Leinwand* Bildleinwand(Seitenfeld* panel, int links, const char* name, QPixmap (*bild)()) {
    auto* leinwand = AufSeite<Leinwand>(panel, 6, links, 232, 18, 18);
    leinwand->SetName(QLatin1String(name));
    leinwand->setFocusPolicy(Qt::NoFocus);
    // The function is kept, not its picture: it is called at each painting, so building the window
    // does not need the picture yet.
    leinwand->Paint = [bild](Zeichnung& g) { g.DrawPicture(bild().toImage(), 0, 0); };
    return leinwand;
}

}  // namespace

// Builds the controls, fills the format popups and sets the handlers last, so that preparing the
// controls, such as the first choice in rbBoolean, cannot reach a handler while there are no rows.
// The rows themselves come later, from Event_Open or GetNewColumns.
Tabellenspaltenauswahl::Tabellenspaltenauswahl(ccSQLMainliste* liste)
    : Fenster(Rahmenart::Modal, QStringLiteral("Anzeigespalten für Listen bearbeiten")),
      Parent(liste) {
    SpaltenbilderLaden();
    // No buttons in the title bar: "Fertig" is the only way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(500, 300);
    setMinimumSize(500, 300);
    SetGroessenaenderbar(false);

    lbSpalten = new Listenfeld(this);
    lbSpalten->SetName(QStringLiteral("lbSpalten"));
    lbSpalten->Platzieren(20, 14, 460, 202);
    lbSpalten->SetHasHeading(false);
    lbSpalten->SetColumnCount(3);
    lbSpalten->SetColumnWidths(QStringLiteral("10%,,10%"));
    lbSpalten->SetColumnType(0, Listenfeld::Spaltenart::Kontrollkaestchen);
    lbSpalten->SetGridLines(Listenfeld::Gitter::Beide);
    // The order of the rows is the order of the columns: Belegung reads them from top to bottom,
    // so dragging a row moves its column.
    lbSpalten->SetEnableDragReorder(true);
    lbSpalten->header()->setSectionResizeMode(QHeaderView::Fixed);
    lbSpalten->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbSpalten->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    PushButton1 = new Druckknopf(this);
    PushButton1->SetName(QStringLiteral("PushButton1"));
    PushButton1->Platzieren(380, 260, 100, 20);
    PushButton1->SetCaption(QStringLiteral("Fertig"));
    PushButton1->SetDefault(true);

    ppFormate = new Seitenfeld(this);
    ppFormate->SetName(QStringLiteral("ppFormate"));
    ppFormate->Platzieren(14, 218, 472, 37);
    // Page 0 stays empty for rows without a format editor; pages 1 to 6 are those SeiteVon
    // returns.
    ppFormate->SetPanelCount(7);
    ppFormate->SetValue(0);

    StaticText8 = Formatbeschriftung(ppFormate, 2, "StaticText8");
    efDoubleformat = Zahlenformatfeld(ppFormate, 2, "efDoubleformat",
                                      Tooltip(QStringLiteral("Dezimalzahl"), true));
    StaticText9 = Formatbeschriftung(ppFormate, 3, "StaticText9");
    pmDatumsformat = Formatpopup(ppFormate, 3, "pmDatumsformat");
    pmDatetimeformat = Formatpopup(ppFormate, 5, "pmDatetimeformat");
    StaticText10 = Formatbeschriftung(ppFormate, 5, "StaticText10");
    pmZeitformat = Formatpopup(ppFormate, 4, "pmZeitformat");
    StaticText11 = Formatbeschriftung(ppFormate, 4, "StaticText11");
    StaticText12 = Formatbeschriftung(ppFormate, 1, "StaticText12");
    efIntegerformat = Zahlenformatfeld(ppFormate, 1, "efIntegerformat",
                                       Tooltip(QStringLiteral("Ganzzahl"), false));

    // The index ties a button to its entry in kBooleanformate, whatever its place in the window or
    // the order of creation.
    const auto radio = [this](int index, int links, const QString& caption) {
        auto* rb =
            rbBoolean.Hinzufuegen(index, AufSeite<Optionsfeld>(ppFormate, 6, links, 228, 100, 20));
        rb->SetCaption(caption);
    };
    radio(0, 20, QStringLiteral("Ja / Nein"));
    rbBoolean(0)->SetValue(true);
    radio(1, 132, QStringLiteral("OK / \" \""));
    Canvas1 = Bildleinwand(ppFormate, 270, "Canvas1", &ccSQLMainliste::CheckBild);
    Canvas2 = Bildleinwand(ppFormate, 300, "Canvas2", &ccSQLMainliste::KreuzBild);
    StaticText1 = AufSeite<Beschriftung>(ppFormate, 6, 288, 228, 10, 20);
    StaticText1->SetName(QStringLiteral("StaticText1"));
    StaticText1->SetText(QStringLiteral("/"));
    // Without a caption: the two pictures to its right stand for it.
    radio(2, 244, QString());

    HilfeButton = new Helpbutton(this);
    HilfeButton->SetName(QStringLiteral("HilfeButton"));
    HilfeButton->Platzieren(20, 258, 70, 22);
    HilfeButton->SetCaption(QStringLiteral("Hilfe"));
    HilfeButton->SetIcon(QStringLiteral("16-message-info.png"));
    HilfeButton->setFont(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont));

    // The samples show the moment the window was opened, for as long as it
    // stays open.
    Datumspopup_Open(pmDatumsformat, QStringLiteral("Date"), kDatumsformate);
    Datumspopup_Open(pmZeitformat, QStringLiteral("Time"), kZeitformate);
    Datumspopup_Open(pmDatetimeformat, QStringLiteral("Datetime"), kDatetimeformate);

    lbSpalten->CellTextPaint = [this](Zeichnung& g, int zeile, int spalte, int, int) {
        return lbSpalten_CellTextPaint(g, zeile, spalte);
    };
    lbSpalten->CellClick = [this](int zeile, int spalte, int, int) {
        return lbSpalten_CellClick(zeile, spalte);
    };
    lbSpalten->Change = [this] { lbSpalten_Change(); };
    lbSpalten->MouseDown = [this](int, int) { return lbSpalten_MouseDown(); };
    PushButton1->Action = [this] { Schliessen(); };
    for (Popupmenue* popup : {pmDatumsformat, pmZeitformat, pmDatetimeformat})
        popup->Change = [this, popup] { Datumspopup_Change(popup); };
    // A decimal pattern is stored with each change of the text, a whole-number pattern only when
    // its field loses the focus. The latter depends on the focus being taken away before the
    // selection changes or the window closes.
    efDoubleformat->TextChange = [this] { efDoubleformat_TextChange(); };
    efIntegerformat->LostFocus = [this] { efIntegerformat_LostFocus(); };
    // A press, also on the button already chosen, and never a choice made
    // by code: showing a row must not change its format.
    rbBoolean.Binden([this](Optionsfeld& rb) {
        connect(&rb, &QAbstractButton::clicked, this,
                [this, index = rb.Index()] { rbBoolean_Action(index); });
    });
}

void Tabellenspaltenauswahl::Event_Open() {
    Fenstergeometrie(this);
    // Without a list there is no layout to edit, so the window closes during its opening.
    // GetNewColumns notices this through IstGeschlossen.
    if (!Parent) {
        Schliessen();
        return;
    }
    Fuellen(Parent->Konfiguration.Felderdict, Parent->Konfiguration.SB);
}

void Tabellenspaltenauswahl::Event_Close() {
    // A pattern still being typed belongs to its row before the rows are read.
    Steuerelement::FokusEntziehen(this);
    if (!Parent) return;
    // Closing is what applies the choice; no way out discards it. The layout has to be in SB
    // before Basiseinstellungen is called, or the list would still be set up with the old one.
    Parent->Konfiguration.SB = Belegung();
    Parent->Basiseinstellungen();
}

// Puts the stored columns first, checked and in their stored order, then the remaining fields,
// unchecked and in dictionary order. With fields A, B and C and a stored layout of B, X, A the
// rows are B, A, C: X is dropped because the dictionary does not know it, and C can be switched on
// by the user.
void Tabellenspaltenauswahl::Fuellen(const Dictionary<Listenspaltenklasse>& felder,
                                     const QString& belegung) {
    lbSpalten->DeleteAllRows();
    Dictionary<bool> gesehen;
    for (const Spaltenbelegung::Eintrag& eintrag : Spaltenbelegung::Lesen(belegung)) {
        const Listenspaltenklasse* spalte = felder.Find(eintrag.Feldname);
        if (!spalte) continue;
        Zeilehinzufuegen(*spalte, true, eintrag);
        gesehen.SetValue(eintrag.Feldname, true);
    }
    // A field not in the layout starts with width "1*", no format and alignment "1", which is
    // drawn as left.
    for (qsizetype i = 0; i < felder.Count(); ++i)
        if (!gesehen.HasKey(felder.Key(i)))
            Zeilehinzufuegen(felder.Value(i), false,
                             {felder.Key(i), QStringLiteral("1*"), QString(), QStringLiteral("1")});
}

void Tabellenspaltenauswahl::Zeilehinzufuegen(const Listenspaltenklasse& spalte, bool gezeigt,
                                              const Spaltenbelegung::Eintrag& eintrag) {
    lbSpalten->AddRow(QStringList{QString(), spalte.FeldTitel, eintrag.Ausrichtung});
    const int zeile = lbSpalten->LastIndex();
    // The tag holds a copy of the whole column description, so its field name and type can be read
    // later without the dictionary, and also after the row has been dragged elsewhere.
    lbSpalten->SetCellTag(zeile, 0, QVariant::fromValue(spalte));
    lbSpalten->SetCellCheck(zeile, 0, gezeigt);
    lbSpalten->SetCellTag(zeile, 1, eintrag.Format);
    lbSpalten->SetCellTag(zeile, 2, eintrag.Breite);
}

// Writes only the checked rows. The format, width and alignment of an unchecked row are therefore
// not kept: the next Fuellen gives that column the defaults again.
QString Tabellenspaltenauswahl::Belegung() const {
    QList<Spaltenbelegung::Eintrag> eintraege;
    for (int zeile = 0; zeile < lbSpalten->ListCount(); ++zeile) {
        if (!lbSpalten->CellCheck(zeile, 0)) continue;
        // The order of the values is field name, width, format, alignment, while the tags run the
        // other way: width is in cell 2, format in cell 1.
        eintraege.append({lbSpalten->CellTag(zeile, 0).value<Listenspaltenklasse>().Feldname,
                          lbSpalten->CellTag(zeile, 2).toString(),
                          lbSpalten->CellTag(zeile, 1).toString(), lbSpalten->Cell(zeile, 2)});
    }
    return Spaltenbelegung::Schreiben(eintraege);
}

QString Tabellenspaltenauswahl::GetNewColumns(const Dictionary<Listenspaltenklasse>& felder,
                                              const QString& belegung) {
    // Opened first, so that the opening's own load does not replace these rows.
    Oeffnen();
    Fuellen(felder, belegung);
    // Read before the window is shown, so there is a result even when opening has already closed
    // it; that is then the layout passed in, without fields the dictionary lacks.
    QString ergebnis = Belegung();
    if (IstGeschlossen()) return ergebnis;
    // Reads the rows at the moment of closing. The lambda writes to a local variable by reference,
    // which holds only because ShowModal keeps this method running until the window has closed.
    connect(this, &Fenster::Schliesst, this, [this, &ergebnis] { ergebnis = Belegung(); });
    ShowModal();
    return ergebnis;
}

// Empty both without a selected row and for a row without a format; the handlers therefore check
// the selection themselves.
QString Tabellenspaltenauswahl::Format() const {
    const int zeile = lbSpalten->ListIndex();
    return zeile < 0 ? QString() : lbSpalten->CellTag(zeile, 1).toString();
}

void Tabellenspaltenauswahl::Formatsetzen(const QString& format) {
    const int zeile = lbSpalten->ListIndex();
    if (zeile >= 0) lbSpalten->SetCellTag(zeile, 1, format);
}

bool Tabellenspaltenauswahl::lbSpalten_CellTextPaint(Zeichnung& g, int zeile, int spalte) {
    // False leaves the other columns to the list box, which draws their text itself.
    if (spalte != 2) return false;
    // Loaded once, at the first painting of this column; the constructor has made the resources
    // available by then.
    static const QImage kLinks = Bilder::Bild(QStringLiteral("text_align_left.bmp")).toImage();
    static const QImage kMitte = Bilder::Bild(QStringLiteral("text_align_center.bmp")).toImage();
    static const QImage kRechts = Bilder::Bild(QStringLiteral("text_align_right.bmp")).toImage();
    switch (Merixmodul::GanzzahlAusText(lbSpalten->Cell(zeile, 2))) {
        // Codes 0 and 1 both mean left, 2 is centred and 3 right. Any other code leaves the cell
        // without a picture.
        case 0:
        case 1:
            g.DrawPicture(kLinks, 5, 0);
            break;
        case 2:
            g.DrawPicture(kMitte, 5, 0);
            break;
        case 3:
            g.DrawPicture(kRechts, 5, 0);
            break;
        default:
            break;
    }
    // The code itself is never shown.
    return true;
}

bool Tabellenspaltenauswahl::lbSpalten_CellClick(int zeile, int spalte) {
    if (spalte != 2) return false;
    const qint64 code = Merixmodul::GanzzahlAusText(lbSpalten->Cell(zeile, 2));
    // Steps through the alignments in a circle: 1 becomes 2, 2 becomes 3, and 3 or more returns to
    // 1. A 0 becomes 1.
    lbSpalten->SetCell(zeile, 2, QString::number(code >= 3 ? 1 : code + 1));
    // Claimed: the click neither selects the row nor reaches the check box.
    return true;
}

// Shows the format of the selected row in the editor for its type. Filling an editor may call its
// handler, but the handlers compare with the row's format first, so merely selecting a row does
// not rewrite it.
void Tabellenspaltenauswahl::lbSpalten_Change() {
    const int zeile = lbSpalten->ListIndex();
    const QVariant spalte = zeile < 0 ? QVariant() : lbSpalten->CellTag(zeile, 0);
    // With no row selected, or a tag that holds no column, the empty page is shown and the editors
    // are left alone.
    if (spalte.metaType() != QMetaType::fromType<Listenspaltenklasse>()) {
        ppFormate->SetValue(0);
        return;
    }
    const int seite = SeiteVon(spalte.value<Listenspaltenklasse>().FeldTyp);
    ppFormate->SetValue(seite);
    const QString format = Format();
    const auto waehlen = [&format](Popupmenue* popup) {
        // Of several equal entries the last is chosen.
        int wahl = -1;
        for (int i = 0; i < popup->ListCount(); ++i)
            if (Gleich(popup->RowTag(i).toString(), format)) wahl = i;
        // Datumspopup_Change ignores -1 as well as the format the row already has. A format not in
        // the popup leaves wahl at -1, so no entry is chosen and the row keeps its value.
        popup->SetListIndex(-1);
        popup->SetListIndex(wahl);
    };
    switch (seite) {
        case 1:
            efIntegerformat->SetText(format);
            break;
        case 2:
            efDoubleformat->SetText(format);
            break;
        case 3:
            waehlen(pmDatumsformat);
            break;
        case 4:
            waehlen(pmZeitformat);
            break;
        case 5:
            waehlen(pmDatetimeformat);
            break;
        case 6:
            // An empty or unknown format shows as "Ja / Nein". The row itself keeps what it has
            // until a button is clicked.
            rbBoolean(Gleich(format, QStringLiteral("OK"))     ? 1
                      : Gleich(format, QStringLiteral("Pict")) ? 2
                                                               : 0)
                ->SetValue(true);
            break;
        default:
            break;
    }
}

bool Tabellenspaltenauswahl::lbSpalten_MouseDown() {
    // A pattern being typed lands in the row it belongs to before the press
    // can select another.
    Steuerelement::FokusEntziehen(this);
    // Not claimed, so the list box goes on to handle the press, including the selection.
    return false;
}

void Tabellenspaltenauswahl::Datumspopup_Open(Popupmenue* popup, const QString& typ,
                                              const QStringList& formate) {
    // Taken once, so that all samples in a popup show the same moment. The visible text is only a
    // sample; the name in the row tag is what gets stored.
    const Date jetzt = Date::Now();
    popup->DeleteAllRows();
    for (const QString& format : formate)
        popup->AddRow(Listenzellen::Datumstext(jetzt, typ, format), format);
}

void Tabellenspaltenauswahl::Datumspopup_Change(Popupmenue* popup) {
    const int wahl = popup->ListIndex();
    // The popup can change without a choice, as when lbSpalten_Change resets it, or without a row
    // to store the format in.
    if (wahl < 0 || lbSpalten->ListIndex() < 0) return;
    const QString format = popup->RowTag(wahl).toString();
    // Choosing the entry a row shows keeps the row's spelling ("Shortdatetime").
    if (Gleich(format, Format())) return;
    Formatsetzen(format);
}

void Tabellenspaltenauswahl::efDoubleformat_TextChange() {
    // The comparison also stops the echo when lbSpalten_Change puts the row's own pattern into the
    // field.
    if (lbSpalten->ListIndex() < 0 || Gleich(efDoubleformat->Text(), Format())) return;
    Formatsetzen(efDoubleformat->Text());
}

// Writes to the row selected at this moment. That is the row the pattern was typed for only
// because lbSpalten_MouseDown and Event_Close take the focus away before the selection moves or
// the rows are read.
void Tabellenspaltenauswahl::efIntegerformat_LostFocus() {
    if (lbSpalten->ListIndex() < 0 || Gleich(efIntegerformat->Text(), Format())) return;
    Formatsetzen(efIntegerformat->Text());
}

void Tabellenspaltenauswahl::rbBoolean_Action(int index) {
    if (lbSpalten->ListIndex() < 0) return;
    // QList::value returns an empty string for an index outside the list instead of failing.
    Formatsetzen(kBooleanformate.value(index));
}

}  // namespace merix
