/*
 * Shows the stored formats in a grid and writes each changed cell through the database functions.
 * Every row carries its format's key as row tag and the stored values as cell tags; leaving a cell
 * compares it with its tag, so unchanged cells cause no write. Renaming, adding, deleting and
 * failed writes end in a refill from the database, and AktFormat carries the selection across it.
 * A refill replaces all rows, so row numbers taken before it must not be used afterwards.
 */
#include "masterdata_editors/FormatEditor.h"

#include <QLineEdit>

#include "controls/Tabellenlistbox.h"
#include "database/Loeschen.h"
#include "database/Stammdatenlisten.h"
#include "database/Stammdatenpflege.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Anfangsgroesse.h"
#include "platform/gui/Fenstergeometrie.h"

// Q_INIT_RESOURCE declares a function of the global namespace, so this helper has to stand outside
// merix; inside, the name would not resolve when linking.
static void ListenbilderLaden() {
    Q_INIT_RESOURCE(Listenbilder);
}

namespace merix {

namespace {

constexpr int kName = 0;
constexpr int kBreite = 1;
constexpr int kHoehe = 2;
// The backslashes make the blank and both letters literal text, so they are shown as the unit and
// not read as format signs.
const QString kGroessenformat = QStringLiteral("#,##0.00\\ \\m\\m");

// A size as the grid reads it back: what it shows, to two decimals.
double Groesse(const QString& text) {
    return DezimalRunden(CDbl(text), 2);
}

}  // namespace

FormatEditor::FormatEditor() : Fenster(Rahmenart::Dokument, QStringLiteral("Formate")) {
    ListenbilderLaden();
    Anfangsgroesse(*this, QSize(500, 300));
    // The design's size is fixed; Grenzen is not yet the window's here.
    setFixedSize(500, 300);
    SetMaximierbar(false);

    lbFormate = new Tabellenlistbox(this);
    lbFormate->SetName(QStringLiteral("lbFormate"));
    lbFormate->Platzieren(20, 14, 460, 234);
    lbFormate->SetAnker(true, true, true, true);
    lbFormate->SetColumnCount(3);
    lbFormate->SetColumnWidths(QStringLiteral("50%,1*,1*"));
    lbFormate->SetHasHeading(true);
    lbFormate->SetHeading(kName, QStringLiteral("Bezeichnung"));
    lbFormate->SetHeading(kBreite, QStringLiteral("Breite (mm)"));
    lbFormate->SetHeading(kHoehe, QStringLiteral("Höhe (mm)"));
    lbFormate->SetDefaultRowHeight(20);
    lbFormate->SetTextSize(12);
    lbFormate->SetGridLinesHorizontal(PrintableListbox::kFein);
    lbFormate->SetGridLinesVertical(PrintableListbox::kGepunktet);
    lbFormate->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbFormate->SetEnableDrag(false);
    lbFormate->LastTableCol = -1;
    lbFormate->MinRows = 0;
    lbFormate->SetLeseLinien(false);

    const auto knopf = [this](int index, int left, const char* bild) {
        auto* b = bbSteuerung.Hinzufuegen(index, new Bevelknopf(this));
        b->Platzieren(left, 260, 20, 20);
        b->SetAnker(true, false, false, true);
        b->SetIcon(QString::fromLatin1(bild));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    // The index decides the action: 0 adds a format, 1 deletes the selected one. Delete starts
    // disabled because no row is selected yet.
    knopf(0, 20, "Plus.bmp");
    knopf(1, 40, "Minus.bmp")->SetEnabled(false);
    bbSteuerung.SetErzeugung([this] {
        auto* b = new Bevelknopf(this);
        b->Platzieren(20, 260, 20, 20);
        b->SetIcon(QStringLiteral("Plus.bmp"));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    });

    lbFormate->Open = [this] {
        lbFormate->SetColumnAlignment(kBreite, PrintableListbox::kRechtsbuendig);
        lbFormate->SetColumnAlignment(kHoehe, PrintableListbox::kRechtsbuendig);
    };
    lbFormate->CellGotFocus = [this](int zeile, int spalte) {
        lbFormate_CellGotFocus(zeile, spalte);
    };
    lbFormate->CellLostFocus = [this](int zeile, int spalte) {
        lbFormate_CellLostFocus(zeile, spalte);
    };
    // A press in the top 16 pixels, on the headings, is taken here and goes no further.
    lbFormate->MouseDown = [](int, int y) { return y < 16; };
    lbFormate->Change = [this] { lbFormate_Change(); };
    bbSteuerung.Binden(
        [this](Bevelknopf& b) { b.Action = [this, &b] { bbSteuerung_Action(b.Index()); }; });
}

void FormatEditor::Event_Open() {
    Fenstergeometrie(this);
}

// Each activation reads the formats again, so changes made in the meantime show up.
void FormatEditor::Event_Activate() {
    FormatlisteFuellen();
}

qint64 FormatEditor::Schluessel(int zeile) const {
    return lbFormate->RowTag(zeile).toLongLong();
}

void FormatEditor::FormatlisteFuellen() {
    lbFormate->SetListIndex(-1);
    lbFormate->DeleteAllRows();
    const auto formate = Merixmodul::Formatliste();
    // Without a result the grid stays empty, since the old rows are already gone.
    if (!formate) return;
    for (const Merixmodul::Formateintrag& format : *formate) {
        lbFormate->AddRow(QStringList{format.Name, Format(format.Breite, kGroessenformat),
                                      Format(format.Hoehe, kGroessenformat)});
        const int zeile = lbFormate->LastIndex();
        lbFormate->SetRowTag(zeile, format.ID);
        // The tags keep the values as stored, without rounding or unit, for the comparison when a
        // cell is left.
        lbFormate->SetCellTag(zeile, kName, format.Name);
        lbFormate->SetCellTag(zeile, kBreite, format.Breite);
        lbFormate->SetCellTag(zeile, kHoehe, format.Hoehe);
        // AktFormat is matched by key, not by row, so the selection follows a format whose
        // position has changed.
        if (format.ID == AktFormat) lbFormate->SetListIndex(zeile);
    }
}

bool FormatEditor::Geschrieben(bool geschrieben) {
    if (!geschrieben) FormatlisteFuellen();
    return geschrieben;
}

void FormatEditor::lbFormate_CellGotFocus(int zeile, int spalte) {
    // Set before the check for a line edit, so the row counts as current even when there is no
    // text field to prepare.
    AktFormat = Schluessel(zeile);
    auto* feld = qobject_cast<QLineEdit*>(lbFormate->ActiveCell());
    if (!feld) return;
    // A size is edited as its plain number, without grouping and unit.
    if (spalte == kBreite || spalte == kHoehe) feld->setText(StrRegional(CDbl(feld->text())));
    feld->selectAll();
}

void FormatEditor::lbFormate_CellLostFocus(int zeile, int spalte) {
    const qint64 id = Schluessel(zeile);
    const QString text = lbFormate->Cell(zeile, spalte);
    if (spalte == kName) {
        // A name that differs only in letter case counts as unchanged and is not written.
        if (text.compare(lbFormate->CellTag(zeile, kName).toString(), Qt::CaseInsensitive) == 0)
            return;
        if (!Merixmodul::FormatUmbenennen(id, text)) {
            FormatlisteFuellen();
            return;
        }
        // The renamed format becomes current before the refill, which then selects it and shows
        // the name as stored, with any number added to keep it unique.
        AktFormat = id;
        FormatlisteFuellen();
        return;
    }
    if (spalte != kBreite && spalte != kHoehe) return;
    // The typed size is formatted first and then read back from the cell, so the value compared
    // and written is the one shown. With 210 stored, typing 210 and four thousandths shows two
    // zero decimals, reads back as 210 and writes nothing.
    lbFormate->SetCell(zeile, spalte, Format(CDbl(text), kGroessenformat));
    const double wert = Groesse(lbFormate->Cell(zeile, spalte));
    if (wert == lbFormate->CellTag(zeile, spalte).toDouble()) return;
    // The tag moves on only after a successful write. After a failure the grid has been refilled,
    // and this row number may belong to another format.
    if (Geschrieben(spalte == kBreite ? Merixmodul::FormatBreiteSetzen(id, wert)
                                      : Merixmodul::FormatHoeheSetzen(id, wert)))
        lbFormate->SetCellTag(zeile, spalte, wert);
}

void FormatEditor::lbFormate_Change() {
    if (Bevelknopf* loeschen = bbSteuerung(1)) loeschen->SetEnabled(lbFormate->ListIndex() >= 0);
}

void FormatEditor::bbSteuerung_Action(int index) {
    if (index == 0) {
        // The open edit is closed before the insert, because the refill below removes the row it
        // belongs to.
        lbFormate->EditierenBeenden();
        // A failed insert has been reported; the current format stays.
        const qint64 id = Merixmodul::FormatAnlegen(QStringLiteral("Neues Format"));
        if (id) AktFormat = id;
        FormatlisteFuellen();
        // The new format's name takes what the user types next.
        if (id && lbFormate->ListIndex() >= 0) lbFormate->EditCell(lbFormate->ListIndex(), kName);
    } else if (index == 1) {
        // An open edit ends first and writes its own row only.
        lbFormate->EditierenBeenden();
        // The selection is read only now, since ending a rename can refill the grid and move the
        // rows.
        if (lbFormate->ListIndex() < 0) return;
        AktFormat = Schluessel(lbFormate->ListIndex());
        // On failure AktFormat still names the format, so the refill selects it again if it is
        // still stored.
        if (!Geschrieben(Merixmodul::FormatLoeschen(AktFormat))) return;
        // The deleted key is cleared first, so the refill does not look for a format that is gone.
        AktFormat = 0;
        FormatlisteFuellen();
    }
}

}  // namespace merix
