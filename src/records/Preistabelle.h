#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

#include "records/Preiszeile.h"

namespace merix {

// An article's quantity price table. It lives only as the text in the
// article's Preisliste: whoever needs it builds it from that text and writes
// ToString back after editing. The rows keep the order of the text; nothing
// sorts them.
//
// Text form: one line per row, lines joined by a carriage return, the fields
// of a line by a tab, no separator after the last line.
class Preistabelle {
  public:
    // Always at least one row: the empty text (and a text of empty lines
    // only) gives the row (1, 0, 0). Empty lines carry no row.
    explicit Preistabelle(const QString& text);

    // The rows' lines joined by carriage returns; no rows give the empty text.
    QString ToString() const;

    // The price per piece for a quantity: the first row's price up to its
    // Bis (whatever its von), else the first middle row that holds the
    // quantity; the last row takes every quantity that no earlier row took,
    // and also those of a row priced 0. No rows give 0.
    double Preis(qint64 menge) const;

    // Chains the rows: each row's Bis is at least its von, the next row
    // begins one above it, and the last row is open (Bis 0). An empty table
    // gets the row (1, 0, 0). The first von and the prices stay as entered.
    void Validieren();

    std::vector<Preiszeile> Preise;
};

}  // namespace merix
