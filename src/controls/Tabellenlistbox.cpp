#include "controls/Tabellenlistbox.h"

#include <QStringList>

#include "platform/Zahlentext.h"
#include "platform/gui/Tastatur.h"

namespace merix {

Tabellenlistbox::Tabellenlistbox(QWidget* parent) : PrintableListbox(parent) {}

void Tabellenlistbox::Event_Open() {
    // The host's Open runs last, after the rows of MinRows, so the base's
    // step raises nothing here.
    const auto open = std::move(Open);
    Open = nullptr;
    PrintableListbox::Event_Open();
    Open = open;

    const qint64 spalten = ColumnCount();
    // A LastTableCol beyond the list counts as its last column: nothing is
    // looked up outside ColumnIsEditable.
    maxColReconned = LastTableCol == -1 || LastTableCol > spalten - 1 ? spalten - 1 : LastTableCol;
    ColumnIsEditable.assign(size_t(spalten), true);
    if (!NotEditableCols.isEmpty()) {
        for (const QString& eintrag : NotEditableCols.split(u',')) {
            const double nummer = Val(eintrag);
            // A negative entry names no column and is left alone.
            if (nummer <= double(spalten - 1) && nummer > -1)
                ColumnIsEditable[size_t(qint64(nummer))] = false;
        }
    }
    while (ListCount() < MinRows) AddRow(QString());
    if (Open) Open();
}

bool Tabellenlistbox::Editierbar(qint64 spalte) const {
    return spalte >= 0 && spalte < qint64(ColumnIsEditable.size()) &&
           ColumnIsEditable[size_t(spalte)];
}

bool Tabellenlistbox::Event_CellClick(int zeile, int spalte, int x, int y) {
    if (spalte <= maxColReconned && Editierbar(spalte)) {
        AktRow = zeile;
        AktColum = spalte;
        EditCell(zeile, spalte);
        return true;
    }
    return PrintableListbox::Event_CellClick(zeile, spalte, x, y);
}

int Tabellenlistbox::Wiederfinden(int zeile, const QVariant& kennung) const {
    if (kennung.isNull() || (zeile < ListCount() && RowTag(zeile) == kennung)) return zeile;
    for (int z = 0; z < ListCount(); ++z)
        if (RowTag(z) == kennung) return z;
    return zeile;
}

bool Tabellenlistbox::Event_CellKeyDown(int zeile, int spalte, const QString& key) {
    if (key.isEmpty()) return false;
    const int taste = key.at(0).unicode();
    if (taste != Tastatur::kEingabe && taste != Tastatur::kTab) return false;
    // The host may fill the list anew as the cell closes (a new name sorts
    // its row elsewhere): the cursor stays with the row's record.
    const QVariant kennung = RowTag(zeile);
    EditierenBeenden();
    zeile = Wiederfinden(zeile, kennung);
    const bool letzteZeile = zeile >= ListCount() - 1;
    switch (taste) {
        case Tastatur::kEingabe:
            if (!letzteZeile) SpaeterOeffnen(zeile + 1, 0);
            return true;
        case Tastatur::kTab: {
            qint64 naechste = spalte + 1;
            while (!TabInAlleSpalten && naechste <= maxColReconned && !Editierbar(naechste))
                ++naechste;
            if (naechste <= maxColReconned)
                SpaeterOeffnen(zeile, int(naechste));
            else if (!letzteZeile)
                SpaeterOeffnen(zeile + 1, 0);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace merix
