/*
 * Fills a list with the statistics groups and ties each row to its group key through the row tag.
 * The rows must be loaded before a key is set, since a key without a row falls back to 0.
 */
#include "controls/pmStatistikgruppenwaehler.h"

#include "database/Grunddaten.h"

namespace merix {

pmStatistikgruppenwaehler::pmStatistikgruppenwaehler(QWidget* parent) : Popupmenue(parent) {}

void pmStatistikgruppenwaehler::SetWert(quint64 wert) {
    // Stored before the row is selected, so an Event_Change raised by the selection finds the same
    // key and returns.
    mWert = wert;
    SetListIndex(-1);
    for (int i = 0; i < ListCount(); ++i) {
        if (RowTag(i).toULongLong() == mWert) {
            SetListIndex(i);
            break;
        }
    }
    if (ListIndex() < 0) {
        mWert = 0;
        if (Change) Change();
    }
}

void pmStatistikgruppenwaehler::Event_Change() {
    if (ListIndex() < 0) return;
    const quint64 gewaehlt = RowTag(ListIndex()).toULongLong();
    if (gewaehlt == mWert) return;
    SetWert(gewaehlt);
    if (Change) Change();
}

void pmStatistikgruppenwaehler::Event_Open() {
    DeleteAllRows();
    // A failed query gives an empty list.
    for (const auto& gruppe : Merixmodul::StatistikgruppenNachName().value_or(
             std::vector<Merixmodul::Statistikgruppeneintrag>{})) {
        AddRow(gruppe.Name);
        SetRowTag(LastIndex(), gruppe.ID);
    }
    Popupmenue::Event_Open();
}

}  // namespace merix
