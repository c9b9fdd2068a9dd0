/*
 * Shows the paper catalogue as a table whose edits go to the database cell by cell, with no
 * separate save step. Activation and "Ordnen" refill it from the stored papers, and each row
 * carries its paper's ID as the tag of the first column, through which the handlers find the
 * record. Aktformat remembers the paper last worked on, so that a refill can select it again
 * wherever its row has moved. A failed write also ends in a refill, which puts the stored values
 * back on screen.
 */
#include "masterdata_editors/PapierEditor.h"

#include <QLineEdit>
#include <QRegularExpression>

#include "controls/Tabellenlistbox.h"
#include "database/Anwendungswerte.h"
#include "database/Loeschen.h"
#include "database/Stammdatenlisten.h"
#include "database/Stammdatenpflege.h"
#include "database/Wertehilfen.h"
#include "platform/Datenbank.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Anfangsgroesse.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Bilder.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Steuerelement.h"
#include "platform/gui/Zeichnung.h"
#include "records/Formatverzeichnis.h"
#include "records/Papierklasse.h"

// Stands outside the namespace because Q_INIT_RESOURCE declares an external function and cannot be
// used inside one.
static void ListenbilderLaden() {
    Q_INIT_RESOURCE(Listenbilder);
}

namespace merix {

namespace {

// The order is repeated in the column widths, the headings, the texts of AddRow() and the number
// lists of the constructor; moving a column means changing all of them.
enum Spalte {
    kBezeichnung = 0,
    kGrammatur = 1,
    kFormat = 2,
    kBreite = 3,
    kHoehe = 4,
    kBlatt = 5,
    kPreis = 6,
    kVoll = 7,
    kGruppe = 8,
};

// One decimal and the unit, for display. The same cells are read back with CDbl(), so what is
// taken from a formatted cell has one decimal at most.
const QString kMassformat = QStringLiteral("###,###,##0.0\\ \\m\\m");

}  // namespace

PapierEditor::PapierEditor() : Fenster(Rahmenart::Dokument, QStringLiteral("Papierkatalog")) {
    ListenbilderLaden();
    Anfangsgroesse(*this, QSize(600, 400));
    setMinimumSize(600, 400);
    setMaximumSize(32000, 32000);
    SetMaximierbar(false);

    lbPapiere = new Tabellenlistbox(this);
    lbPapiere->SetName(QStringLiteral("lbPapiere"));
    lbPapiere->Platzieren(20, 14, 560, 334);
    lbPapiere->SetAnker(true, true, true, true);
    lbPapiere->SetColumnCount(9);
    lbPapiere->SetColumnWidths(QStringLiteral("4*,2*,2*,2*,2*,2*,3*,1.5*,4*"));
    lbPapiere->SetHasHeading(true);
    int spalte = 0;
    for (const char* titel :
         {"Bezeichnung", "g/m²", "Format", "Breite", "Höhe", "Blatt", "Preis", "Voll?", "Gruppe"})
        lbPapiere->SetHeading(spalte++, QString::fromUtf8(titel));
    lbPapiere->SetDefaultRowHeight(20);
    lbPapiere->SetGridLinesHorizontal(PrintableListbox::kFein);
    lbPapiere->SetGridLinesVertical(PrintableListbox::kFein);
    lbPapiere->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbPapiere->SetEnableDrag(false);
    lbPapiere->LastTableCol = kGruppe;
    // These are kFormat, kBlatt, kVoll and kGruppe, written as text, so a change of the enum does
    // not reach them. Pack size and group are still opened for typing, by explicit EditCell()
    // calls.
    lbPapiere->NotEditableCols = QStringLiteral("2,5,7,8");
    // Typing moves through every column: the cell handlers open the pack size
    // and the group and move on past the format and the full-pack flag.
    lbPapiere->TabInAlleSpalten = true;
    lbPapiere->MinRows = 0;
    lbPapiere->SetLeseLinien(false);

    const auto knopf = [this](const QString& name, int left, const char* bild, bool an) {
        auto* b = new Bevelknopf(this);
        b->SetName(name);
        b->Platzieren(left, 360, 20, 20);
        b->SetAnker(true, false, false, true);
        b->SetIcon(QString::fromLatin1(bild));
        // A click on the button leaves the focus in the cell being edited, which is why the add,
        // delete and copy actions end an open edit themselves.
        b->setFocusPolicy(Qt::NoFocus);
        b->SetEnabled(an);
        return b;
    };
    bbAddPaper = knopf(QStringLiteral("bbAddPaper"), 20, "Plus.bmp", true);
    // Delete and copy need a selected row; lbPapiere_Change() enables them.
    bbDelPaper = knopf(QStringLiteral("bbDelPaper"), 40, "Minus.bmp", false);
    bbDupPaper = knopf(QStringLiteral("bbDupPaper"), 60, "Doppelplus.bmp", false);
    pbOrdnen = new Druckknopf(this);
    pbOrdnen->SetName(QStringLiteral("pbOrdnen"));
    pbOrdnen->Platzieren(500, 360, 80, 20);
    pbOrdnen->SetAnker(false, false, true, true);
    pbOrdnen->SetCaption(QStringLiteral("Ordnen"));
    Steuerelement::Tabreihenfolge({lbPapiere, bbAddPaper, bbDelPaper, pbOrdnen, bbDupPaper});

    lbPapiere->Open = [this] { lbPapiere_Open(); };
    lbPapiere->CellGotFocus = [this](int zeile, int spalte) {
        lbPapiere_CellGotFocus(zeile, spalte);
    };
    lbPapiere->CellLostFocus = [this](int zeile, int spalte) {
        lbPapiere_CellLostFocus(zeile, spalte);
    };
    lbPapiere->CellTextPaint = [this](Zeichnung& g, int zeile, int spalte, int, int) {
        return lbPapiere_CellTextPaint(g, zeile, spalte);
    };
    // The full-pack flag prints as the tick or cross it shows, not as its 1/0.
    lbPapiere->Druckzelle = [](int, int spalte, QString& text) {
        // Uses the same rule as the painting on screen: "0" is the cross, any other text the tick.
        if (spalte != kVoll) return false;
        text = PrintableListbox::Hakenzeichen(text != QLatin1String("0"));
        return true;
    };
    lbPapiere->CellClick = [this](int zeile, int spalte, int x, int) {
        return lbPapiere_CellClick(zeile, spalte, x);
    };
    lbPapiere->Change = [this] { lbPapiere_Change(); };
    bbAddPaper->Action = [this] { bbAddPaper_Action(); };
    bbDelPaper->Action = [this] { bbDelPaper_Action(); };
    bbDupPaper->Action = [this] { bbDupPaper_Action(); };
    // Sorting is just a refill: the rows come in the order in which Papierliste() delivers them.
    pbOrdnen->Action = [this] { PapierlisteFuellen(); };
    // The shared menu bar has no print item of its own: the list's PDF item
    // prints, as in the list windows.
    MenuHandler(QStringLiteral("ExportierenPDFExport"),
                [this] { return ExportierenPDFExport_Action(); });
    MenuHandler(QStringLiteral("ExportierenListeninhaltealsTabText"),
                [this] { return ExportierenListeninhaltealsTabText_Action(); });
}

void PapierEditor::Event_Open() {
    Fenstergeometrie(this);
}

void PapierEditor::Event_Activate() {
    PapierlisteFuellen();
}

// Guards the fields that are read with Val(). "80", " 80.5 ", ".5" and "1e3" pass; "80 g", "80,5"
// and an empty text do not.
bool PapierEditor::IstSchlichteZahl(const QString& text) {
    static const QRegularExpression zahl(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    return zahl.match(text).hasMatch();
}

// Gives 0 when the tag holds no number.
qint64 PapierEditor::Schluessel(int zeile) const {
    return lbPapiere->CellTag(zeile, kBezeichnung).toLongLong();
}

void PapierEditor::lbPapiere_Open() {
    for (int s : {kGrammatur, kBreite, kHoehe, kBlatt, kPreis})
        lbPapiere->SetColumnAlignment(s, PrintableListbox::kRechtsbuendig);
    for (int s : {kFormat, kVoll}) lbPapiere->SetColumnAlignment(s, PrintableListbox::kZentriert);
    // The tick and the text of this column are separate values: the tick says sheet or roll, the
    // text is the pack size.
    lbPapiere->SetColumnType(kBlatt, Listenmodell::Spaltenart::Kontrollkaestchen);
}

// Rebuilds all rows, so a row number taken before the call may mean another paper afterwards, or
// none. Callers that go on working with a paper have to find it again by its ID.
void PapierEditor::PapierlisteFuellen() {
    lbPapiere->SetListIndex(-1);
    lbPapiere->DeleteAllRows();
    const auto papiere = Merixmodul::Papierliste();
    if (!papiere) return;
    const QString waehrung = Merixmodul::Waehrungsformat();
    for (const Merixmodul::Papiereintrag& papier : *papiere) {
        lbPapiere->AddRow(
            QStringList{papier.Name, papier.Grammatur,
                        Merixmodul::Formatbeschreibung(papier.Breite, papier.Hoehe),
                        Format(papier.Breite, kMassformat), Format(papier.Hoehe, kMassformat),
                        papier.Menge, Format(papier.Preis, waehrung),
                        // Files hold the flag as 1/0 and as 'true'/'false'.
                        QString::number(Merixmodul::BoolAlsZahl(papier.Vollpack)), papier.Gruppe});
        const int zeile = lbPapiere->LastIndex();
        lbPapiere->SetCellTag(zeile, kBezeichnung, papier.ID);
        // The record knows rolls, the column shows sheets, hence the negation.
        lbPapiere->SetCellCheck(zeile, kBlatt, !papier.Rolle);
        // Selects by ID because the position may have changed. With Aktformat at 0 or at a paper
        // that no longer exists, nothing is selected.
        if (papier.ID == Aktformat) lbPapiere->SetListIndex(zeile);
    }
}

// Notes the paper and the cell, then either passes the focus on or prepares the input. Format
// leads on to the width, the full-pack flag to the group and a roll's pack size to the price;
// these paths return before any text is selected.
void PapierEditor::lbPapiere_CellGotFocus(int zeile, int spalte) {
    Aktformat = Schluessel(zeile);
    AktSpalte = spalte;
    aktzeile = zeile;
    // Null when the active cell is no line edit, so each use below checks it.
    auto* feld = qobject_cast<QLineEdit*>(lbPapiere->ActiveCell());
    switch (spalte) {
        case kFormat:
            lbPapiere->SpaeterOeffnen(zeile, kBreite);
            return;
        case kVoll:
            lbPapiere->SpaeterOeffnen(zeile, kGruppe);
            return;
        case kBlatt:
            // A roll has no pack size to type.
            if (!lbPapiere->CellCheck(zeile, kBlatt)) {
                lbPapiere->SpaeterOeffnen(zeile, kPreis);
                return;
            }
            break;
        case kBreite:
        case kHoehe:
        case kPreis:
            // Turns the display text into a bare number for typing: "210.0 mm" becomes 210,
            // without unit or padding.
            if (feld) feld->setText(StrRegional(CDbl(feld->text())));
            break;
        default:
            break;
    }
    // Comes after setText(), which clears a selection; the first key typed then replaces the whole
    // value.
    if (feld) feld->selectAll();
}

bool PapierEditor::Schreiben(Merixmodul::Papierfeld feld, const QVariant& wert, qint64 papier) {
    return Geschrieben(Merixmodul::PapierfeldSetzen(papier, feld, wert));
}

// Shared end of the write paths. After false the table has been refilled, so the caller's row
// number can no longer be relied on.
bool PapierEditor::Geschrieben(bool geschrieben) {
    if (!geschrieben) PapierlisteFuellen();
    return geschrieben;
}

// Derives the description from the two measure cells, not from the database, so both must be up to
// date before the call.
void PapierEditor::FormatZeigen(int zeile) {
    lbPapiere->SetCell(zeile, kFormat,
                       Merixmodul::Formatbeschreibung(CDbl(lbPapiere->Cell(zeile, kBreite)),
                                                      CDbl(lbPapiere->Cell(zeile, kHoehe))));
}

// Stores the cell just left, under the ID of its own row, whatever Aktformat held before. Columns
// without a case, such as the format, write nothing.
void PapierEditor::lbPapiere_CellLostFocus(int zeile, int spalte) {
    Aktformat = Schluessel(zeile);
    const QString text = lbPapiere->Cell(zeile, spalte);
    switch (spalte) {
        case kBezeichnung:
            Schreiben(Merixmodul::Papierfeld::Name, text, Aktformat);
            break;
        case kGruppe:
            Schreiben(Merixmodul::Papierfeld::Gruppe, text, Aktformat);
            break;
        case kGrammatur:
        case kBlatt:
            // A count with a unit or a decimal comma is no count: it stays
            // unstored until the next fill shows the stored one again.
            if (IstSchlichteZahl(text))
                Schreiben(spalte == kGrammatur ? Merixmodul::Papierfeld::Grammatur
                                               : Merixmodul::Papierfeld::Menge,
                          Val(text), Aktformat);
            break;
        case kBreite:
        case kHoehe: {
            const double wert = CDbl(text);
            // The cell is updated before FormatZeigen() reads it, and the write comes last because
            // a failed one replaces the rows. Typing 297 as the width shows "297.0 mm", renews the
            // format text and stores 297.
            lbPapiere->SetCell(zeile, spalte, Format(wert, kMassformat));
            FormatZeigen(zeile);
            Schreiben(
                spalte == kBreite ? Merixmodul::Papierfeld::Breite : Merixmodul::Papierfeld::Hoehe,
                wert, Aktformat);
            break;
        }
        case kPreis: {
            // The number as typed is stored; the rounding to the currency format affects the cell
            // alone.
            const double wert = CDbl(text);
            lbPapiere->SetCell(zeile, spalte, Format(wert, Merixmodul::Waehrungsformat()));
            Schreiben(Merixmodul::Papierfeld::Preis, wert, Aktformat);
            break;
        }
        default:
            break;
    }
}

bool PapierEditor::lbPapiere_CellTextPaint(Zeichnung& g, int zeile, int spalte) {
    if (spalte != kVoll) return false;
    const QImage bild = Bilder::Bild(lbPapiere->Cell(zeile, spalte) == QLatin1String("0")
                                         ? QStringLiteral("12-em-cross.bmp")
                                         : QStringLiteral("12-em-check.bmp"))
                            .toImage();
    // Centres by the picture's real width, but by a fixed height of 12: in a cell 20 high the top
    // edge lies at 4.
    g.DrawPicture(bild, (g.Width() - bild.width()) / 2, (g.Height() - 12) / 2);
    return true;
}

// Returns true for the columns it deals with itself: format, pack size, full-pack flag and group.
// The others get false.
bool PapierEditor::lbPapiere_CellClick(int zeile, int spalte, int x) {
    switch (spalte) {
        case kFormat:
            FormatWaehlen(zeile);
            return true;
        case kBlatt:
            // The leftmost 20 pixels belong to the tick box. A click further right leaves the tick
            // alone and goes straight on to the pack size.
            if (x < 20) {
                const bool blatt = !lbPapiere->CellCheck(zeile, kBlatt);
                lbPapiere->SetCellCheck(zeile, kBlatt, blatt);
                // Stored as the paper record stores it, 1 for a roll.
                Schreiben(Merixmodul::Papierfeld::Rolle, Merixmodul::BoolAlsZahl(!blatt),
                          Schluessel(zeile));
            }
            // A failed write above has refilled the list, which may now be shorter than this row
            // number.
            if (zeile >= lbPapiere->ListCount()) return true;
            // Asks the list again instead of using the new tick, since a refill may have restored
            // the old one. For a roll the shown pack size is cleared, but no write follows here.
            if (lbPapiere->CellCheck(zeile, kBlatt))
                lbPapiere->EditCell(zeile, kBlatt);
            else
                lbPapiere->SetCell(zeile, kBlatt, QString());
            return true;
        case kVoll: {
            Aktformat = Schluessel(zeile);
            // Relies on the fill having normalised the flag to 1 or 0; any text other than "0"
            // counts as set and flips to "0".
            const QString neu = lbPapiere->Cell(zeile, kVoll) == QLatin1String("0")
                                    ? QStringLiteral("1")
                                    : QStringLiteral("0");
            lbPapiere->SetCell(zeile, kVoll, neu);
            Schreiben(Merixmodul::Papierfeld::Vollpack, neu.toInt(), Aktformat);
            return true;
        }
        case kGruppe:
            GruppeWaehlen(zeile);
            return true;
        default:
            return false;
    }
}

void PapierEditor::FormatWaehlen(int zeile) {
    lbPapiere->viewport()->update();
    Menueeintrag menue(QStringLiteral("Formatwahl"), QStringLiteral("Formatwahl"));
    const auto& formate = Merixmodul::Formatverzeichnis();
    // The tag carries the index in the format directory, which leads from the chosen entry back to
    // its measures.
    for (qsizetype i = 0; i < formate.Count(); ++i) menue.AddRow(formate.Key(i), qint64(i));
    Menueeintrag* gewaehlt = Kontextmenue::Zeigen(menue);
    if (!gewaehlt) return;
    const qsizetype i = gewaehlt->Tag().toLongLong();
    // Covers a tag outside the directory as well as an entry without a value, before Masse is
    // dereferenced.
    if (i < 0 || i >= formate.Count() || !formate.Value(i)) return;
    const Rechteck& masse = *formate.Value(i)->Masse;
    lbPapiere->SetCell(zeile, kFormat, gewaehlt->Text());
    // The cells must be filled first, because the write reads width and height back from them.
    // Both go to the database in one call, and a failure needs no handling beyond the refill that
    // Geschrieben() does.
    lbPapiere->SetCell(zeile, kBreite, Format(masse.Breite, kMassformat));
    lbPapiere->SetCell(zeile, kHoehe, Format(masse.Hoehe, kMassformat));
    (void)Geschrieben(Merixmodul::PapiermasseSetzen(Schluessel(zeile),
                                                    CDbl(lbPapiere->Cell(zeile, kBreite)),
                                                    CDbl(lbPapiere->Cell(zeile, kHoehe))));
}

// Offers the known groups and two fixed entries. Entries are told apart by name, not by text, so a
// group that happens to be called "Neue Gruppe anlegen" is still assigned as a group.
void PapierEditor::GruppeWaehlen(int zeile) {
    if (!Merixmodul::Datenbank()) return;
    const auto gruppen = Merixmodul::Papiergruppen();
    lbPapiere->viewport()->update();
    if (!gruppen) return;
    Menueeintrag menue;
    for (const QString& gruppe : *gruppen)
        menue.Append(new Menueeintrag(QStringLiteral("Auswahl"), gruppe));
    menue.Append(
        new Menueeintrag(QStringLiteral("NoGroup"), QStringLiteral("Keine Gruppenzuordnung")));
    menue.Append(
        new Menueeintrag(QStringLiteral("NewGroup"), QStringLiteral("Neue Gruppe anlegen")));
    Menueeintrag* gewaehlt = Kontextmenue::Zeigen(menue);
    if (!gewaehlt) return;
    if (gewaehlt->Name() == QLatin1String("NewGroup")) {
        // Nothing is stored yet: the typed name is written by lbPapiere_CellLostFocus() when the
        // cell is left.
        lbPapiere->EditCell(zeile, kGruppe);
        return;
    }
    // The text of "Keine Gruppenzuordnung" is a label and must not end up as a group name, so that
    // choice clears the cell.
    const QString gruppe =
        gewaehlt->Name() == QLatin1String("Auswahl") ? gewaehlt->Text() : QString();
    lbPapiere->SetCell(zeile, kGruppe, gruppe);
    Schreiben(Merixmodul::Papierfeld::Gruppe, gruppe, Schluessel(zeile));
}

void PapierEditor::lbPapiere_Change() {
    bbDelPaper->SetEnabled(lbPapiere->ListIndex() >= 0);
    bbDupPaper->SetEnabled(bbDelPaper->isEnabled());
}

// Searches by ID because a refill decides where a new paper lands. If it is not in the list, no
// cell is opened.
void PapierEditor::NamenOeffnen(qint64 papier) {
    for (int zeile = 0; zeile < lbPapiere->ListCount(); ++zeile) {
        if (Schluessel(zeile) == papier) {
            lbPapiere->EditCell(zeile, kBezeichnung);
            return;
        }
    }
}

void PapierEditor::bbAddPaper_Action() {
    Papierklasse papier(0);
    // A value being typed is stored before the new paper.
    Steuerelement::FokusEntziehen(this);
    lbPapiere->EditierenBeenden();
    // The refill follows whether or not the save succeeded; the name is opened only for a saved
    // paper, found by the ID the record then holds.
    const bool gesichert = papier.SaveToDatabase();
    PapierlisteFuellen();
    if (gesichert) NamenOeffnen(papier.ID);
}

void PapierEditor::bbDelPaper_Action() {
    // An open edit ends first and writes its own row, never the one that the
    // refill puts in its place.
    lbPapiere->EditierenBeenden();
    // Checked after the edit has ended, since a failed write there refills the list and can change
    // the selection.
    if (lbPapiere->ListIndex() < 0) return;
    Aktformat = Schluessel(lbPapiere->ListIndex());
    const qint64 papier = Aktformat;
    const bool geloescht = Merixmodul::PapierLoeschen(papier);
    // After a deletion the refill has nothing to select; if the deletion failed, Aktformat stays
    // and the paper is selected again.
    if (geloescht) Aktformat = 0;
    PapierlisteFuellen();
}

void PapierEditor::bbDupPaper_Action() {
    if (lbPapiere->ListIndex() < 0) return;
    // The ID is taken before the edit ends: a failed write would refill the list and could put
    // another paper in this row.
    const qint64 vorlage = Schluessel(lbPapiere->ListIndex());
    // The copy takes what is being typed into the paper.
    Steuerelement::FokusEntziehen(this);
    lbPapiere->EditierenBeenden();
    // Ending the edit may have changed Aktformat. Setting it back keeps the original selected when
    // the copy cannot be saved.
    Aktformat = vorlage;
    Papierklasse kopie(vorlage);
    // The record was loaded with all values of the original; ID 0 makes the save create a new
    // paper instead of overwriting that one.
    kopie.ID = 0;
    const bool gesichert = kopie.SaveToDatabase();
    PapierlisteFuellen();
    if (gesichert) NamenOeffnen(kopie.ID);
}

// Goes through the list's print routine, where Druckzelle replaces the full-pack flag by its sign.
bool PapierEditor::ExportierenPDFExport_Action() {
    lbPapiere->Ausdrucken(QStringLiteral("Papierkatalog"));
    return true;
}

bool PapierEditor::ExportierenListeninhaltealsTabText_Action() {
    lbPapiere->ExportierenAlsTabText();
    return true;
}

}  // namespace merix
