/*
 * Shows the units with singular, plural and decimal places in a table and edits them in place. The
 * rows are only a view of the shared unit list: leaving a cell writes its text into that list, and
 * each activation of the window rebuilds the rows from it. The unit's id, kept as a tag on the
 * singular cell, links a row to its unit. The database is written only when the window is about to
 * close, and a failed store prevents the closing.
 */
#include "masterdata_editors/Einheiteneditor.h"

#include <QFontDatabase>
#include <QLineEdit>

#include "controls/Helpbutton.h"
#include "controls/Listenknopf.h"
#include "controls/Tabellenlistbox.h"
#include "database/Anwendungswerte.h"
#include "database/Wertehilfen.h"
#include "platform/Dialogs.h"
#include "platform/UrlOeffner.h"
#include "platform/gui/Anfangsgroesse.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Steuerelement.h"
#include "records/EinheitenListenKlasse.h"

// Q_INIT_RESOURCE declares a function and therefore must not be used inside a namespace, which is
// why this helper stands in front of merix. It has to run before the first picture from these
// resources is needed, so the constructor calls it first.
static void EinheitenbilderLaden() {
    Q_INIT_RESOURCE(Listenbilder);
    Q_INIT_RESOURCE(Hilfebilder);
}

namespace merix {

namespace {

// Column numbers of the table. The headings, the id tag and the switch in
// lbEinheiten_CellLostFocus all depend on them, and the order must match the texts passed to
// AddRow.
constexpr int kSingular = 0;
constexpr int kPlural = 1;
constexpr int kKommastellen = 2;

}  // namespace

Einheiteneditor::Einheiteneditor() : Fenster(Rahmenart::Dokument, QStringLiteral("Einheiten")) {
    EinheitenbilderLaden();
    Anfangsgroesse(*this, QSize(500, 300));
    setFixedSize(500, 300);
    SetMaximierbar(false);

    lbEinheiten = new Tabellenlistbox(this);
    lbEinheiten->SetName(QStringLiteral("lbEinheiten"));
    lbEinheiten->Platzieren(20, 14, 460, 234);
    lbEinheiten->SetColumnCount(3);
    lbEinheiten->SetColumnWidths(QStringLiteral("40%,40%"));
    lbEinheiten->SetHasHeading(true);
    lbEinheiten->SetHeading(kSingular, QStringLiteral("Singular"));
    lbEinheiten->SetHeading(kPlural, QStringLiteral("Plural"));
    lbEinheiten->SetHeading(kKommastellen, QStringLiteral("Kommastellen"));
    lbEinheiten->SetDefaultRowHeight(20);
    lbEinheiten->SetTextSize(12);
    lbEinheiten->SetGridLinesHorizontal(PrintableListbox::kFein);
    lbEinheiten->SetGridLinesVertical(PrintableListbox::kGepunktet);
    lbEinheiten->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbEinheiten->SetEnableDrag(false);
    lbEinheiten->SetLeseLinien(false);
    lbEinheiten->NotEditableCols.clear();
    lbEinheiten->LastTableCol = -1;
    lbEinheiten->MinRows = 0;

    AddEinheit = Listenknopf(this, "AddEinheit", 20, 260, "Plus.bmp");
    DelEinheit = Listenknopf(this, "DelEinheit", 40, 260, "Minus.bmp");
    DelEinheit->SetEnabled(false);

    HilfeButton = new Helpbutton(this);
    HilfeButton->SetName(QStringLiteral("HilfeButton"));
    HilfeButton->Platzieren(410, 258, 70, 22);
    HilfeButton->SetCaption(QStringLiteral("Hilfe"));
    HilfeButton->SetIcon(QStringLiteral("16-message-info.png"));
    HilfeButton->setFont(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont));
    HilfeButton->URL = Hilfeseite(QStringLiteral("einheiten")).toString();

    lbEinheiten->Open = [this] {
        lbEinheiten->SetColumnAlignment(kKommastellen, PrintableListbox::kRechtsbuendig);
    };
    lbEinheiten->CellGotFocus = [this](int, int) {
        // Typing replaces the cell.
        if (auto* feld = qobject_cast<QLineEdit*>(lbEinheiten->ActiveCell())) feld->selectAll();
    };
    lbEinheiten->CellLostFocus = [this](int zeile, int spalte) {
        lbEinheiten_CellLostFocus(zeile, spalte);
    };
    // A press on the headings neither sorts, selects nor opens a cell.
    lbEinheiten->MouseDown = [](int, int y) { return y < 16; };
    lbEinheiten->Change = [this] { DelEinheit->SetEnabled(lbEinheiten->ListIndex() >= 0); };
    AddEinheit->Action = [this] { AddEinheit_Action(); };
    DelEinheit->Action = [] {
        Dialogs::Current().MsgBox(
            QStringLiteral("Löschen von Einheiten ist noch nicht implementiert!"));
    };
}

qint64 Einheiteneditor::Kommastellen(const QString& text) {
    return Merixmodul::GanzzahlAusText(text);
}

void Einheiteneditor::Event_Open() {
    Fenstergeometrie(this);
}

// Refilling on every activation also brings in units that were changed elsewhere while the window
// was in the background.
void Einheiteneditor::Event_Activate() {
    EinheitenlisteFuellen();
}

// The rows are deleted before the check, so a missing unit list leaves an empty table and no
// outdated rows.
void Einheiteneditor::EinheitenlisteFuellen() {
    const auto liste = Merixmodul::Einheitenliste();
    lbEinheiten->DeleteAllRows();
    if (!liste) return;
    for (const EinheitenListenKlasse::Auswahl& einheit : liste->Werteliste()) {
        lbEinheiten->AddRow(QStringList{einheit.Wort, liste->Plural(einheit.ID),
                                        QString::number(liste->Kommastellen(einheit.ID))});
        lbEinheiten->SetCellTag(lbEinheiten->LastIndex(), kSingular, einheit.ID);
    }
}

// Writes one edited cell into the unit list. The id is read from the singular column whichever
// column was edited, because only that cell carries the tag: a 2 entered under Kommastellen
// reaches SetKommastellen with the id from column 0 of the same row.
void Einheiteneditor::lbEinheiten_CellLostFocus(int zeile, int spalte) {
    const auto liste = Merixmodul::Einheitenliste();
    if (!liste) return;
    const qint64 id = lbEinheiten->CellTag(zeile, kSingular).toLongLong();
    const QString text = lbEinheiten->Cell(zeile, spalte);
    switch (spalte) {
        case kSingular:
            liste->SetSingular(id, text);
            break;
        case kPlural:
            liste->SetPlural(id, text);
            break;
        case kKommastellen:
            liste->SetKommastellen(id, Kommastellen(text));
            break;
        default:
            break;
    }
}

void Einheiteneditor::AddEinheit_Action() {
    const auto liste = Merixmodul::Einheitenliste();
    if (!liste) return;
    // An open edit has to end before the refill, which deletes the row it belongs to.
    lbEinheiten->EditierenBeenden();
    const qint64 id = liste->CreateNew();
    EinheitenlisteFuellen();
    // The new unit is looked up by its id, so its place in the list does not matter. Its singular
    // cell is then opened, ready for typing.
    for (int zeile = 0; zeile < lbEinheiten->ListCount(); ++zeile)
        if (lbEinheiten->CellTag(zeile, kSingular).toLongLong() == id) {
            lbEinheiten->EditCell(zeile, kSingular);
            break;
        }
}

// Returning true keeps the window open. Ending the edit must come before the store, or the last
// input would be missing from it. Without a unit list there is nothing to store and the window
// closes.
bool Einheiteneditor::Event_CancelClose(bool) {
    // A cell still open keeps what was typed.
    Steuerelement::FokusEntziehen(this);
    lbEinheiten->EditierenBeenden();
    const auto liste = Merixmodul::Einheitenliste();
    // A failed store has been reported; the edits stay in the list and the
    // window stays open for another try.
    return liste && !liste->SaveToDatabase();
}

}  // namespace merix
