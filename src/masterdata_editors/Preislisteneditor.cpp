/*
 * Edits a quantity price table in a list and keeps the caller's table and the shown rows in step.
 * When a cell edit ends, ListeSichern copies the list into the table, a changed bound may cut or
 * extend the rows, and ListeZeigen draws the result. Deleting a row works the other way round, on
 * the table first and then on the list. Both directions rely on list row i standing for table row
 * i, and on the last row being the open one, shown as "∞" and stored as 0.
 */
#include "masterdata_editors/Preislisteneditor.h"

#include <QHeaderView>

#include "database/Anwendungswerte.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Tastatur.h"
#include "preferences/Ganzzahl.h"
#include "records/Preistabelle.h"

// Stays outside the namespace because Qt's Q_INIT_RESOURCE cannot be used inside one.
static void ListenbilderLaden() {
    Q_INIT_RESOURCE(Listenbilder);
}

namespace merix {

namespace {

constexpr int kVon = 0;
constexpr int kBis = 1;
constexpr int kPreis = 2;
// Display only: ListeSichern stores 0 for the last row's bound without reading its cell.
const QString kOffen = QStringLiteral("∞");

// Bounds are whole quantities typed with a point, whatever the region.
qint64 Grenze(const QString& text) {
    return Prefs::Abgeschnitten<qint64>(Val(text));
}

}  // namespace

Preislisteneditor::Preislisteneditor(Preistabelle& tabelle)
    : Fenster(Rahmenart::Modal, QStringLiteral("Untitled")), MeineListe(tabelle) {
    ListenbilderLaden();
    resize(340, 272);
    setMinimumSize(64, 64);

    lbPreisliste = new Listenfeld(this);
    lbPreisliste->SetName(QStringLiteral("lbPreisliste"));
    lbPreisliste->Platzieren(20, 20, 300, 200);
    lbPreisliste->SetColumnCount(3);
    lbPreisliste->SetColumnWidths(QStringLiteral("25%,25%"));
    lbPreisliste->SetHasHeading(true);
    lbPreisliste->SetHeading(kVon, QStringLiteral("von"));
    lbPreisliste->SetHeading(kBis, QStringLiteral("bis"));
    lbPreisliste->SetHeading(kPreis, QStringLiteral("Einzelpreis"));
    lbPreisliste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lbPreisliste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbPreisliste->header()->setSectionResizeMode(QHeaderView::Fixed);
    lbPreisliste->header()->setSectionsMovable(false);
    lbPreisliste->SetEnableDrag(false);

    bbDelFilter = new Bevelknopf(this);
    bbDelFilter->SetName(QStringLiteral("bbDelFilter"));
    bbDelFilter->Platzieren(20, 232, 20, 20);
    bbDelFilter->SetIcon(QStringLiteral("Minus.bmp"));
    bbDelFilter->setFocusPolicy(Qt::NoFocus);
    bbDelFilter->SetEnabled(false);

    pbAnwenden = new Druckknopf(this);
    pbAnwenden->SetName(QStringLiteral("pbAnwenden"));
    pbAnwenden->Platzieren(240, 232, 80, 20);
    pbAnwenden->SetCaption(QStringLiteral("Fertig"));
    pbAnwenden->SetDefault(true);

    lbPreisliste->Change = [this] { lbPreisliste_Change(); };
    lbPreisliste->CellClick = [this](int zeile, int spalte, int, int) {
        return lbPreisliste_CellClick(zeile, spalte);
    };
    lbPreisliste->CellLostFocus = [this](int zeile, int spalte) {
        lbPreisliste_CellLostFocus(zeile, spalte);
    };
    lbPreisliste->CellKeyDown = [this](int, int spalte, const QString& key) {
        return lbPreisliste_CellKeyDown(spalte, key);
    };
    bbDelFilter->Action = [this] { bbDelFilter_Action(); };
    pbAnwenden->Action = [this] { pbAnwenden_Action(); };
}

void Preislisteneditor::Event_Open() {
    ListeZeigen();
}

void Preislisteneditor::ListeZeigen() {
    lbPreisliste->DeleteAllRows();
    const QString format = Merixmodul::Bruchwaehrung();
    for (std::size_t i = 0; i < MeineListe.Preise.size(); ++i) {
        const Preiszeile& zeile = MeineListe.Preise[i];
        const bool letzte = i + 1 == MeineListe.Preise.size();
        lbPreisliste->AddRow(
            {Str(zeile.von), letzte ? kOffen : Str(zeile.Bis), Format(zeile.Preis, format)});
    }
}

void Preislisteneditor::ListeSichern() {
    MeineListe.Preise.clear();
    const int zeilen = lbPreisliste->ListCount();
    for (int i = 0; i < zeilen; ++i) {
        Preiszeile zeile;
        zeile.von = Grenze(lbPreisliste->Cell(i, kVon));
        // The last row is stored as open whatever its cell holds, so a bound just typed there is
        // not taken over here; lbPreisliste_CellLostFocus sets it afterwards.
        zeile.Bis = i + 1 == zeilen ? 0 : Grenze(lbPreisliste->Cell(i, kBis));
        zeile.Preis = CDbl(lbPreisliste->Cell(i, kPreis));
        MeineListe.Preise.push_back(zeile);
    }
}

void Preislisteneditor::lbPreisliste_Change() {
    // With a single row left the button stays off, so a deletion cannot empty the table.
    bbDelFilter->SetEnabled(lbPreisliste->ListIndex() >= 0 && MeineListe.Preise.size() >= 2);
}

bool Preislisteneditor::lbPreisliste_CellClick(int zeile, int spalte) {
    // A price cell opens with its own price, also a 0: filling in the row's
    // bound + 1 would have stored a quantity as the price when the cell was
    // left unchanged.
    if (spalte != kBis && spalte != kPreis) return false;
    lbPreisliste->EditCell(zeile, spalte);
    return true;
}

void Preislisteneditor::lbPreisliste_CellLostFocus(int zeile, int spalte) {
    if (spalte == kPreis) {
        // The round trip through the table shows the typed price in the currency format again. No
        // bound has changed, so the rows are neither cut nor extended.
        ListeSichern();
        ListeZeigen();
        return;
    }
    if (spalte != kBis) return;
    // Taken from the cell and not from the rebuilt table, where the last row's bound is 0 whatever
    // was typed.
    const qint64 grenze = Grenze(lbPreisliste->Cell(zeile, kBis));
    ListeSichern();
    auto& preise = MeineListe.Preise;
    if (zeile < 0 || std::size_t(zeile) >= preise.size()) return;
    // A bound of 0 makes this row the last: with three rows, a 0 in row 0 resizes to 1 and drops
    // rows 1 and 2. In the last row it changes nothing. Another bound in an earlier row needs no
    // branch, as ListeSichern has stored it.
    if (grenze == 0) {
        preise.resize(std::size_t(zeile) + 1);
    } else if (std::size_t(zeile) + 1 == preise.size()) {
        // A bound in the last row needs a row behind it: with rows 0 and 1, typing 500 in row 1
        // appends row 2 and then sets row 1's Bis to 500. The row is addressed by index afterwards
        // because emplace_back may move the elements.
        preise.emplace_back();
        preise[std::size_t(zeile)].Bis = grenze;
    }
    MeineListe.Validieren();
    ListeZeigen();
}

bool Preislisteneditor::lbPreisliste_CellKeyDown(int spalte, const QString& key) {
    // The list would go on into the next row's "von", which is never typed
    // into: Return, and Tab after the price, only end the edit.
    const bool ende =
        key == QChar(Tastatur::kEingabe) || (key == QChar(Tastatur::kTab) && spalte == kPreis);
    if (!ende) return false;
    lbPreisliste->EditierenBeenden();
    return true;
}

void Preislisteneditor::bbDelFilter_Action() {
    const int zeile = lbPreisliste->ListIndex();
    auto& preise = MeineListe.Preise;
    if (preise.size() < 2 || zeile < 0 || std::size_t(zeile) >= preise.size()) return;
    // The list index serves as the table index, since ListeZeigen adds one list row per table row;
    // the redraw below keeps the two numberings equal.
    preise.erase(preise.begin() + zeile);
    MeineListe.Validieren();
    ListeZeigen();
}

void Preislisteneditor::pbAnwenden_Action() {
    ListeSichern();
    Schliessen();
}

}  // namespace merix
