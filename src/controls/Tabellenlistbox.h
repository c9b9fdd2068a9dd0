#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "controls/PrintableListbox.h"

namespace merix {

// A printable list the user edits like a small table: a click on an editable
// cell opens it, Tab moves on to the next editable cell of the row and Return
// to the first cell of the next row; neither adds a row, and the host never
// sees the keys typed into a cell. A row that carries a RowTag is followed by
// it when the host fills the list anew as a cell closes. Clicks on the other cells go to the host's
// CellClick, which offers a choice there. The layout sets NotEditableCols,
// LastTableCol and MinRows; they take effect when the list opens.
class Tabellenlistbox : public PrintableListbox {
    Q_OBJECT
  public:
    explicit Tabellenlistbox(QWidget* parent = nullptr);

    // The last column taking part in editing and Tab; -1 for the last one.
    qint64 LastTableCol = -1;
    // Rows the list has at least once it is open.
    qint64 MinRows = 0;
    // Column numbers from 0, separated by ",".
    QString NotEditableCols;
    // Tab stops at the columns of NotEditableCols too, for a host whose
    // CellGotFocus opens them for typing or moves on itself (the paper
    // catalogue's pack size, which a click on its box opens).
    bool TabInAlleSpalten = false;

  protected:
    void Event_Open() override;
    bool Event_CellClick(int zeile, int spalte, int x, int y) override;
    bool Event_CellKeyDown(int zeile, int spalte, const QString& key) override;

    // The cell a click last opened.
    qint64 AktColum = 0;
    qint64 AktRow = 0;
    std::vector<bool> ColumnIsEditable;
    qint64 maxColReconned = 0;

  private:
    bool Editierbar(qint64 spalte) const;
    // Where the row of that RowTag stands now; the row itself when it still
    // holds it, has no tag or is gone.
    int Wiederfinden(int zeile, const QVariant& kennung) const;
};

}  // namespace merix
