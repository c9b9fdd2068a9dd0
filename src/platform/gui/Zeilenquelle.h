#pragma once

#include <QString>
#include <QVariant>

namespace merix {

// Where a list box in on-demand mode takes its rows from: the list asks only
// for the cells it shows, so a list of fifty thousand rows holds neither a
// widget nor a copy of each row. The source answers quickly and from memory
// it keeps itself (a record set's rows, a page cache).
class Zeilenquelle {
  public:
    virtual ~Zeilenquelle();

    virtual int Zeilenzahl() const = 0;
    virtual QString Zelle(int zeile, int spalte) const = 0;
    virtual QVariant RowTag(int zeile) const;
};

}  // namespace merix
