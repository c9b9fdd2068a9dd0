#pragma once

#include <QString>

namespace merix {

// What the user chose in the evaluations window: the year, the kind of
// period and the month or quarter within it.
struct Auswertungszeitraum {
    enum Art { Monatlich = 0, Quartalsweise = 1, Jaehrlich = 2 };

    int Jahr = 0;
    int Zeitraum = Monatlich;
    // The month (0 January … 11 December) or the quarter (0 … 3).
    int Ziel = 0;
    // Months from January through the chosen one; for months only.
    bool Kumulativ = false;
};

namespace Merixmodul {

// The where clause that selects the period's invoices that are not
// cancelled: by the beginning of the text of RngDatum, and RngStornodatum
// beginning with "0" or empty. The year is written with four digits, so no
// text of the caller's reaches the statement.
QString AuswertungFilterwort(const Auswertungszeitraum& zeitraum);
// " and RngDatum >= … and RngDatum < …": the range of date texts the period's
// months lie in, for the run to append to the where clause. It selects no
// other invoice, but an index of RngDatum serves it, which the LIKE
// conditions cannot use: the column has numeric affinity, and a year is a
// number. Texts that do not begin with the year and a hyphen are no dates.
QString AuswertungIndexbereich(const Auswertungszeitraum& zeitraum);
// The first year the evaluations offer up to `jahr` (this year): that of the
// first dated invoice, or `jahr` itself for one dated later; the year before
// `jahr` without a dated invoice, without a client file or when the read
// failed. An invoice without a date ("0000-…") starts no list of two
// thousand years.
int ErstesAuswertungsjahr(int jahr);
// The invoices of the period in date order, with the customer's display text.
QString AuswertungVollquery(const QString& filterwort);
// Count, net, tax and gross of the period's invoices; one row.
QString AuswertungSummenquery(const QString& filterwort);
// The period's invoices summed by customer number, largest gross first.
QString AuswertungKundenquery(const QString& filterwort);

}  // namespace Merixmodul

}  // namespace merix
