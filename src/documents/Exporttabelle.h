#pragma once

#include <QString>

namespace merix {

// What a list export reads of a list: its size, its headings and its cells,
// each read when it is written. The printable list box implements it over
// its rows; nothing is copied before the file is written.
class Exporttabelle {
  public:
    virtual ~Exporttabelle() = default;

    virtual int ColumnCount() const = 0;
    virtual int ListCount() const = 0;
    // Whether the list shows a heading row, which becomes the first line.
    virtual bool HasHeading() const = 0;
    virtual QString Heading(int column) const = 0;
    virtual QString Cell(int row, int column) const = 0;
};

}  // namespace merix
