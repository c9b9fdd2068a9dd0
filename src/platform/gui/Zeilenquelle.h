#pragma once

#include <QString>
#include <QVariant>
#include <functional>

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

    // A source that reads its rows as they are needed counts only the rows
    // read so far and is not complete until it has read the last. The list
    // asks it for more when it is scrolled to its end, and before it prints
    // or exports.
    virtual bool Vollstaendig() const { return true; }
    // Reads up to that many further rows.
    virtual void Weiterlesen(int anzahl) { Q_UNUSED(anzahl); }

    // Type-to-search: the first of the first `zeilen` rows, from `ab` on and
    // then from the top, whose cell in the column begins with `anfang`
    // regardless of case; -1 for none. This one reads row after row; a
    // source that can find the row without reading every one answers here.
    virtual int Suchen(int spalte, const QString& anfang, int ab, int zeilen) const;
};

// The same search over any `zeilen` rows whose cells `zelle` gives: the list
// that holds its rows itself searches them so too.
int ZeileMitAnfang(int zeilen, int ab, const QString& anfang,
                   const std::function<QString(int zeile)>& zelle);

}  // namespace merix
